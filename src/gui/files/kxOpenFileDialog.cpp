/*
 * Runs a modal file chooser in Open, OpenMultiple, Save or Directory mode. create builds the path
 * row, a splitter holding the places tree and the file list, the name and type rows and the
 * buttons, and init then sets the mode, the start folder, the filters and an optional preview box.
 * A folder is read on the lister thread: reload starts or cancels a listing, and listingStep,
 * called at each frame's "sigBeginLoop", takes the rows once the thread has ended. currentPath is
 * the state all of this shares, and every change to it is followed by reload. The static entry
 * points create, exec, read and release one dialog each.
 */
#include "kxOpenFileDialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "kxBaseDecorator.h"
#include "kxComboBox.h"
#include "kxControls.h"
#include "kxCu.h"
#include "kxFile.h"
#include "kxGridLayout.h"
#include "kxGroupBox.h"
#include "kxGuiApplication.h"
#include "kxGuiManager.h"
#include "kxGuiStrings.h"
#include "kxHBoxLayout.h"
#include "kxHeader.h"
#include "kxImage.h"
#include "kxLabel.h"
#include "kxLineEdit.h"
#include "kxMainWindow.h"
#include "kxMessageBox.h"
#include "kxOpenFileDialogCB.h"
#include "kxOpenFileDialogLister.h"
#include "kxPainter.h"
#include "kxPtrList.h"
#include "kxPushButton.h"
#include "kxSplitter.h"
#include "kxString.h"
#include "kxStringArray.h"
#include "kxToolButton.h"
#include "kxTreeWidget.h"
#include "kxTreeWidgetElement.h"
#include "kxTypedArrays.h"
#include "kxVBoxLayout.h"
#include "kxi18n.h"
#include "kxos.h"

KX_DEFINE_CLASS(kxOpenFileDialog)

