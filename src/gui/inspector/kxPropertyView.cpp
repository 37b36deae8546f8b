/*
 * Shows editable property rows for the objects selected in the view model. Selection and model
 * signals run buildOrUpdate, which gathers the selected objects of the admitted classes into
 * targets and finds their nearest common class. When that class changes the grid is cleared and
 * rows are made for each object class of the common class's chain, root first, plus a single
 * target's dynamic properties; rows are filed into one container per category and laid out under a
 * group header each. Per-row conflict counts turn labels red. Callback classes registered per
 * owner class are made for each call that initialises or refreshes an editor. The class button
 * shows an image and, when the selection spans two or more classes, a menu narrowing it to one.
 */
#include "kxPropertyView.h"

#include <cstring>
#include <string>

#include "kxAction.h"
#include "kxBaseButton.h"
#include "kxBaseDecorator.h"
#include "kxBaseModel.h"
#include "kxClassList.h"
#include "kxControls.h"
#include "kxFrame.h"
#include "kxGridLayout.h"
#include "kxGuiApplication.h"
#include "kxHBoxLayout.h"
#include "kxImage.h"
#include "kxIterator.h"
#include "kxLabel.h"
#include "kxMenu.h"
#include "kxOOPStartup.h"
#include "kxPalette.h"
#include "kxPointerArrays.h"
#include "kxPropertyContainers.h"
#include "kxPropertyInfo.h"
#include "kxPropertyTypes.h"
#include "kxPropertyViewCallBacks.h"
#include "kxPropertyViewGridItem.h"
#include "kxPropertyViewItem.h"
#include "kxPropertyViewItemCallBack.h"
#include "kxPropertyViewItemContainer.h"
#include "kxPropertyViewItemContainerArray.h"
#include "kxPropertyViewItemGroup.h"
#include "kxPropertyViewItemsManager.h"
#include "kxPtrList.h"
#include "kxReference.h"
#include "kxScrollWidget.h"
#include "kxSetIterator.h"
#include "kxString.h"
#include "kxStringSet.h"
#include "kxToolButton.h"
#include "kxTree.h"
#include "kxTreePtrArray.h"
#include "kxVBoxLayout.h"
#include "kxi18n.h"

KX_DEFINE_CLASS(kxPropertyView)

