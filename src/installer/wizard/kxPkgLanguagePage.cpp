#include "kxPkgLanguagePage.h"

#include "kxApplication.h"
#include "kxGuiManager.h"
#include "kxLabel.h"
#include "kxMessageBox.h"
#include "kxPkgChoiceList.h"
#include "kxPkgInstaller.h"
#include "kxPkgWizard.h"
#include "kxString.h"
#include "kxStringArray.h"
#include "kxi18n.h"

KX_DEFINE_CLASS(kxPkgLanguagePage)

namespace {

void onSelectionChanged(kxPkgLanguagePage* page) { kxPkgLanguagePage_slotLocaleSelectionChanged(page); }

// The pieces of a "<name>:<code>" entry; one piece when either is empty.
kxInt32 splitEntry(kxString* entry, kxStringArray* pieces) {
  kxString_charSplit(entry, ':', pieces);
  return kxContainer_getSize(pieces);
}

void fillList(kxPkgLanguagePage* self) {
  kxStringArray* pieces = kxStringArray_ctor(nullptr, true);
  if (!pieces) return;
  for (kxInt32 i = 0; i < kxContainer_getSize(self->locales); ++i) {
    kxArray_empty(pieces);
    splitEntry(static_cast<kxString*>(kxArray_getAt(self->locales, i)), pieces);
    auto* name = static_cast<kxString*>(kxArray_getAt(pieces, 0));
    kxPkgChoiceList_addElement(self->localeList, name ? kxString_get(name) : "");
  }
  kxOOP_release(pieces);
}

}  // namespace

bool kxPkgLanguagePage::create(kxPkgLanguagePage* self) {
  self->locales = nullptr;
  self->languageLabel = nullptr;
  self->localeList = nullptr;
  if (!kxSuper<kxPkgLanguagePage>()->create(self)) return false;
  self->locales = kxStringArray_ctor(nullptr, true);
  self->languageLabel = kxLabel_ctor(nullptr, true);
  if (!self->locales || !self->languageLabel) return false;
  kxWidget_setSizeFlagH(self->languageLabel, kxSizeFlag_Fixed);
  kxPkgBasePage_addWidget(self, self->languageLabel);
  kxi18n_getAvailableLocales(self->locales);
  if (kxContainer_getSize(self->locales) > 0 && (self->localeList = kxPkgChoiceList_ctor(nullptr, true))) {
    kxPkgBasePage_addWidget(self, self->localeList);
    fillList(self);
    kxPkgChoiceList_setCurrentIndex(self->localeList, 0);
    kxSigSlot_connect(self->localeList, "selectionChanged", self, "slotLocaleSelectionChanged", &onSelectionChanged);
  }
  kxPkgLanguagePage::localeChanged(self);
  return true;
}

void kxPkgLanguagePage::destroy(kxPkgLanguagePage* self) {
  kxOOP_release(self->locales);
  self->locales = nullptr;
  kxSuper<kxPkgLanguagePage>()->destroy(self);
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
  const kxInt32 index = kxPkgChoiceList_getCurrentIndex(self->localeList);
  auto* entry = index >= 0 ? static_cast<kxString*>(kxArray_getAt(self->locales, index)) : nullptr;
  kxStringArray* pieces = entry ? kxStringArray_ctor(nullptr, true) : nullptr;
  if (!pieces) return;
  if (splitEntry(entry, pieces) >= 2) {
    kxPkgLanguagePage_applyLocale(kxString_get(static_cast<kxString*>(kxArray_getAt(pieces, 1))));
  }
  kxOOP_release(pieces);
}

bool kxPkgLanguagePage_applyLocale(const char* code) {
  if (!code || !kxApplication_setLocale(kxString_newString(code))) return false;
  kxGuiManager* manager = kxGuiManager_getInstance();
  kxPkgWizard_relabel(manager ? kxGuiManager_getMainWidget(manager) : nullptr);
  return true;
}
