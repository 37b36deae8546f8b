/*
 * Lists the languages on the first wizard page and applies each choice to the whole window. create
 * asks kxi18n for the available locales, lists the name part of each "<name>:<code>" entry and
 * selects the first. Selection changes and initView look up the selected index in locales and pass
 * its code part to kxPkgLanguagePage_applyLocale. Elements are added in locales order, so an
 * element's index is also its entry's index.
 */
#include "kxPkgLanguagePage.h"

#include "kxApplication.h"
#include "kxGuiApplication.h"
#include "kxGuiManager.h"
#include "kxLabel.h"
#include "kxListWidget.h"
#include "kxListWidgetElement.h"
#include "kxMessageBox.h"
#include "kxPkgInstaller.h"
#include "kxPtrList.h"
#include "kxPkgWizard.h"
#include "kxString.h"
#include "kxStringArray.h"
#include "kxi18n.h"

KX_DEFINE_CLASS(kxPkgLanguagePage)

namespace {

// The pieces of a "<name>:<code>" entry; one piece when either is empty.
kxInt32 splitEntry(kxString* entry, kxStringArray* pieces) {
  kxString_charSplit(entry, ':', pieces);
  return kxContainer_getSize(pieces);
}

void fillList(kxPkgLanguagePage* self) {
  kxStringArray* pieces = kxStringArray_ctor(nullptr, true);
  if (!pieces) return;
  for (kxInt32 i = 0; i < kxContainer_getSize(self->locales); ++i) {
    // pieces is reused for every entry, so it is emptied first. An entry with no name part still
    // gets an element, with no text.
    kxArray_empty(pieces);
    splitEntry(static_cast<kxString*>(kxArray_getAt(self->locales, i)), pieces);
    auto* name = static_cast<kxString*>(kxArray_getAt(pieces, 0));
    kxListWidgetElement* element = kxListWidgetElement_ctor(nullptr, true);
    // If an element cannot be made, the list stops early; the entries already shown keep indices
    // that match locales.
    if (!element) break;
    if (name) kxBaseElement_setText(element, name);
    kxListWidget_addElement(self->localeList, element);
  }
  kxOOP_release(pieces);
}

// Selects the first element alone; nothing when the list has none.
void selectFirst(kxListWidget* list) {
  kxPtrList* first = kxPtrList_ctor(nullptr, true);
  kxListWidgetElement* element = kxListWidget_getElementFromIndex(list, 0);
  // With no element at index 0 nothing is selected, and slotLocaleSelectionChanged then applies
  // nothing.
  if (first && element) {
    kxList_pushBack(first, element);
    kxListWidget_setSelectedElements(list, first);
  }
  kxOOP_release(first);
}

// The index of the first selected element, or -1 when none is.
kxInt32 selectedIndex(kxListWidget* list) {
  kxPtrList* selected = kxPtrList_ctor(nullptr, true);
  if (!selected) return -1;
  kxListWidget_getSelectedElements(list, selected);
  auto* first = kxContainer_getSize(selected) > 0 ? static_cast<kxListWidgetElement*>(kxList_getFront(selected))
                                                 : nullptr;
  kxOOP_release(selected);
  return first ? kxListWidget_getIndexFromElement(list, first) : -1;
}

}  // namespace

bool kxPkgLanguagePage::create(kxPkgLanguagePage* self) {
  if (!kxFields_create(self)) return false;
  self->languageLabel = kxLabel_ctor(nullptr, true);
  if (!self->languageLabel) return false;
  kxWidget_setSizeFlagH(self->languageLabel, kxSizeFlag_Fixed);
  kxPkgBasePage_addWidget(self, self->languageLabel);
  kxi18n_getAvailableLocales(self->locales);
  // The list is made only when there is at least one locale; otherwise localeList stays null and
  // every use of it checks for that.
  if (kxContainer_getSize(self->locales) > 0 && (self->localeList = kxListWidget_ctor(nullptr, true))) {
    kxPkgBasePage_addWidget(self, self->localeList);
    fillList(self);
    selectFirst(self->localeList);
    KX_CONNECT(self->localeList, "selectionChanged", self, slotLocaleSelectionChanged);
  }
  // Called directly to set the title and label the first time, since no locale change has happened
  // yet.
  kxPkgLanguagePage::localeChanged(self);
  return true;
}

void kxPkgLanguagePage::localeChanged(kxPkgLanguagePage* self) {
  kxSuper<kxPkgLanguagePage>()->localeChanged(self);
  kxPkgBasePage_setTitle(self, kxPkgBasePage_productText("Choose %s language"));
  if (self->languageLabel) kxLabel_setText(self->languageLabel, kxPkgBasePage_tr("Choose your language"));
}

void kxPkgLanguagePage::initView(kxPkgLanguagePage* self) {
  kxSuper<kxPkgLanguagePage>()->initView(self);
  kxPkgLanguagePage_slotLocaleSelectionChanged(self);
}

void kxPkgLanguagePage::slotNext(kxPkgLanguagePage* self) {
  if (kxPkgInstaller_checkExistingApp(kxPkgInstaller_getInstance())) {
    kxSuper<kxPkgLanguagePage>()->slotNext(self);
    return;
  }
  kxPkgBasePage_ask(kxMessageBoxKind_Critical, nullptr, kxPkgBasePage_tr("Fatal error"),
                    kxPkgBasePage_tr("Setup cannot continue"), kxMessageBoxButton_Ok);
  // Nothing was installed: the installer did not do its job.
  kxPkgWizard_exit(1);
}

void kxPkgLanguagePage::slotLocaleSelectionChanged(kxPkgLanguagePage* self) {
  // Without a list or a selection the index is -1, and no entry is looked up.
  const kxInt32 index = self->localeList ? selectedIndex(self->localeList) : -1;
  auto* entry = index >= 0 ? static_cast<kxString*>(kxArray_getAt(self->locales, index)) : nullptr;
  kxStringArray* pieces = entry ? kxStringArray_ctor(nullptr, true) : nullptr;
  if (!pieces) return;
  // A code is applied only when the entry splits into at least two pieces. E.g. "Deutsch:de" gives
  // "Deutsch" and "de", and "de" is applied. An entry without a code part applies nothing.
  if (splitEntry(entry, pieces) >= 2) {
    kxPkgLanguagePage_applyLocale(kxString_get(static_cast<kxString*>(kxArray_getAt(pieces, 1))));
  }
  kxOOP_release(pieces);
}

bool kxPkgLanguagePage_applyLocale(const char* code) {
  // A null code never reaches kxApplication_setLocale.
  if (!code || !kxApplication_setLocale(kxString_newString(code))) return false;
  kxGuiManager* manager = kxGuiManager_getInstance();
  // Without a GUI manager, null is passed on as the top widget.
  kxGuiApplication_propagateLocaleChanged(manager ? kxGuiManager_getMainWidget(manager) : nullptr);
  return true;
}
