// kxPkgInstallPage: the wizard's last page. It shows what will be installed where; Next starts
// the installer thread and turns the page into a progress display that takes over one
// published file per frame, so the worker never runs ahead of what the window shows. At the
// end it shows the result (after an error box when the installation failed) and Next becomes
// Close, which ends the installer: status 0 after success, 1 after a failure. Cancel during the
// installation holds the worker at its next file while the question is open; Yes stops and
// joins it before the installer ends.
#pragma once

#include "kxPkgBasePage.h"

struct kxLabel;
struct kxProgressBar;
struct kxTextWidget;

#define kxPkgInstallPage_METHODS(X, C)                                                           \
  X(C, OVERRIDE, create)                                                                         \
  X(C, OVERRIDE_AS, kxBaseClass*, clone, kxPkgInstallPage* destination)                          \
  X(C, OVERRIDE, destroy)                                                                        \
  X(C, OVERRIDE, localeChanged)                                                                  \
  /* The frame's initView, the summary, and Next shown (this page has none after it). */         \
  X(C, OVERRIDE, initView)                                                                       \
  /* Starts the installation; once it has ended, Close: the installer ends. */                   \
  X(C, OVERRIDE, slotNext)                                                                       \
  /* The frame's question, with the worker held while it is open. */                             \
  X(C, OVERRIDE, slotCancel)                                                                     \
  /* Once per frame: takes over the published file, or shows the end of the installation. */     \
  X(C, NEW, void, slotIdle)                                                                      \
  /* The title and the summary in the current language. */                                      \
  X(C, NEW, void, updateInfo)

#define kxPkgInstallPage_FIELDS(X, C)    \
  X(C, CHILD, kxLabel, statusLabel)      \
  X(C, CHILD, kxTextWidget, summaryText) \
  X(C, CHILD, kxProgressBar, progressBar)
struct kxPkgInstallPage : kxPkgBasePage {
  KX_MEMBERS(kxPkgInstallPage, kxPkgBasePage)
  KX_FIELDS(kxPkgInstallPage)
  bool installFinished;
  bool cancelQuestionOpen;
  // True from Next until the end of the installation has been taken over.
  bool handingOver;
};
KX_CLASS(kxPkgInstallPage)

// The summary shown before the installation, in the rich-text markup; a temporary string.
kxString* kxPkgInstallPage_summary();