namespace {

// One multimap for every view: owner class name to callback class names, made by classInit and
// released by classDestroy.
kxPropertyViewCallBacks* callBacks = nullptr;

// All four selection signals reach the same slot.
constexpr const char* kSelectionSignals[] = {"sigObjectsSelectionChanged", "sigSelectedObjectsRemoved",
                                             "sigAllObjectsRemoved", "sigObjectsGroupChanged"};
// Property on the class menu's actions holding the class name to filter by; empty on "All".
constexpr const char* kFilterProperty = "_singleclassfilter";

// Runs call(callback) for each callback class registered under the property's owner class; each
// callback is made for the call and released after it.
template <class F>
void forEachCallBack(kxProperty* property, F&& call) {
  if (!callBacks || !property) return;
  kxPtrList* names = kxPtrList_ctor(nullptr, true);
  if (!names) return;
  // Looked up by the property's owner class; the names are gathered anew on each call.
  kxMultiMap_findValues(callBacks, kxString_newString(property->className), names);
  for (kxListItem* item = names->first; item; item = item->next) {
    const char* name = kxString_get(static_cast<kxString*>(item->data));
    // Registered names that do not derive from kxPropertyViewItemCallBack are skipped.
    if (!kxOOP_isClassOf(name, "kxPropertyViewItemCallBack")) continue;
    auto* callback = kxOOP_cast<kxPropertyViewItemCallBack>(kxOOP_newFromName(name));
    if (!callback) continue;
    call(callback);
    kxOOP_release(callback);
  }
  kxOOP_release(names);
}

// Visits every grid item of every container, in row order.
template <class F>
void forEachItem(kxPropertyViewItemContainerArray* containers, F&& visit) {
  // A null array visits nothing; empty item slots are skipped.
  for (kxInt32 c = 0; containers && c < kxContainer_getSize(containers); ++c) {
    auto* container = static_cast<kxPropertyViewItemContainer*>(kxArray_getAt(containers, c));
    for (kxInt32 i = 0; i < kxPropertyViewItemContainer_count(container); ++i) {
      if (kxPropertyViewGridItem* item = kxPropertyViewItemContainer_getItem(container, i)) visit(container, item);
    }
  }
}

// Shows image on the button; an image nobody took is freed again.
void showImage(kxToolButton* button, kxImage* image) {
  if (image) kxBaseClass_ref(image);
  kxBaseButton_setImage(button, image);
  if (image) kxBaseClass_unRef(image);
}

// The decorator's information image (a new image, the caller's), or null.
kxImage* informationImage(kxPropertyView* self) {
  kxBaseDecorator* decorator = kxWidget_getDecorator(self);
  return decorator ? kxBaseDecorator_getImage(decorator, "kx_information") : nullptr;
}

// The image registered for the class (a new image, the caller's), else the information image.
kxImage* classImage(kxPropertyView* self, const char* className) {
  // A class without a registered path, or whose image fails to load, falls back to the information
  // image.
  const char* path = kxGuiApplication_getClassImagePath(className);
  kxImage* image = path ? kxImage_loadImage(path) : nullptr;
  return image ? image : informationImage(self);
}

// A palette like the application's with colour role 1 in colour; null without one.
kxPalette* paletteWithText(const kxByteColor* colour) {
  kxPalette* palette = kxPalette_copy(kxGuiApplication_getPalette());
  if (palette && colour) kxPalette_setColor(palette, kxPaletteRole_Foreground, colour);
  return palette;
}

void setBoolProperty(kxObject* object, const char* name, bool value) {
  kxControls_setProperty<kxBoolPropertyType>(object, name, "kxBool", &value);
}

// A new action of the class menu, owned by the caller.
kxAction* filterAction(const char* text, kxImage* image, const char* filter) {
  kxAction* action = kxAction_ctor(nullptr, true);
  if (!action) return nullptr;
  kxBaseElement_setText(action, kxString_newString(text));
  if (image) kxBaseClass_ref(image);
  kxBaseElement_setImage(action, image);
  if (image) kxBaseClass_unRef(image);
  // The filter string is read back by slotSelectionFilterActivated.
  kxControls_setProperty<kxStringPropertyType>(action, kFilterProperty, "kxString", kxString_newString(filter));
  return action;
}

// The class names the build admits: the filter's one name, else kxTree's and its descendants'.
void admittedClasses(kxPropertyView* self, kxStringSet* out) {
  // An empty classFilter admits the whole kxTree family.
  if (!kxString_isEmpty(self->classFilter)) {
    kxSet_push(out, self->classFilter);
    return;
  }
  kxOOP_getChildrenClassesList("kxTree", out, true);
}

// The nearest class from which both common and the object's class derive.
kxClassRecord* commonBase(kxClassRecord* common, kxClassRecord* record) {
  // Walks the object's class and its parents, stopping before a class without a parent; reaching
  // common, or no match, keeps common.
  for (kxClassRecord* r = record; r && r->parent; r = r->parent) {
    if (r == common) return common;
    if (kxOOP_isBaseClass(common, r)) return r;
  }
  return common;
}

}  // namespace