namespace {

// The lister stores each row's absolute path and entry type under these property names, and
// entryPath and entryType read them back.
constexpr const char* kPathProperty = "__fdabspath";
constexpr const char* kTypeProperty = "__fdtype";  // both set by kxOpenFileDialogLister_setEntry
constexpr kxInt32 kFile = 1;
constexpr kxInt32 kFolder = 0;
// Each pattern taken from a filter is cut to this many characters.
constexpr size_t kMaxPattern = 255;
// slotGoToParentDir cuts the path to this length before walking up.
constexpr size_t kMaxParentPath = 1279;
constexpr kxInt32 kPlacesWidth = 160;
constexpr kxInt32 kPreviewWidth = 140;

// Class-wide: the three images of the first dialog's decorator (one reference each), the scale
// ratio and the registry of preview classes (owned).
kxImage* folderImage = nullptr;
kxImage* fileImage = nullptr;
kxImage* upImage = nullptr;
// exec sizes the dialog to this fraction of the main window; setScaleRatio keeps it within 0.3 to
// 1.0.
double scaleRatio = 0.5;
kxStringArray* previewRegistry = nullptr;

kxImage* decoratorImage(kxWidget* widget, const char* name) {
  kxBaseDecorator* decorator = kxWidget_getDecorator(widget);
  return decorator ? kxBaseDecorator_getImage(decorator, name) : nullptr;
}

void fetchClassImages(kxWidget* widget) {
  // The images are fetched only while all three are still null, so later dialogs reuse the first
  // set; when none was found, the next dialog tries again.
  if (folderImage || fileImage || upImage) return;
  for (auto [held, name] : {std::pair{&folderImage, "kx_dir"}, {&fileImage, "kx_file"}, {&upImage, "kx_navup"}}) {
    *held = decoratorImage(widget, name);
    // Each image keeps its own reference because it outlives the dialog that fetched it;
    // classDestroy drops it.
    if (*held) kxBaseClass_ref(*held);
  }
}

void releaseClassImages() {
  for (kxImage** held : {&folderImage, &fileImage, &upImage}) {
    kxOOP_releaseField(*held);
  }
}

bool endsWithSlash(kxString* text) {
  kxInt32 length = kxString_length(text);
  // An empty text counts as having no slash, so appendSlash turns "" into "/".
  return length > 0 && kxString_get(text)[length - 1] == '/';
}

void appendSlash(kxString* text) {
  if (!endsWithSlash(text)) kxString_cat(text, kxString_newString("/"));
}

// ---- element properties ------------------------------------------------------------------

kxInt32 entryType(kxTreeWidgetElement* element) {
  // A row without a type property reads as a folder.
  kxInt32 type = kFolder;
  kxObject_getProperty(element, kTypeProperty, "kxInt", &type);
  return type;
}

// The element's path, owned by the element; "" when it has none.
const char* entryPath(kxTreeWidgetElement* element) {
  kxString* path = nullptr;
  kxObject_getProperty(element, kPathProperty, "kxString", &path);
  return path ? kxString_get(path) : "";
}

std::vector<kxTreeWidgetElement*> selectedOf(kxTreeWidget* tree) {
  kxPtrList* list = kxPtrList_ctor(nullptr, true);
  kxTreeWidget_getSelectedElements(tree, list);
  // The selection is copied out so the temporary list can be released before callers walk it.
  std::vector<kxTreeWidgetElement*> out;
  for (kxListItem* item = list->first; item; item = item->next)
    out.push_back(static_cast<kxTreeWidgetElement*>(item->data));
  kxOOP_release(list);
  return out;
}

// ---- building ----------------------------------------------------------------------------

kxLabel* makeLabel(const char* text, bool right) {
  kxLabel* label = kxLabel_ctor(nullptr, true);
  kxLabel_setText(label, kxGuiStrings_translate(text));
  if (right) kxLabel_setTextAlign(label, kxTextAlign_Right);
  kxWidget_setSizeFlags(label, 1, 1);
  return label;
}

kxPushButton* makeButton(const char* text) {
  kxPushButton* button = kxPushButton_ctor(nullptr, true);
  kxBaseButton_setText(button, kxGuiStrings_translate(text));
  kxWidget_setSizeFlagH(button, 1);
  return button;
}

kxLineEdit* makeEdit() {
  kxLineEdit* edit = kxLineEdit_ctor(nullptr, true);
  kxWidget_setSizeFlagH(edit, 1);
  return edit;
}

void buildPathRow(kxOpenFileDialog* self, kxVBoxLayout* column) {
  kxHBoxLayout* row = kxHBoxLayout_ctor(nullptr, true);
  kxLayout_addElement(column, row);
  kxToolButton* up = kxToolButton_ctor(nullptr, true);
  kxBaseButton_setImage(up, upImage);
  kxWidget_setSizeFlags(up, 1, 1);
  kxWidget_setToolTip(up, kxi18n_translate("Go to parent directory"));
  self->pathEdit = makeEdit();
  kxLayout_addWidget(row, up);
  kxLayout_addWidget(row, makeLabel("Current path:", false));
  kxLayout_addWidget(row, self->pathEdit);
  KX_CONNECT(up, "click", self, slotGoToParentDir);
}

void buildTrees(kxOpenFileDialog* self, kxVBoxLayout* column) {
  self->splitter = kxSplitter_ctor(nullptr, true);
  self->placesTree = kxTreeWidget_ctor(nullptr, true);
  self->fileTree = kxTreeWidget_ctor(nullptr, true);
  kxLayout_addWidget(column, self->splitter);
  kxSplitter_addWidget(self->splitter, self->placesTree);
  kxSplitter_addWidget(self->splitter, self->fileTree);
  // The places column keeps its width, and the file list takes whatever room the splitter gains.
  kxSplitter_setStretchable(self->splitter, kxSplitter_getWidgetIndex(self->splitter, self->placesTree), false);
}

void buildNameRows(kxOpenFileDialog* self, kxVBoxLayout* column) {
  kxGridLayout* grid = kxGridLayout_ctor(nullptr, true);
  kxLayout_addElement(column, grid);
  self->nameLabel = makeLabel("File name:", true);
  self->typeLabel = makeLabel("File type:", true);
  self->nameEdit = makeEdit();
  self->typeCombo = kxComboBox_ctor(nullptr, true);
  kxWidget_setSizeFlagH(self->typeCombo, 1);
  kxGridLayout_addCellWidget(grid, self->nameLabel, 0, 0, 1, 1);
  kxGridLayout_addCellWidget(grid, self->nameEdit, 0, 1, 1, 1);
  kxGridLayout_addCellWidget(grid, self->typeLabel, 1, 0, 1, 1);
  kxGridLayout_addCellWidget(grid, self->typeCombo, 1, 1, 1, 1);
}

void buildButtons(kxOpenFileDialog* self, kxVBoxLayout* column) {
  kxHBoxLayout* row = kxHBoxLayout_ctor(nullptr, true);
  kxLayout_addElement(column, row);
  self->acceptButton = makeButton("Open");
  self->cancelButton = makeButton("Cancel");
  kxLayout_addWidget(row, self->acceptButton);
  kxLayout_addWidget(row, self->cancelButton);
}

kxTreeWidgetElement* placeElement(const char* name, kxImage* image, const char* path) {
  kxTreeWidgetElement* element = kxTreeWidgetElement_ctor(nullptr, true);
  kxTreeWidgetElement_setText(element, kxString_newString(name), 0);
  // Places are stored as folders, so selecting one reads its path the same way a listed folder row
  // does.
  kxOpenFileDialogLister_setEntry(element, path, kFolder);
  if (image) kxTreeWidgetElement_setImage(element, image, 0);
  return element;
}

bool addVolume(kxOSScanEntry* entry, void* data) {
  auto* self = static_cast<kxOpenFileDialog*>(data);
  kxTreeWidget_addTopElement(self->placesTree,
                             placeElement(entry->name, decoratorImage(self, "kx_drive"), entry->path));
  return true;
}

void fillPlaces(kxOpenFileDialog* self) {
  kxTreeWidget* places = self->placesTree;
  kxTreeWidget_setImageSize(places, kxSize{22, 22});
  kxTreeWidget_setSelectionMode(places, kxSelectionMode_Single);
  kxTreeWidget_setColumnCount(places, 1);
  kxTreeWidget_setColumnText(places, kxGuiStrings_translate("Places"), 0);
  kxTreeWidget_setColumnWidth(places, kPlacesWidth, 0);
  kxWidget_setMinimumWidth(places, kPlacesWidth);
  kxWidget_setMaximumWidth(places, kPlacesWidth);
  // One image for each index 0 to 4 of kxOS_getLocalPath; an index the system has no folder for is
  // skipped.
  const char* images[] = {"kx_home", "kx_desktop", "kx_document", "kx_download", "kx_cloud"};
  kxString* path = kxString_ctor(nullptr, true);
  kxString* name = kxString_ctor(nullptr, true);
  for (kxInt32 index = 0; index < 5; ++index) {
    if (!kxOS_getLocalPath(index, path, name)) continue;
    // Place paths end in '/', like the paths the rest of the dialog works with.
    appendSlash(path);
    kxTreeWidget_addTopElement(
        places, placeElement(kxString_get(name), decoratorImage(self, images[index]), kxString_get(path)));
  }
  kxOOP_release(path);
  kxOOP_release(name);
  kxTreeWidget_refitAllColumns(places);
  // Drives are added after the local places, each with the "kx_drive" icon.
  kxOS_scanVolumes(&addVolume, self);
}

void prepareFileTree(kxTreeWidget* files) {
  kxTreeWidget_setImageSize(files, kxSize{20, 20});
  kxTreeWidget_setSelectionMode(files, kxSelectionMode_Single);
  const char* titles[] = {"Name", "Type", "Size", "Created", "Last modified", "Last access"};
  // The six titles fill the columns in order: name, type, size, then the three timestamps.
  kxTreeWidget_setColumnCount(files, kxOpenFileDialog_columnCount);
  for (kxInt32 i = 0; i < kxOpenFileDialog_columnCount; ++i)
    kxTreeWidget_setColumnText(files, kxGuiStrings_translate(titles[i]), i);
  kxTreeWidget_setColumnWidth(files, 200, 0);
  if (files->header) kxHeader_setSectionSortIndicator(files->header, 1, 0);
}

// The combo index is not used; any change of filter lists the folder again with the new patterns.
void filterChanged(kxOpenFileDialog* self, kxInt32) { kxOpenFileDialog_reload(self); }

void connectAll(kxOpenFileDialog* self) {
  KX_CONNECT(self->pathEdit, "endEdit", self, slotCurPathListChanged);
  KX_CONNECT(self->placesTree, "selectionChanged", self, slotOSPlaceChanged);
  KX_CONNECT(self->fileTree, "selectionChanged", self, slotFileSelectionChanged);
  KX_CONNECT(self->fileTree, "elementDoubleClicked", self, slotElementDoubleClicked);
  kxSigSlot_connect(self->typeCombo, "currentIndexChanged", self, "reload", &filterChanged);
  KX_CONNECT(self->acceptButton, "click", self, accept);
  KX_CONNECT(self->cancelButton, "click", self, reject);
}

// The patterns of the type chooser's current element; empty without one.
kxStringArray* currentPatterns(kxOpenFileDialog* self) {
  kxStringArray* patterns = kxStringArray_ctor(nullptr, true);
  // With no combo elements there is no text, and the pattern list stays empty.
  kxString* text = kxComboBox_getCount(self->typeCombo) > 0 ? kxComboBox_getCurrentText(self->typeCombo) : nullptr;
  if (text) kxOpenFileDialog_extractFilters(kxString_get(text), patterns);
  return patterns;
}

// ---- listing -----------------------------------------------------------------------------

// Starts reading the current folder: files by the chosen type's patterns, none in mode 3.
void startListing(kxOpenFileDialog* self) {
  // rescan is cleared because this listing reads the current path.
  self->rescan = 0;
  kxStringArray* patterns = currentPatterns(self);
  self->listing = kxOpenFileDialogLister_list(self->lister, self->currentPath, patterns,
                                              self->mode != kxOpenFileDialogMode_Directory);
  kxOOP_release(patterns);
}

// Shows the rows at once, with their images, sorted as the header says.
void showRows(kxOpenFileDialog* self, kxPtrArray* rows) {
  for (kxInt32 i = 0; i < kxContainer_getSize(rows); ++i) {
    auto* row = static_cast<kxTreeWidgetElement*>(kxArray_getAt(rows, i));
    // A row's image depends on its stored type; when the class image is null, the row gets none.
    if (kxImage* image = entryType(row) == kFolder ? folderImage : fileImage)
      kxTreeWidgetElement_setImage(row, image, 0);
    kxTreeWidget_addTopElement(self->fileTree, row);
  }
  kxHeader* header = self->fileTree->header;
  // Rows are sorted once, after all of them are added, by the header's current column and order.
  if (header)
    kxTreeWidget_sortItems(self->fileTree, kxHeader_getSectionSortIndicator(header), kxHeader_getSortOrder(header));
}

// Once the lister has ended: its rows are shown, or dropped when the folder changed meanwhile
// and the new one is read instead.
void takeListing(kxOpenFileDialog* self) {
  kxPtrArray* rows = kxPtrArray_ctor(nullptr, true);
  // No rows yet: listing is cleared only when the thread has stopped, so a lister that is still
  // running is checked again on the next frame.
  if (!kxOpenFileDialogLister_takeRows(self->lister, rows)) {
    kxOOP_release(rows);
    if (!kxThread_isRunning(self->lister)) self->listing = 0;
    return;
  }
  // reload set rescan while this listing ran, so its rows belong to the old folder; they are
  // released unseen, and listing stays set while the new listing runs.
  if (self->rescan) {
    for (kxInt32 i = 0; i < kxContainer_getSize(rows); ++i)
      kxOOP_release(static_cast<kxTreeWidgetElement*>(kxArray_getAt(rows, i)));
    startListing(self);
  } else {
    showRows(self, rows);
    self->listing = 0;
  }
  kxOOP_release(rows);
}

// The lister's end wakes the window (every thread's end does): the frame it brings shows the rows.
void listingStep(kxOpenFileDialog* self) {
  // Acts only once a listing is pending and its thread has ended.
  if (self->listing && !kxThread_isRunning(self->lister)) takeListing(self);
}

// The file the save mode writes: the current path, '/', the typed name, and the first pattern of
// the filter when the name has no extension or, with appendToOther, another one. The catch-all
// "*.*" adds nothing: it names no extension.
std::string savedName(kxOpenFileDialog* self, bool appendToOther) {
  // Example: currentPath "/docs", name "a" and filter "Text (*.txt)" give the pattern ".txt" and
  // the result "/docs/a.txt"; with appendToOther, "a.md" becomes "/docs/a.md.txt" while "a.txt"
  // stays unchanged.
  std::string name =
      std::string(kxString_get(self->currentPath)) + "/" + kxString_get(kxLineEdit_getText(self->nameEdit));
  kxStringArray* patterns = currentPatterns(self);
  const char* first =
      kxContainer_getSize(patterns) > 0 ? kxString_get(static_cast<kxString*>(kxArray_getAt(patterns, 0))) : nullptr;
  if (first && std::strcmp(first, "*.*") != 0) {
    char extension[kxOS_FullPathSize] = "";
    // A name too long for the buffer is treated as having no extension.
    bool has = name.size() < sizeof extension && kxCu_extractExtension(name.c_str(), extension);
    // first + 1 skips the pattern's leading '.' so it can be compared with the extracted
    // extension.
    if (!has || (appendToOther && std::strcmp(extension, first + 1) != 0)) name += first;
  }
  kxOOP_release(patterns);
  return name;
}

// Only copies the text; callers must call reload themselves to list the new folder.
void setCurrentPath(kxOpenFileDialog* self, const char* path) { kxString_set(self->currentPath, path); }

// ---- preview -----------------------------------------------------------------------------

void replacePreview(kxOpenFileDialog* self, kxOpenFileDialogCB* provider) {
  // The new provider's widget is fetched before the old provider is released.
  kxWidget* widget = kxOpenFileDialogCB_getPreviewWidget(provider);
  // The layout holds at most one element, the previous provider's widget, which is removed and
  // released before the new one goes in.
  if (kxLayout_getCount(self->previewLayout) > 0) {
    kxLayoutElement* previous = kxLayout_removeElementAt(self->previewLayout, 0);
    kxOOP_release(previous);
  }
  kxOOP_release(self->currentPreview);
  self->currentPreview = provider;
  // The dialog keeps one reference to the current provider and drops it when the next one replaces
  // it.
  kxBaseClass_ref(provider);
  if (widget) kxLayout_addWidget(self->previewLayout, widget);
}

void updatePreview(kxOpenFileDialog* self) {
  // A preview needs the preview flag, a mode other than Directory, the box and layout that init
  // builds, and at least one selected file.
  if (!self->preview || self->mode == kxOpenFileDialogMode_Directory || !self->previewBox || !self->previewLayout ||
      kxContainer_getSize(self->selectedPaths) == 0)
    return;
  const char* first = kxString_get(static_cast<kxString*>(kxArray_getAt(self->selectedPaths, 0)));
  char extension[kxOS_FullPathSize] = "";
  // Only the first selected path is checked; a path with no extension leaves the preview as it
  // was.
  if (std::strlen(first) >= sizeof extension || !kxCu_extractExtension(first, extension)) return;
  kxOpenFileDialogCB* provider = kxOpenFileDialog_getPreviewCB(extension);
  // A provider registered for "*" handles extensions that no other provider takes.
  if (!provider) provider = kxOpenFileDialog_getPreviewCB("*");
  if (!provider) {
    // When no provider is found, the dialog releases its provider reference.
    kxOOP_releaseField(self->currentPreview);
    return;
  }
  replacePreview(self, provider);
  // The provider gets the whole selection, not just the first path.
  kxOpenFileDialogCB_slotFileSelectionChanged(self->currentPreview, self->selectedPaths);
}

// An object of a registered provider class, or null for a name that is none.
kxOpenFileDialogCB* newProvider(const char* className) {
  kxBaseClass* object = kxOOP_newFromName(className);
  auto* provider = kxOOP_cast<kxOpenFileDialogCB>(object);
  // An object of a class that is not a provider is released, and null is returned.
  if (!provider) kxOOP_release(object);
  return provider;
}

bool holds(kxStringArray* list, const char* text) {
  for (kxInt32 i = 0; i < kxContainer_getSize(list); ++i) {
    if (std::strcmp(kxString_get(static_cast<kxString*>(kxArray_getAt(list, i))), text) == 0) return true;
  }
  return false;
}

// ---- running -----------------------------------------------------------------------------

// A copy of text owned by the caller (null stays null): callers often pass the thread's
// temporaries, which building the dialog may reuse before it reads them.
kxString* ownCopy(kxString* text) {
  if (!text) return nullptr;
  kxString* copy = kxString_ctor(nullptr, true);
  if (copy) kxString_set(copy, kxString_get(text));
  return copy;
}

kxOpenFileDialog* runDialog(kxWidget* parent, kxString* title, kxString* directory, kxString* filter, kxInt32 mode,
                            kxUInt8 preview, kxInt32* result) {
  kxString* texts[] = {ownCopy(title), ownCopy(directory), ownCopy(filter)};
  kxOpenFileDialog* dialog = kxOpenFileDialog_ctor(nullptr, true);
  *result = 0;
  if (dialog) {
    // The extra reference keeps the dialog alive after exec so the caller can read its fields;
    // releaseDialog drops it.
    kxBaseClass_ref(dialog);
    kxOpenFileDialog_init(dialog, parent, texts[0], texts[1], texts[2], mode, preview);
  }
  for (kxString* text : texts) kxOOP_release(text);
  // Callers treat a result of 1 as accepted.
  if (dialog) *result = kxDialog_exec(dialog);
  return dialog;
}

void releaseDialog(kxOpenFileDialog* dialog) {
  if (!dialog) return;
  // The dialog is first detached from the parent that init gave it, and then released.
  if (kxTree* parent = kxTree_getParent(dialog)) kxTree_deleteChild(parent, dialog);
  kxOOP_release(dialog);
}

}  // namespace

