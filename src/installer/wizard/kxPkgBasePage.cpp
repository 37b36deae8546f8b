/*
 * Builds the frame every wizard page shares and the helpers the pages use for texts and the
 * package. create makes the layout tree through buildFrame, then sets the title and button texts
 * through the base's localeChanged. initView sets Back and Next again each time the page is set
 * up, and shows each only when the view manager has a page that way. The slots move through the
 * same manager, or ask before leaving. The free functions reach the package through the
 * installer's instance, and fill the translated formats through kxPkgText_format, which keeps the
 * English key when a translation asks for other conversions.
 */
#include "kxPkgBasePage.h"

#include "kxGroupBox.h"
#include "kxHBoxLayout.h"
#include "kxLc.h"
#include "kxMessageBox.h"
#include "kxPkgFormat.h"
#include "kxPkgInstaller.h"
#include "kxPkgText.h"
#include "kxPkgWizard.h"
#include "kxPushButton.h"
#include "kxString.h"
#include "kxVBoxLayout.h"
#include "kxViewContainerManager.h"
#include "kxi18n.h"

KX_DEFINE_CLASS(kxPkgBasePage)

namespace {

constexpr kxInt32 kMargin = 10;

kxVBoxLayout* columnWithMargin(kxInt32 margin) {
  kxVBoxLayout* layout = kxVBoxLayout_ctor(nullptr, true);
  if (layout) kxLayout_setMargin(layout, margin);
  return layout;
}

kxPushButton* makeButton() {
  kxPushButton* button = kxPushButton_ctor(nullptr, true);
  if (button) kxWidget_setSizeFlagH(button, kxSizeFlag_Fixed);
  return button;
}

// All nine objects are made before anything is joined. If any of them is missing, every one of
// them, including those already stored in the page's fields, goes to kxOOP_release and the page
// fails, so no half-built frame is ever connected.
bool buildFrame(kxPkgBasePage* self) {
  kxVBoxLayout* page = columnWithMargin(0);
  kxVBoxLayout* column = columnWithMargin(kMargin);
  kxVBoxLayout* boxLayout = columnWithMargin(kMargin);
  kxHBoxLayout* row = kxHBoxLayout_ctor(nullptr, true);
  self->contentLayout = columnWithMargin(kMargin);
  self->groupBox = kxGroupBox_ctor(nullptr, true);
  self->backButton = makeButton();
  self->nextButton = makeButton();
  self->cancelButton = makeButton();
  if (!page || !column || !boxLayout || !row || !self->contentLayout || !self->groupBox || !self->backButton ||
      !self->nextButton || !self->cancelButton) {
    for (kxBaseClass* made : std::initializer_list<kxBaseClass*>{page, column, boxLayout, row, self->contentLayout,
                                                                 self->groupBox, self->backButton, self->nextButton,
                                                                 self->cancelButton}) {
      kxOOP_release(made);
    }
    return false;
  }
  // The slots are the page's class's, so overrides run.
  KX_CONNECT(self->backButton, "click", self, slotPrev);
  KX_CONNECT(self->nextButton, "click", self, slotNext);
  KX_CONNECT(self->cancelButton, "click", self, slotCancel);
  // The page's layout (margin 0) holds the column (margin 10). The column holds the group box and,
  // under it, the button row. The group box's own layout holds contentLayout, where addWidget puts
  // each page's widgets.
  kxWidget_setLayout(self, page);
  kxLayout_addElement(page, column);
  kxWidget_setLayout(self->groupBox, boxLayout);
  kxLayout_addElement(boxLayout, self->contentLayout);
  kxLayout_addWidget(column, self->groupBox);
  kxLayout_setMargin(row, 0);
  kxLayout_addWidget(row, self->backButton);
  // The stretch keeps Back at the left and pushes Next, a 10-pixel gap and Cancel to the right.
  kxBoxLayout_insertStretch(row, -1, -1);
  kxLayout_addWidget(row, self->nextButton);
  kxBoxLayout_insertSpacing(row, kMargin, -1);
  kxLayout_addWidget(row, self->cancelButton);
  kxLayout_addElement(column, row);
  // Back and Next stay hidden until initView knows whether the stack has a page before or after
  // this one.
  kxWidget_setVisible(self->backButton, false);
  kxWidget_setVisible(self->nextButton, false);
  return true;
}

// Each call translates again, so when localeChanged calls it after a language change the button
// picks up the new text.
void setButtonText(kxPushButton* button, const char* text) { kxBaseButton_setText(button, kxPkgBasePage_tr(text)); }

}  // namespace

bool kxPkgBasePage::create(kxPkgBasePage* self) {
  if (!kxFields_create(self) || !buildFrame(self)) return false;
  kxWidget_setMaximumSize(self, kxSize{500, 200});
  // The call is qualified with the class name, so it always runs the base's version, never an
  // override. Subclasses set their own texts in their own create.
  kxPkgBasePage::localeChanged(self);
  return true;
}