bool kxPropertyView::create(kxPropertyView* self) {
  if (!kxFields_create(self)) return false;
  self->commonClass = nullptr;
  self->mainLayout = kxVBoxLayout_ctor(nullptr, true);
  kxHBoxLayout* bar = kxHBoxLayout_ctor(nullptr, true);
  self->classButton = kxToolButton_ctor(nullptr, true);
  self->infoLabel = kxLabel_ctor(nullptr, true);
  self->grid = kxGridLayout_ctor(nullptr, true);
  self->scrollArea = kxScrollWidget_ctor(nullptr, true);
  self->contentsFrame = kxFrame_ctor(nullptr, true);
  // Field objects from kxFields_create are checked here together with the widgets made above.
  if (!self->classFilter || !self->containers || !self->targets || !self->classNames || !self->mainLayout || !bar ||
      !self->classButton || !self->infoLabel || !self->grid || !self->scrollArea || !self->contentsFrame) {
    return false;
  }
  kxLayout_setMargin(self->mainLayout, 0);
  kxLayout_setSpacing(self->mainLayout, 0);
  kxWidget_setLayout(self, self->mainLayout);
  kxLayout_setSpacing(bar, 4);
  kxWidget_setSizeFlags(self->classButton, 1, 1);
  // The class button is fixed at 40 x 40, and its image is drawn at that size.
  kxWidget_setMinimumSize(self->classButton, kxSize{40, 40});
  kxWidget_setMaximumSize(self->classButton, kxSize{40, 40});
  kxBaseButton_setImageSize(self->classButton, kxSize{40, 40});
  kxLayout_addWidget(bar, self->classButton);
  kxWidget_setSizeFlagH(self->infoLabel, 1);
  kxPalette* palette = kxPalette_copy(kxGuiApplication_getPalette());
  if (palette) {
    // The information text takes the palette's selection colour as its foreground.
    kxPalette_setColor(palette, kxPaletteRole_Foreground, kxPalette_getColor(palette, kxPaletteRole_Selection));
    kxWidget_setPalette(self->infoLabel, palette);
    kxOOP_release(palette);
  }
  kxLayout_addWidget(bar, self->infoLabel);
  kxLayout_addElement(self->mainLayout, bar);
  kxLayout_setMargin(self->grid, 0);
  kxLayout_setSpacing(self->grid, 0);
  kxLayout_addWidget(self->mainLayout, self->scrollArea);
  kxWidget_setLayout(self->contentsFrame, self->grid);
  kxScrollWidget_setWidget(self->scrollArea, self->contentsFrame);
  // Starts with the information image and "No object selected".
  kxPropertyView_updateInfo(self, 0, false);
  return true;
}

void kxPropertyView::destroy(kxPropertyView* self) {
  // destroy may follow a create that failed before the grid or containers existed.
  if (self->grid && self->containers) kxPropertyView_removeAll(self);
  // Setting a null model disconnects the old model's signals from the view.
  kxBaseView_setViewModel(self, nullptr);
  kxFields_destroy(self);
}

void kxPropertyView::classInit(kxClassRecord*) {
  // Made only on the first classInit, so later views share it.
  if (!callBacks) callBacks = kxPropertyViewCallBacks_ctor(nullptr, true);
}

void kxPropertyView::classDestroy(kxClassRecord*) { kxOOP_releaseField(callBacks); }

// False only when the map is missing or either class is unknown; a pair already registered is not
// added again but still gives true.
bool kxPropertyView::registerPropertyViewItemCallback(kxClassRecord*, const char* className, const char* callbackName) {
  if (!callBacks || !kxOOP_findClass(className) || !kxOOP_findClass(callbackName)) return false;
  kxString* key = kxString_ctor(nullptr, true);
  kxString* value = kxString_ctor(nullptr, true);
  if (key && value) {
    kxString_set(key, className);
    kxString_set(value, callbackName);
    if (!kxMultiMap_findKeyValue(callBacks, key, value)) kxMap_push(callBacks, key, value);
  }
  kxOOP_release(key);
  kxOOP_release(value);
  return true;
}

void kxPropertyView::setViewModel(kxPropertyView* self, kxBaseModel* model) {
  kxBaseModel* old = kxBaseView_getViewModel(self);
  // Two null models still pass, so the view is cleared again.
  if (old && old == model) return;
  if (old) {
    for (const char* name : kSelectionSignals) kxSigSlot_disconnectReceiver(old, name, self);
    kxSigSlot_disconnectReceiver(old, "sigModelChanged", self);
  }
  kxReference_setPtr(self->viewModel, model);
  if (model) {
    for (const char* name : kSelectionSignals) {
      KX_CONNECT(model, name, self, slotModelSelectionChanged);
    }
    KX_CONNECT(model, "sigModelChanged", self, slotModelChanged);
  }
  // The view is filled for the new model at once; before create has made containers this is
  // skipped.
  if (self->containers) kxPropertyView_slotModelSelectionChanged(self);
}