// ---- free helpers ------------------------------------------------------------------------

void kxOpenFileDialog_extractFilters(const char* element, kxStringArray* out) {
  // Only the text from the first '(' onward counts. Example: "Images (*.png *.jpg)" gives ".png"
  // and ".jpg", and "All files (*.*)" gives "*.*".
  const char* open = element ? std::strchr(element, '(') : nullptr;
  if (!open || !out) return;
  std::string pattern;
  auto flush = [&] {
    if (pattern.empty()) return;
    // A lone "." is what is left of "*.*" once the stars are skipped, so it is turned back into
    // the catch-all.
    if (pattern == ".") pattern = "*.*";
    kxArray_pushBack(out, kxString_newString(pattern.substr(0, kMaxPattern).c_str()));
    pattern.clear();
  };
  for (const char* c = open; *c; ++c) {
    if (*c == '(' || *c == ')' || *c == '*') continue;
    if (*c == ' ') {
      flush();
    } else {
      pattern += *c;
    }
  }
  flush();
}

bool kxOpenFileDialog_isListing(kxOpenFileDialog* dialog) { return dialog && dialog->listing; }

void kxOpenFileDialog_finishListing(kxOpenFileDialog* dialog) {
  // takeListing can start a fresh listing when rescan is set, so the loop joins again until
  // listing is cleared.
  while (kxOpenFileDialog_isListing(dialog)) {
    kxThread_join(dialog->lister);
    takeListing(dialog);
  }
}

