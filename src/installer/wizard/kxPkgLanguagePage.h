// kxPkgLanguagePage: the wizard's first page. It lists the languages the installer has
// translations for (English first), switches the whole window to the chosen one at once, and on
// Next checks that an existing installation the package builds on is there; when it is not, the
// installer ends after telling so.
#pragma once

#include "kxPkgBasePage.h"

struct kxLabel;
struct kxListWidget;
struct kxStringArray;

#define kxPkgLanguagePage_METHODS(X, C)                                                          \
  X(C, OVERRIDE, create)                                                                         \
  X(C, OVERRIDE, localeChanged)                                                                  \
  /* The frame's initView, then the selected language applied again. */                          \
  X(C, OVERRIDE, initView)                                                                       \
  /* Goes on only when the installation can: else the fatal error, then the end (status 1). */    \
  X(C, OVERRIDE, slotNext)                                                                       \
  /* Applies the selected language to the application; nothing while none is selected. */        \
  X(C, NEW, void, slotLocaleSelectionChanged)

#define kxPkgLanguagePage_FIELDS(X, C)                               \
  /* "<language name>:<locale code>" per language, in list order. */ \
  X(C, OWN, kxStringArray, locales)                                  \
  X(C, CHILD, kxLabel, languageLabel)                                \
  /* Null when there are no locales. */                              \
  X(C, CHILD, kxListWidget, localeList)
struct kxPkgLanguagePage : kxPkgBasePage {
  KX_MEMBERS(kxPkgLanguagePage, kxPkgBasePage)
  KX_FIELDS(kxPkgLanguagePage)
};
KX_CLASS(kxPkgLanguagePage)

// Switches the translations to the locale code and relabels the window of the GUI manager: the
// window first, then every widget below it. False, nothing changed, for a refused code.
bool kxPkgLanguagePage_applyLocale(const char* code);