// update true reloads every editor's value even when the rows and targets stay the same.
void kxPropertyView::slotModelChanged(kxPropertyView* self) { kxPropertyView_buildOrUpdate(self, true); }

void kxPropertyView::slotModelSelectionChanged(kxPropertyView* self) {
  kxPropertyView_buildOrUpdate(self, false);
  kxString_set(self->classFilter, "");
  // The filter is cleared and the class menu rebuilt from classNames.
  kxPropertyView_updateSelectionFilterMenu(self);
}

bool kxPropertyView::isInTargets(kxPropertyView* self, kxObject* object) {
  // A linear search of targets; null is never in them.
  return object && self->targets && kxArray_findIndex(self->targets, static_cast<kxTree*>(object)) >= 0;
}

void kxPropertyView::slotGroupExpandedChanged(kxPropertyView* self, kxPropertyViewItemGroup*) {
  // Expanding or collapsing a group changes the content's height.
  kxBaseScrollable_updateContent(self->scrollArea);
}

void kxPropertyView::removeAll(kxPropertyView* self) {
  kxGridLayout* grid = self->grid;
  for (kxInt32 i = 0; i < kxLayout_getCount(grid); ++i) kxOOP_release(kxLayout_removeElementAt(grid, i));
  // The grid's cell table is freed and its counts zeroed, so the next layout starts at row 0.
  kxm_free(grid->cells);
  grid->cells = nullptr;
  grid->rows = grid->columns = 0;
  kxArray_empty(self->containers);
  // The frame stays hidden until buildOrUpdate shows it again.
  kxWidget_setVisible(self->contentsFrame, false);
  kxBaseScrollable_updateContent(self->scrollArea);
}

void kxPropertyView::updateInfo(kxPropertyView* self, kxInt32 count, bool sameClass) {
  // No rows or no common class gives the information image and "No object selected", whatever
  // count says.
  if (kxContainer_getSize(self->containers) == 0 || !self->commonClass) {
    showImage(self->classButton, informationImage(self));
    kxLabel_setText(self->infoLabel, kxString_newString(kxi18n_translate("No object selected")));
    return;
  }
  const char* name = self->commonClass->name;
  showImage(self->classButton, sameClass ? classImage(self, name) : informationImage(self));
  const char* kind = kxi18n_translate(count == 1 ? "object" : "objects");
  const char* type = sameClass ? kxOOP_getClassAlias(name) : kxi18n_translate("Multiple selection");
  char text[1024];
  // E.g. three objects of one class: "Property of 3 objects of type: " and the class alias; mixed
  // classes show the information image and "Multiple selection". Text past 1023 bytes is cut.
  std::snprintf(text, sizeof text, kxi18n_translate("Property of %d %s of type: %s"), count, kind, type ? type : "");
  kxLabel_setText(self->infoLabel, kxString_newString(text));
}

void kxPropertyView::updateSelectionFilterMenu(kxPropertyView* self) {
  // The old menu is removed first, so fewer than two class names leaves the button without one.
  kxToolButton_setMenu(self->classButton, nullptr);
  if (kxContainer_getSize(self->classNames) < 2) return;
  kxMenu* menu = kxMenu_ctor(nullptr, true);
  if (!menu) return;
  // "All" carries an empty filter, which admittedClasses reads as no filter.
  kxMenu_addItem(menu, filterAction(kxi18n_translate("All"), informationImage(self), ""));
  kxMenu_addSeparator(menu);
  kxIterator_forEachElement<kxSetIterator>(self->classNames, [&](void* key) {
    const char* name = kxString_get(static_cast<kxString*>(key));
    kxMenu_addItem(menu, filterAction(kxOOP_getClassAlias(name), classImage(self, name), name));
  });
  KX_CONNECT(menu, "actionActivated", self, slotSelectionFilterActivated);
  kxToolButton_setMenu(self->classButton, menu);
}