double kxOpenFileDialog_getScaleRatio() { return scaleRatio; }

void kxOpenFileDialog_formatDate(kxInt64 time, kxString* out) {
  if (!out) return;
  static const char* const months[] = {"january", "febraury", "march",     "april",   "may",      "june",
                                       "july",    "august",   "september", "october", "november", "december"};
  std::time_t when = static_cast<std::time_t>(time);
  std::tm local{};
  // A time that cannot be converted gives an empty string.
  if (!localtime_r(&when, &local)) {
    kxString_set(out, "");
    return;
  }
  char buffer[128];
  // The text is the day, the first three letters of the translated month name, the four-digit
  // year, then hours and minutes padded to two digits, followed by a space.
  std::snprintf(buffer, sizeof buffer, "%d %.3s %d %.2d:%.2d ", local.tm_mday, kxi18n_translate(months[local.tm_mon]),
                local.tm_year + 1900, local.tm_hour, local.tm_min);
  kxString_set(out, buffer);
}

// ---- the class ---------------------------------------------------------------------------

bool kxOpenFileDialog::create(kxOpenFileDialog* self) {
  // These are set before field creation so they are defined even when create fails partway.
  self->listing = 0, self->rescan = 0;
  if (!kxFields_create(self)) return false;
  // The images must be fetched before buildPathRow, because the up button uses upImage.
  fetchClassImages(self);
  self->preview = 1;
  self->mode = kxOpenFileDialogMode_Open;
  self->lister = kxOpenFileDialogLister_ctor(nullptr, true);
  kxWidget_setSize(self, kxSize{450, 300});
  kxVBoxLayout* column = kxVBoxLayout_ctor(nullptr, true);
  kxLayout_setSpacing(column, 4);
  kxWidget_setLayout(self, column);
  buildPathRow(self, column);
  buildTrees(self, column);
  buildNameRows(self, column);
  buildButtons(self, column);
  // fillPlaces needs placesTree from buildTrees, and connectAll needs every widget already built.
  fillPlaces(self);
  prepareFileTree(self->fileTree);
  connectAll(self);
  kxWidget_requestFocus(self->nameEdit);
  // Only the fields and the lister are checked; a widget that failed to build does not fail
  // create.
  return self->selectedPaths && self->currentPath && self->lister;
}

