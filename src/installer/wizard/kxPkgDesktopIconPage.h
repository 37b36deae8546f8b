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

// A toggle button.
#define kxPkgDesktopIconPage_FIELDS(X, C) X(C, CHILD, kxBaseButton, iconCheckBox)
struct kxPkgDesktopIconPage : kxPkgBasePage {
  KX_MEMBERS(kxPkgDesktopIconPage, kxPkgBasePage)
  KX_FIELDS(kxPkgDesktopIconPage)
};
KX_CLASS(kxPkgDesktopIconPage)