void kxPropertyView::slotSelectionFilterActivated(kxPropertyView* self, kxAction* action) {
  kxString* filter = nullptr;
  // Actions without the filter property are ignored.
  if (!action || !kxObject_getProperty(action, kFilterProperty, "kxString", &filter) || !filter) return;
  kxString_set(self->classFilter, kxString_get(filter));
  // Rebuilds with the chosen class as the only admitted one.
  kxPropertyView_buildOrUpdate(self, false);
}

namespace {

constexpr kxByteColor kConflictRed{255, 0, 0, 255};

// The information naming a property: the single object's own, else the one of the class.
kxPropertyInfo* infoOf(kxProperty* property, kxClassRecord* record, kxObject* single) {
  const char* name = kxString_get(kxProperty_getName(property));
  // A single object's dynamic properties carry their information on the object itself.
  if (single) return kxObject_getObjectPropertyInfo(single, name);
  return record ? kxObject_getPropertyInfo(record->name, name) : nullptr;
}

// A missing information and a null one are treated alike throughout.
bool isNullInfo(kxPropertyInfo* info) { return !info || kxPropertyInfo_isNull(info); }

// The container of the category, or null; owned by the array.
kxPropertyViewItemContainer* containerOf(kxPropertyViewItemContainerArray* containers, kxString* category) {
  for (kxInt32 c = 0; c < kxContainer_getSize(containers); ++c) {
    auto* container = static_cast<kxPropertyViewItemContainer*>(kxArray_getAt(containers, c));
    // Categories are matched by value, so containers appear in the order of each category's first
    // property.
    if (container && kxBaseClass_isEqual(container->category, category)) return container;
  }
  return nullptr;
}

// Files the grid item into its category's container, made when the category is new.
void fileItem(kxPropertyView* view, kxPropertyViewGridItem* item) {
  kxProperty* property = item->property;
  // The row follows later changes of its property.
  KX_CONNECT(property, "sigChanged", item, slotPropertyChanged);
  if (kxPropertyViewItemContainer* found = containerOf(view->containers, property->category)) {
    kxPropertyViewItemContainer_addItem(found, item);
    return;
  }
  kxPropertyViewItemContainer* made = kxPropertyViewItemContainer_ctor(nullptr, true);
  // Without a container the item is released and no row is made.
  if (!made) return kxOOP_release(item);
  kxString_set(made->category, kxString_get(property->category));
  // The title comes from the first item of a new category; later items leave it as it is.
  if (!isNullInfo(item->info)) kxString_set(made->title, kxString_get(kxPropertyInfo_getCatAlias(item->info)));
  kxPropertyViewItemContainer_addItem(made, item);
  kxArray_pushBack(view->containers, made);
  kxOOP_release(made);
}

kxPropertyViewItemCallBackData callBackData(kxPropertyViewItem* editor, kxClassRecord* common, kxProperty* property,
                                            kxPropertyInfo* info) {
  return {editor, common, property, info, editor->targets};
}

// Makes the label of a new row and places the row in grid row n.
void placeRow(kxPropertyView* self, kxPropertyViewItemContainer* container, kxPropertyViewGridItem* item, kxInt32 n) {
  kxLabel* label = kxLabel_ctor(nullptr, true);
  item->label = label;
  if (!label) return;
  kxWidget_setSizeFlags(label, 1, 1);
  kxString* alias = isNullInfo(item->info) ? kxProperty_getName(item->property) : kxPropertyInfo_getAlias(item->info);
  // The alias inside the "@b;" and ";b@" markup, then two written-out line breaks, then the short
  // description when there is information.
  std::string tip = std::string("@b;") + kxString_get(alias) + ";b@\\n\\n";
  if (!isNullInfo(item->info)) tip += kxString_get(kxPropertyInfo_getShortDesc(item->info));
  kxLabel_setText(label, alias);
  kxWidget_setToolTip(label, tip.c_str());
  kxWidget_setToolTip(item->editor, tip.c_str());
  // Label in column 0, editor in column 1 of the same grid row.
  kxGridLayout_addCellWidget(self->grid, label, n, 0, 0, 0);
  kxGridLayout_addCellWidget(self->grid, item->editor, n, 1, 0, 0);
  // The group holds its rows' widgets so that expanding and collapsing can reach them.
  if (container->group) {
    kxArray_pushBack(container->group->rows, label);
    kxArray_pushBack(container->group->rows, item->editor);
  }
}

// The label red while the targets disagree, else in its parent's colours.
void markConflict(kxPropertyViewGridItem* item) {
  if (!item->label) return;
  // A null palette lets the label take its parent's colours again.
  if (!kxPropertyViewItem_getConflict(item->editor)) return kxWidget_setPalette(item->label, nullptr);
  kxPalette* red = paletteWithText(&kConflictRed);
  kxWidget_setPalette(item->label, red);
  kxOOP_release(red);
}

// The callbacks' state hook, then the row's visible and enabled flags from its information.
void applyState(kxPropertyView* self, kxPropertyViewGridItem* item) {
  kxPropertyInfo* info = item->info;
  forEachCallBack(item->property, [&](kxPropertyViewItemCallBack* callback) {
    kxPropertyViewItemCallBackData data = callBackData(item->editor, self->commonClass, item->property, info);
    // Callbacks run only for rows with information.
    if (!isNullInfo(info)) kxPropertyViewItemCallBack_handleState(callback, &data);
  });
  // A row without information is visible and enabled; visibility is stored as the "_kxpropvisible"
  // property on label and editor.
  bool visible = !info || kxPropertyInfo_getVisible(info);
  if (item->label) setBoolProperty(item->label, "_kxpropvisible", visible);
  setBoolProperty(item->editor, "_kxpropvisible", visible);
  kxWidget_setEnabled(item->editor, !info || kxPropertyInfo_getEnabled(info));
}

// A group header for the container in grid row n.
void placeGroup(kxPropertyView* self, kxPropertyViewItemContainer* container, kxInt32 n) {
  kxPropertyViewItemGroup* group = kxPropertyViewItemGroup_ctor(nullptr, true);
  if (!group) return;
  KX_CONNECT(group, "sigExpandedChanged", self, slotGroupExpandedChanged);
  kxString_set(group->category, kxString_get(container->category));
  kxString_set(group->title, kxString_get(container->title));
  // A column span of 2 reaches over the label and the editor column.
  kxGridLayout_addCellWidget(self->grid, group, n, 0, 0, 2);
  container->group = group;
}

// Counts, per row, the targets whose value differs from the first target's.
void countConflicts(kxPropertyView* self) {
  // Each editor is given the current targets, then compared target by target with the first, the
  // first included. E.g. targets A, B, C where only B differs from A: conflicts 1, so the row is
  // marked.
  kxInt32 count = kxPropertyViewItem_targetCount(self->targets);
  kxObject* first = kxPropertyViewItem_targetAt(self->targets, 0);
  forEachItem(self->containers, [&](kxPropertyViewItemContainer*, kxPropertyViewGridItem* item) {
    kxPropertyViewItem_setTargets(item->editor, self->targets);
    item->conflicts = 0;
    for (kxInt32 j = 0; j < count; ++j) {
      if (kxPropertyViewItem_compareProperty(item->editor, first, j)) ++item->conflicts;
    }
  });
}

// Lays out or refreshes the rows (see buildOrUpdate).
void handleRows(kxPropertyView* self, bool rebuilt, bool refresh) {
  // n counts grid rows: with rebuilt, a header per container, then one row per item slot, empty
  // slots included. E.g. containers of 2 and 3 items: headers at 0 and 3, items at 1, 2 and 4 to
  // 6.
  kxInt32 n = 0;
  for (kxInt32 c = 0; c < kxContainer_getSize(self->containers); ++c) {
    auto* container = static_cast<kxPropertyViewItemContainer*>(kxArray_getAt(self->containers, c));
    if (rebuilt) placeGroup(self, container, n++);
    for (kxInt32 i = 0; i < kxPropertyViewItemContainer_count(container); ++i, ++n) {
      kxPropertyViewGridItem* item = kxPropertyViewItemContainer_getItem(container, i);
      if (!item) continue;
      kxPropertyViewItem* editor = item->editor;
      // The conflict flag is renewed on every pass, rebuilt or not.
      kxPropertyViewItem_setConflict(editor, item->conflicts > 0);
      if (rebuilt) placeRow(self, container, item, n);
      markConflict(item);
      // Kept rows reload their value from the property while blocked; every editor is unblocked
      // after its state is applied.
      if (!rebuilt && refresh) {
        kxPropertyViewItem_setBlocked(editor, true);
        kxPropertyViewItem_forceUpdateFromProperty(editor);
      }
      if (rebuilt || refresh) applyState(self, item);
      kxPropertyViewItem_setBlocked(editor, false);
    }
  }
}

// The selected objects of the admitted classes, in selection order (a new array, the caller's).
kxReferenceArray* selectedObjects(kxPropertyView* self) {
  kxReferenceArray* selected = kxReferenceArray_ctor(nullptr, true);
  kxStringSet* admitted = kxStringSet_ctor(nullptr, true);
  kxBaseModel* model = kxBaseView_getViewModel(self);
  if (selected && admitted && model) {
    admittedClasses(self, admitted);
    // Only objects whose class name is in admitted are returned.
    kxBaseModel_getSelectionList(model, selected, admitted);
  }
  kxOOP_release(admitted);
  return selected;
}

// Makes the rows of the common class's chain, root first, then of a single target's dynamic
// properties.
void buildRows(kxPropertyView* self) {
  kxBaseModel* model = kxBaseView_getViewModel(self);
  kxClassList* chain = kxClassList_ctor(nullptr, true);
  kxPropertyPtrArray* properties = kxPropertyPtrArray_ctor(nullptr, true);
  if (!chain || !properties) {
    kxOOP_release(chain);
    return kxOOP_release(properties);
  }
  // Walking up with pushFront puts the root side first; the class without a parent is never added,
  // and only object classes are. E.g. C under B under a parentless A: rows of B, then of C.
  for (kxClassRecord* r = self->commonClass; r && r->parent; r = r->parent) {
    if (kxObject_isObjectClass(r)) kxList_pushFront(chain, r);
  }
  for (kxListItem* link = chain->first; link; link = link->next) {
    auto* record = static_cast<kxClassRecord*>(link->data);
    kxArray_empty(properties);
    kxObject_getStaticProperties(record, properties);
    kxPropertyView_fillProperties(self, model, self->commonClass, record, properties, nullptr);
  }
  // Dynamic properties only for a single target, filled without class records.
  if (kxPropertyViewItem_targetCount(self->targets) == 1) {
    kxObject* single = kxPropertyViewItem_targetAt(self->targets, 0);
    kxArray_empty(properties);
    kxObject_getDynamicProperties(single, properties);
    kxPropertyView_fillProperties(self, model, nullptr, nullptr, properties, single);
  }
  kxOOP_release(chain);
  kxOOP_release(properties);
}

}  // namespace

