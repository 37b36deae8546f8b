/*
 * Shows a page with one checkable button that starts checked only when a package exists and its
 * createDesktopIcon flag is set. localeChanged runs the base's version first and then replaces the
 * base's product title with its own.
 */
#include "kxPkgDesktopIconPage.h"

#include "kxPkgFormat.h"
#include "kxPushButton.h"

KX_DEFINE_CLASS(kxPkgDesktopIconPage)

bool kxPkgDesktopIconPage::create(kxPkgDesktopIconPage* self) {
  if (!kxFields_create(self)) return false;
  self->iconCheckBox = kxPushButton_ctor(nullptr, true);
  if (!self->iconCheckBox) return false;
  kxBaseButton_setCheckable(self->iconCheckBox, true);
  kxPkgFormat* package = kxPkgBasePage_package();
  kxBaseButton_setChecked(self->iconCheckBox, package && package->createDesktopIcon);
  kxWidget_setSizeFlagH(self->iconCheckBox, kxSizeFlag_Fixed);
  kxPkgBasePage_addWidget(self, self->iconCheckBox);
  // This runs the page's own localeChanged, which the base's create does not call.
  kxPkgDesktopIconPage::localeChanged(self);
  return true;
}

void kxPkgDesktopIconPage::destroy(kxPkgDesktopIconPage* self) { kxSuper<kxPkgDesktopIconPage>()->destroy(self); }

void kxPkgDesktopIconPage::localeChanged(kxPkgDesktopIconPage* self) {
  kxSuper<kxPkgDesktopIconPage>()->localeChanged(self);
  kxPkgBasePage_setTitle(self, kxPkgBasePage_tr("Desktop icon choice"));
  if (self->iconCheckBox) kxBaseButton_setText(self->iconCheckBox, kxPkgBasePage_tr("Create a desktop icon"));
}