// The lister stops a listing still running and waits for it before it goes.
void kxOpenFileDialog::destroy(kxOpenFileDialog* self) { kxFields_destroy(self); }

void kxOpenFileDialog::realized(kxOpenFileDialog* self) {
  kxSuper<kxOpenFileDialog>()->realized(self);
  // The first listing starts once the window is realized, so it reads the path that init set.
  kxOpenFileDialog_reload(self);
}

kxInt32 kxOpenFileDialog::exec(kxOpenFileDialog* self) {
  if (kxMainWindow* main = kxGuiApplication_getMainWindow()) {
    // Example: with a 1200 by 800 main window and the ratio 0.5, the dialog opens at 600 by 400.
    kxWidget_setWidth(self, static_cast<kxInt32>(kxWidget_getWidth(main) * scaleRatio));
    kxWidget_setHeight(self, static_cast<kxInt32>(kxWidget_getHeight(main) * scaleRatio));
  }
  return kxSuper<kxOpenFileDialog>()->exec(self);
}

void kxOpenFileDialog::accept(kxOpenFileDialog* self) {
  // In Open mode, a selected folder is entered instead of accepted; OpenMultiple and Directory
  // accept without checks.
  if (self->mode == kxOpenFileDialogMode_Open) {
    std::vector<kxTreeWidgetElement*> selected = selectedOf(self->fileTree);
    if (selected.empty()) return;
    if (entryType(selected.front()) == kFolder) {
      setCurrentPath(self, entryPath(selected.front()));
      kxOpenFileDialog_reload(self);
      return;
    }
  } else if (self->mode == kxOpenFileDialogMode_Save) {
    if (kxString_isEmpty(kxLineEdit_getText(self->nameEdit))) {
      kxMessageBox_critical(self, kxGuiStrings_translate("Error"), kxGuiStrings_translate("Invalid file name"),
                            kxMessageBoxButton_Ok);
      return;
    }
    // The question names the very file getSaveFileName hands back.
    std::string name = savedName(self, true);
    // The question is asked only when the file exists; answering No keeps the dialog open.
    if (kxFile_fileExist(name.c_str()) &&
        kxMessageBox_warning(self, kxGuiStrings_translate("Overwrite file"),
                             kxGuiStrings_translate("File exist, overwrite?"),
                             kxMessageBoxButton_Yes | kxMessageBoxButton_No) == kxMessageBoxButton_No)
      return;
  }
  kxSuper<kxOpenFileDialog>()->accept(self);
}