kxInt32 kxPropertyView_fillProperties(kxPropertyView* view, kxBaseModel* model, kxClassRecord* commonClass,
                                      kxClassRecord* chainClass, kxBaseClass* list, kxObject* singleObject) {
  // Returns the list's size, however many rows are made; without a view, or with neither class nor
  // object, it makes none.
  auto* properties = kxOOP_cast<kxPropertyPtrArray>(list);
  kxInt32 count = properties ? kxContainer_getSize(properties) : 0;
  if (!view || (!commonClass && !singleObject)) return count;
  for (kxInt32 i = 0; i < count; ++i) {
    auto* property = static_cast<kxProperty*>(kxArray_getAt(properties, i));
    kxPropertyInfo* info = property ? infoOf(property, commonClass, singleObject) : nullptr;
    // Properties with information marked hidden get no row.
    if (!property || (!isNullInfo(info) && !kxPropertyInfo_getVisible(info))) continue;
    auto* editor = kxOOP_cast<kxPropertyViewItem>(
        kxPropertyViewItemsManager_newItem(kxProperty_getType(property), "kxPropertyViewItem"));
    if (!editor) continue;
    // Blocked while the editor is wired to view, model, property and targets, and while the
    // callbacks initialise it.
    kxPropertyViewItem_setBlocked(editor, true);
    kxPropertyViewItem_setView(editor, view);
    kxPropertyViewItem_setViewModel(editor, model);
    kxPropertyViewItem_setItemProperty(editor, property, view->targets);
    forEachCallBack(property, [&](kxPropertyViewItemCallBack* callback) {
      if (isNullInfo(info)) return;
      kxPropertyViewItemCallBackData data = callBackData(editor, commonClass, property, info);
      kxPropertyViewItemCallBack_initWidget(callback, &data);
      // initWidget, then postInit, for each registered callback in turn.
      kxPropertyViewItemCallBack_postInit(callback, &data);
    });
    kxPropertyViewGridItem* item = kxPropertyViewGridItem_ctor(nullptr, true);
    if (!item) {
      kxOOP_release(editor);
      continue;
    }
    item->view = view;
    item->property = property;
    item->editor = editor;
    // Visibility and callbacks above use the common class's information; the stored information is
    // the chain class's.
    item->info = infoOf(property, chainClass, singleObject);
    fileItem(view, item);
    kxPropertyViewItem_setBlocked(editor, false);
  }
  return count;
}

