// kxPkgThemeDecoratorPage: the wizard's appearance page, there only when the package names a
// colour scheme or a decorator other than "Default". It offers the colour schemes (called
// themes here) and the registered decorators, each row only when the package's field is not
// "Default"; a choice is applied to the whole window at once, and is what the installed
// application's settings file records.
#pragma once

#include "kxPkgBasePage.h"

struct kxComboBox;
struct kxLabel;

#define kxPkgThemeDecoratorPage_METHODS(X, C)                                                    \
  X(C, OVERRIDE, create)                                                                         \
  X(C, OVERRIDE, destroy)                                                                        \
  X(C, OVERRIDE, localeChanged)                                                                  \
  /* Makes the scheme at index the application's palette; nothing for an index with none. */    \
  X(C, NEW, void, slotSchemeCurrentIndexChanged, kxInt32 index)                                   \
  /* Makes a new decorator of the class registered at index the application's; nothing for none.*/ \
  X(C, NEW, void, slotDecoratorCurrentIndexChanged, kxInt32 index)

#define kxPkgThemeDecoratorPage_FIELDS(X, C) \
  X(C, CHILD, kxLabel, appearanceLabel)      \
  X(C, CHILD, kxLabel, schemeLabel)          \
  X(C, CHILD, kxComboBox, schemeCombo)       \
  X(C, CHILD, kxLabel, decoratorLabel)       \
  X(C, CHILD, kxComboBox, decoratorCombo)
struct kxPkgThemeDecoratorPage : kxPkgBasePage {
  KX_MEMBERS(kxPkgThemeDecoratorPage, kxPkgBasePage)
  KX_FIELDS(kxPkgThemeDecoratorPage)
};
KX_CLASS(kxPkgThemeDecoratorPage)