void kxOpenFileDialog::init(kxOpenFileDialog* self, kxWidget* parent, kxString* title, kxString* directory,
                            kxString* filter, kxInt32 mode, kxUInt8 preview) {
  kxTree_setParent(self, parent);
  if (title) kxWindow_setTitle(self, title);
  // A given directory replaces the current path and is resolved to a full path when possible; when
  // it cannot be resolved, the text is kept as given.
  if (directory) kxBaseClass_assign(self->currentPath, directory);
  char full[kxOS_FullPathSize];
  if (kxOS_getFullPath(kxString_get(self->currentPath), full)) setCurrentPath(self, full);
  self->preview = preview;
  self->mode = mode;
  kxTreeWidget_setSelectionMode(
      self->fileTree, mode == kxOpenFileDialogMode_OpenMultiple ? kxSelectionMode_Multiple : kxSelectionMode_Single);
  if (mode == kxOpenFileDialogMode_Save) kxBaseButton_setText(self->acceptButton, kxGuiStrings_translate("Save"));
  if (mode == kxOpenFileDialogMode_Directory) {
    for (kxWidget* w : {static_cast<kxWidget*>(self->nameLabel), static_cast<kxWidget*>(self->typeLabel),
                        static_cast<kxWidget*>(self->typeCombo), static_cast<kxWidget*>(self->nameEdit)})
      kxWidget_setVisible(w, false);
  }
  if (filter) {
    kxStringArray* parts = kxStringArray_ctor(nullptr, true);
    // Each ';'-separated part becomes one type choice. Example: "Images (*.png);All files (*.*)"
    // gives two choices.
    kxString_charSplit(filter, ';', parts);
    for (kxInt32 i = 0; i < kxContainer_getSize(parts); ++i)
      kxComboBox_addElement(self->typeCombo, static_cast<kxString*>(kxArray_getAt(parts, i)), nullptr, nullptr);
    kxOOP_release(parts);
  }
  // The preview box is built once, and never in Directory mode.
  if (mode == kxOpenFileDialogMode_Directory || self->previewBox) return;
  self->previewBox = kxGroupBox_ctor(nullptr, true);
  kxGroupBox_setTitle(self->previewBox, kxGuiStrings_translate("Preview"));
  self->previewLayout = kxVBoxLayout_ctor(nullptr, true);
  kxWidget_setLayout(self->previewBox, self->previewLayout);
  // An empty box would prefer next to no room beside the wide listing.
  kxWidget_setMinimumWidth(self->previewBox, kPreviewWidth);
  kxSplitter_addWidget(self->splitter, self->previewBox);
  // With preview off, the box is still built but hidden; updatePreview checks the flag as well.
  kxWidget_setVisible(self->previewBox, preview != 0);
}

