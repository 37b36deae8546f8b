// kxPkgDesktopIconPage: a wizard page offering "Create a desktop icon", checked as the package's
// createDesktopIcon flag says. The choice is not passed on: the flag keeps its value. The page
// is registered with the other pages; the wizard builds no page list that holds it.
#pragma once

#include "kxPkgBasePage.h"

struct kxBaseButton;

#define kxPkgDesktopIconPage_METHODS(X, C) \
  X(C, OVERRIDE, create)                   \
  X(C, OVERRIDE, destroy)                  \
  X(C, OVERRIDE, localeChanged)

struct kxPkgDesktopIconPage : kxPkgBasePage {
  KX_MEMBERS(kxPkgDesktopIconPage, kxPkgBasePage)
  // A toggle button; owned by the page's widget tree.
  kxBaseButton* iconCheckBox;
};
KX_CLASS(kxPkgDesktopIconPage)