void kxPropertyView::buildOrUpdate(kxPropertyView* self, bool update) {
  // The previous count and first target are kept before targets is emptied, to decide a refresh.
  kxInt32 previousCount = kxPropertyViewItem_targetCount(self->targets);
  kxObject* previousFirst = kxPropertyViewItem_targetAt(self->targets, 0);
  kxReferenceArray* selected = selectedObjects(self);
  kxArray_empty(self->targets);
  kxInt32 found = selected ? kxContainer_getSize(selected) : 0;
  // An empty selection clears rows, common class and class names.
  if (found == 0) {
    kxPropertyView_removeAll(self);
    self->commonClass = nullptr;
    kxSet_empty(self->classNames);
    kxPropertyView_updateInfo(self, 0, true);
    return kxOOP_release(selected);
  }
  kxStringSet* names = kxStringSet_ctor(nullptr, true);
  kxClassRecord* first = nullptr;
  kxClassRecord* common = nullptr;
  bool sameClass = true;
  kxBaseView_forNodes(selected, [&](kxModelNode* node) {
    kxClassRecord* record = kxOOP_getClass(node);
    // The first object fixes first and starts common; each object of another class narrows common
    // through commonBase and clears sameClass.
    if (!first) first = common = record;
    if (names) kxSet_push(names, kxString_newString(record->name));
    if (std::strcmp(record->name, first->name) != 0) {
      sameClass = false;
      common = commonBase(common, record);
    }
    kxArray_pushBack(self->targets, static_cast<kxTree*>(node));
  });
  // Rows are rebuilt only when the common class changes; the same common class over other objects
  // keeps the rows and refreshes them when update is set or the count or first target differs.
  bool rebuilt = common != self->commonClass;
  bool refresh = false;
  if (!rebuilt) {
    refresh = update || previousCount != kxPropertyViewItem_targetCount(self->targets) ||
              previousFirst != kxPropertyViewItem_targetAt(self->targets, 0);
  } else {
    self->commonClass = common;
    // classNames is replaced only on a rebuild.
    kxSet_empty(self->classNames);
    if (names) kxIterator_forEachElement<kxSetIterator>(names, [&](void* key) { kxSet_push(self->classNames, key); });
    kxPropertyView_removeAll(self);
    buildRows(self);
  }
  // Conflicts are counted on every call, before handleRows reads them.
  countConflicts(self);
  handleRows(self, rebuilt, refresh);
  // Shown again after removeAll hid it.
  kxWidget_setVisible(self->contentsFrame, true);
  kxBaseScrollable_updateContent(self->scrollArea);
  kxPropertyView_updateInfo(self, found, sameClass);
  kxOOP_release(names);
  kxOOP_release(selected);
}