void kxOpenFileDialog::slotFileSelectionChanged(kxOpenFileDialog* self) {
  // The paths are rebuilt from scratch on every change. Only file rows add a path, and their names
  // are joined as they stand into the name field.
  kxArray_empty(self->selectedPaths);
  std::string names;
  for (kxTreeWidgetElement* element : selectedOf(self->fileTree)) {
    if (entryType(element) == kFile) {
      kxArray_pushBack(self->selectedPaths, kxString_newString(entryPath(element)));
      names += kxString_get(kxTreeWidgetElement_getText(element, 0));
    } else if (self->mode == kxOpenFileDialogMode_Directory) {
      // In Directory mode, a selected folder becomes currentPath without a new listing; this is
      // the path getDirectory hands back.
      setCurrentPath(self, entryPath(element));
    }
  }
  kxLineEdit_setText(self->nameEdit, kxString_newString(names.c_str()));
  updatePreview(self);
}

void kxOpenFileDialog::slotElementDoubleClicked(kxOpenFileDialog* self, kxTreeWidgetElement* element) {
  if (!element) return;
  // Double-clicking a file goes through accept, so Open and Save run their checks there.
  if (entryType(element) != kFolder) {
    kxDialog_accept(self);
    return;
  }
  setCurrentPath(self, entryPath(element));
  kxOpenFileDialog_reload(self);
  kxTreeWidget_clearSelection(self->placesTree);
}

void kxOpenFileDialog::reload(kxOpenFileDialog* self) {
  kxTreeWidget_clear(self->fileTree);
  kxLineEdit_setText(self->pathEdit, kxString_newString(""));
  kxLineEdit_setText(self->pathEdit, self->currentPath);
  // The running lister is cancelled and rescan is set, so takeListing drops its rows and then
  // lists the new path.
  if (kxThread_isRunning(self->lister)) {
    kxOpenFileDialogLister_cancel(self->lister);  // it reads one folder at a time
    self->listing = 1, self->rescan = 1;
  } else {
    startListing(self);
  }
  // Frames look for the end of the listing; without frames it is waited for now.
  if (kxGuiManager* gui = kxGuiManager_getInstance()) {
    kxSigSlot_connect(gui, "sigBeginLoop", self, "listingStep", &listingStep);
  } else {
    // With no GUI manager there are no frames to poll from, so the listing is waited for here.
    kxOpenFileDialog_finishListing(self);
  }
}

// A typed path that resolves is made canonical: "..", "." and runs of '/' would otherwise send the
// parent-folder button into a child or leave it where it is.
void kxOpenFileDialog::slotCurPathListChanged(kxOpenFileDialog* self) {
  // Example: typing "/home/u/../v" resolves to "/home/v", and appendSlash makes it "/home/v/".
  kxString* text = kxLineEdit_getText(self->pathEdit);
  if (text && !kxString_isEmpty(text)) kxBaseClass_assign(self->currentPath, text);
  char full[kxOS_FullPathSize];
  if (!kxString_isEmpty(self->currentPath) && kxOS_getFullPath(kxString_get(self->currentPath), full))
    setCurrentPath(self, full);
  appendSlash(self->currentPath);
  kxOpenFileDialog_reload(self);
}

void kxOpenFileDialog::slotOSPlaceChanged(kxOpenFileDialog* self) {
  std::vector<kxTreeWidgetElement*> selected = selectedOf(self->placesTree);
  if (selected.empty()) return;
  // The places tree allows single selection, so the last selected element is the one chosen.
  setCurrentPath(self, entryPath(selected.back()));
  kxOpenFileDialog_reload(self);
}

// Goes up one folder: the last component and its '/' go, the first character always stays, and
// the result ends with '/'. "/" and paths with a single '/' stay as they are.
void kxOpenFileDialog::slotGoToParentDir(kxOpenFileDialog* self) {
  // Examples: "/a/b/c/" becomes "/a/b/", "/a/" becomes "/", and "C:/x/" becomes "C:/", because
  // onlyOne keeps the slash when it is the path's only one before the last component.
  std::string path = kxString_get(self->currentPath);
  if (path.size() > kMaxParentPath) path.resize(kMaxParentPath);
  if (path.size() < 2 || std::count(path.begin(), path.end(), '/') == 1) return;
  if (path.size() > 2) {
    size_t slash = path.find_last_of('/', path.size() - 2);
    if (slash == std::string::npos || slash == 0) {
      path.resize(1);
    } else {
      bool onlyOne = path.find('/') == slash;
      path.resize(onlyOne ? slash + 1 : slash);
    }
  }
  if (path.back() != '/') path += '/';
  setCurrentPath(self, path.c_str());
  kxOpenFileDialog_reload(self);
}