void kxPkgBasePage::destroy(kxPkgBasePage* self) { kxSuper<kxPkgBasePage>()->destroy(self); }

void kxPkgBasePage::initView(kxPkgBasePage* self) {
  kxSuper<kxPkgBasePage>()->initView(self);
  setButtonText(self->backButton, "Back");
  setButtonText(self->nextButton, "Next");
  kxViewContainerManager* manager = kxViewContainer_getViewManager(self);
  // With no view manager, both Back and Next stay hidden.
  kxWidget_setVisible(self->backButton, manager && kxViewContainerManager_getPreviousView(manager));
  kxWidget_setVisible(self->nextButton, manager && kxViewContainerManager_getNextView(manager));
}

void kxPkgBasePage::localeChanged(kxPkgBasePage* self) {
  // The format has two "%s": the product name, then the full version. A product "Foo" at version
  // "1.2.3" gives "Foo 1.2.3 installation" in English.
  kxPkgBasePage_setTitle(self, kxPkgBasePage_productVersionText("%s %s installation"));
  setButtonText(self->backButton, "Back");
  setButtonText(self->nextButton, "Next");
  setButtonText(self->cancelButton, "Cancel");
}

void kxPkgBasePage::viewLoad(kxPkgBasePage* self) {
  kxSuper<kxPkgBasePage>()->viewLoad(self);
  // The class record is the page's actual class, so each subclass logs its own name.
  kxLc_log("kxpkg: page shown: %s\n", self->classRecord->name);
}

void kxPkgBasePage::addWidget(kxPkgBasePage* self, kxWidget* widget) {
  if (widget) kxLayout_addWidget(self->contentLayout, widget);
}

void kxPkgBasePage::slotPrev(kxPkgBasePage* self) {
  if (kxViewContainerManager* manager = kxViewContainer_getViewManager(self)) {
    kxViewContainerManager_goToPrevView(manager, kxPkgBasePage_SlideFromLeft);
  }
}

void kxPkgBasePage::slotNext(kxPkgBasePage* self) {
  if (kxViewContainerManager* manager = kxViewContainer_getViewManager(self)) {
    kxViewContainerManager_goToNextView(manager, kxPkgBasePage_SlideFromRight);
  }
}

void kxPkgBasePage::slotCancel(kxPkgBasePage* self) {
  const kxInt32 answer =
      kxPkgBasePage_ask(kxMessageBoxKind_Warning, self, kxPkgBasePage_tr("Cancel installation"),
                        kxPkgBasePage_tr("Are you sure you want to cancel the installation?"),
                        kxMessageBoxButton_Yes | kxMessageBoxButton_No);
  // Only Yes leaves the installer; No, or a dismissed box (0), keeps the current page.
  if (answer == kxMessageBoxButton_Yes) kxPkgWizard_leave();
}

kxInt32 kxPkgBasePage_ask(kxInt32 kind, kxWidget* parent, kxString* title, kxString* text, kxInt32 buttons) {
  kxLc_log("kxpkg: asking: %s: %s\n", kxString_get(title), kxString_get(text));
  // Only kxMessageBoxKind_Critical gets a critical box; every other kind is shown as a warning.
  return kind == kxMessageBoxKind_Critical ? kxMessageBox_critical(parent, title, text, buttons)
                                           : kxMessageBox_warning(parent, title, text, buttons);
}

kxPkgFormat* kxPkgBasePage_package() { return kxPkgInstaller_getData(kxPkgInstaller_getInstance()); }

const char* kxPkgBasePage_productName() {
  kxPkgFormat* package = kxPkgBasePage_package();
  return package ? kxString_get(package->productName) : "";
}

void kxPkgBasePage_fullVersion(kxString* out) {
  // The text is cleared first, so without a package the caller gets an empty version rather than a
  // stale one.
  kxString_clear(out);
  if (kxPkgFormat* package = kxPkgBasePage_package()) kxPkgFormat_getFullVersion(package, out);
}

kxString* kxPkgBasePage_productText(const char* format) {
  // The format must ask for exactly one "%s", which gets the product name (empty without a
  // package).
  return kxString_newString(kxPkgText_format(format, kxPkgBasePage_productName()).c_str());
}

kxString* kxPkgBasePage_productVersionText(const char* format) {
  // The version starts as an empty string, and kxPkgBasePage_fullVersion fills it when a package
  // exists.
  kxString* version = kxString_newString("");
  kxPkgBasePage_fullVersion(version);
  return kxString_newString(kxPkgText_format(format, kxPkgBasePage_productName(), kxString_get(version)).c_str());
}

kxString* kxPkgBasePage_tr(const char* text) { return kxString_newString(kxi18n_translate(text)); }

void kxPkgBasePage_setTitle(kxPkgBasePage* page, kxString* title) {
  if (page && page->groupBox) kxGroupBox_setTitle(page->groupBox, title);
}