bool kxOpenFileDialog::getOpenFileName(kxClassRecord*, kxWidget* parent, kxString* title, kxString* directory,
                                       kxString* filter, kxString* out, kxUInt8 preview) {
  kxInt32 result = 0;
  kxOpenFileDialog* dialog = runDialog(parent, title, directory, filter, kxOpenFileDialogMode_Open, preview, &result);
  // A result counts only if the dialog was accepted with at least one file selected; the first
  // selected path is handed back.
  bool chosen = dialog && result == 1 && kxContainer_getSize(dialog->selectedPaths) > 0;
  if (chosen && out) kxBaseClass_assign(out, static_cast<kxString*>(kxArray_getAt(dialog->selectedPaths, 0)));
  releaseDialog(dialog);
  return chosen;
}

bool kxOpenFileDialog::getSaveFileName(kxClassRecord*, kxWidget* parent, kxString* title, kxString* directory,
                                       kxString* filter, kxString* out, kxUInt8 preview) {
  if (!out) return false;
  kxInt32 result = 0;
  kxOpenFileDialog* dialog = runDialog(parent, title, directory, filter, kxOpenFileDialogMode_Save, preview, &result);
  bool chosen = dialog && result == 1;
  // out is appended to rather than replaced, so callers pass an empty string.
  if (chosen) kxString_cat(out, kxString_newString(savedName(dialog, true).c_str()));
  releaseDialog(dialog);
  return chosen;
}

bool kxOpenFileDialog::getDirectory(kxClassRecord*, kxWidget* parent, kxString* title, kxString* directory,
                                    kxString* out) {
  if (!out) return false;
  kxInt32 result = 0;
  kxOpenFileDialog* dialog = runDialog(parent, title, directory, nullptr, kxOpenFileDialogMode_Directory, 0, &result);
  bool chosen = dialog && result == 1;
  if (chosen) kxString_cat(out, dialog->currentPath);
  releaseDialog(dialog);
  return chosen;
}

kxOpenFileDialogCB* kxOpenFileDialog::getPreviewCB(kxClassRecord*, const char* extension) {
  if (!extension || !previewRegistry) return nullptr;
  // The extension is lowercased before lookup; each provider's list is compared as it stands.
  std::string lower = extension;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  kxStringArray* handled = kxStringArray_ctor(nullptr, true);
  kxOpenFileDialogCB* found = nullptr;
  // Registered classes are tried in order, and the first one whose list holds the extension wins.
  // handled is never cleared, but earlier providers did not hold the extension, so a match always
  // comes from the current one.
  for (kxInt32 i = 0; i < kxContainer_getSize(previewRegistry) && !found; ++i) {
    kxOpenFileDialogCB* provider = newProvider(kxString_get(static_cast<kxString*>(kxArray_getAt(previewRegistry, i))));
    if (!provider) continue;
    kxOpenFileDialogCB_getHandledFileExtesions(provider, handled);
    if (holds(handled, lower.c_str())) {
      // The matching object is returned; every other object made for the search is released.
      found = provider;
    } else {
      kxOOP_release(provider);
    }
  }
  kxOOP_release(handled);
  return found;
}

bool kxOpenFileDialog::registerPreviewCB(kxClassRecord*, const char* className) {
  // This needs the registry that classInit creates and a class name the OOP layer knows.
  if (!className || !previewRegistry || !kxOOP_findClass(className)) return false;
  // A class that is already registered returns true without any change.
  if (holds(previewRegistry, className)) return true;
  kxOpenFileDialogCB* candidate = newProvider(className);
  if (!candidate) return false;
  kxStringArray* taken = kxStringArray_ctor(nullptr, true);
  for (kxInt32 i = 0; i < kxContainer_getSize(previewRegistry); ++i) {
    kxOpenFileDialogCB* provider = newProvider(kxString_get(static_cast<kxString*>(kxArray_getAt(previewRegistry, i))));
    if (provider) kxOpenFileDialogCB_getHandledFileExtesions(provider, taken);
    kxOOP_release(provider);
  }
  kxStringArray* offered = kxStringArray_ctor(nullptr, true);
  kxOpenFileDialogCB_getHandledFileExtesions(candidate, offered);
  kxOOP_release(candidate);
  bool clash = false;
  for (kxInt32 i = 0; i < kxContainer_getSize(offered) && !clash; ++i)
    clash = holds(taken, kxString_get(static_cast<kxString*>(kxArray_getAt(offered, i))));
  // A class is refused when any of its extensions is already taken by a registered class, so each
  // extension has at most one provider.
  if (!clash) kxArray_pushBack(previewRegistry, kxString_newString(className));
  kxOOP_release(taken);
  kxOOP_release(offered);
  return !clash;
}

// Example: 2.0 is stored as 1.0, and 0.1 as 0.3.
void kxOpenFileDialog::setScaleRatio(kxClassRecord*, double ratio) { scaleRatio = std::clamp(ratio, 0.3, 1.0); }

void kxOpenFileDialog::classInit(kxClassRecord*) {
  if (!previewRegistry) previewRegistry = kxStringArray_ctor(nullptr, true);
}

void kxOpenFileDialog::classDestroy(kxClassRecord*) {
  // The images and the registry last until the class is torn down.
  releaseClassImages();
  kxOOP_releaseField(previewRegistry);
}
