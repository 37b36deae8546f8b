/*
 * Takes the last wizard page from the summary to a finished installation. create builds a status
 * label, the summary text and a progress bar, and connects the GUI manager's sigIdle to slotIdle.
 * slotNext hides the summary, sizes the bar to the package's file count and starts the installer
 * thread. From then on slotIdle runs each frame. It shows the file the worker has published, or,
 * once the installer reports a message or is done, shows the end. The flags handingOver,
 * cancelQuestionOpen and installFinished decide which of these steps a call takes.
 */
#include "kxPkgInstallPage.h"

#include <string>

#include "kxBaseDecorator.h"
#include "kxGuiApplication.h"
#include "kxGuiManager.h"
#include "kxLabel.h"
#include "kxLc.h"
#include "kxMessageBox.h"
#include "kxPalette.h"
#include "kxPkgFileArray.h"
#include "kxPkgFormat.h"
#include "kxPkgInstaller.h"
#include "kxPkgText.h"
#include "kxPkgWizard.h"
#include "kxProgressBar.h"
#include "kxPushButton.h"
#include "kxString.h"
#include "kxTextWidget.h"
#include "kxi18n.h"

KX_DEFINE_CLASS(kxPkgInstallPage)

namespace {

// A line end in the markup, written out as backslash and n.
constexpr const char* kBreak = "\\n\\n";

kxPkgInstaller* installer() { return kxPkgInstaller_getInstance(); }

void showBar(kxPkgInstallPage* self, bool visible) {
  kxWidget_setVisible(self->progressBar, visible);
  kxWidget_invalidate(self->progressBar);
}

// The names the installed application's settings record: the window's palette and decorator.
void handAppearance() {
  // A missing palette or decorator is passed on as an empty name, so the installer always gets
  // both names.
  kxPalette* palette = kxGuiApplication_getPalette();
  kxBaseDecorator* decorator = kxGuiApplication_getDecorator();
  kxPkgInstaller_setAppearance(installer(), palette ? kxString_get(kxObject_getName(palette)) : "",
                               decorator ? kxString_get(kxObject_getName(decorator)) : "");
}

// Runs when the lock reads 1. It shows the path being extracted and moves the bar to the
// installer's index, e.g. 3 on a 0..10 range. Resetting the lock to 0 lets the worker publish the
// next file. If the path string cannot be made, the lock stays at 1 and the next idle frame tries
// again.
void takeOverFile(kxPkgInstallPage* self) {
  kxString* path = kxString_ctor(nullptr, true);
  if (!path) return;
  kxPkgInstaller_getCurrentPath(installer(), path);
  const std::string status = std::string(kxi18n_translate("Extracting: ")) + kxString_get(path);
  kxLabel_setText(self->statusLabel, kxString_newString(status.c_str()));
  kxProgressBar_setValue(self->progressBar, kxPkgInstaller_getCurrentIndex(installer()));
  kxOOP_release(path);
  kxPkgInstaller_setLock(installer(), 0);
}

void showEnd(kxPkgInstallPage* self, kxString* message) {
  // An empty message means success. Any text is the installer's error, and it picks both the error
  // box and the failure wording below.
  const bool failed = !kxString_isEmpty(message);
  if (failed) {
    kxPkgBasePage_ask(kxMessageBoxKind_Critical, nullptr, kxPkgBasePage_tr("Fatal error"), message, kxMessageBoxButton_Ok);
  }
  showBar(self, false);
  kxString* result = kxPkgBasePage_productVersionText(failed ? "There were errors installing %s %s."
                                                             : "%s %s successfully installed on your system.");
  kxLc_log("kxpkg: %s\n", kxString_get(result));
  kxLabel_setText(self->statusLabel, result);
  kxBaseButton_setText(self->nextButton, kxPkgBasePage_tr("Close"));
  kxWidget_setVisible(self->cancelButton, false);
  kxWidget_setVisible(self->nextButton, true);
  // The lock is cleared here as well, so the installer is not left held at 1 after the end.
  kxPkgInstaller_setLock(installer(), 0);
  self->installFinished = true;
}

}  // namespace

bool kxPkgInstallPage::create(kxPkgInstallPage* self) {
  // With all flags false, slotIdle does nothing and Next starts the installation.
  self->installFinished = self->cancelQuestionOpen = self->handingOver = false;
  if (!kxFields_create(self)) return false;
  self->statusLabel = kxLabel_ctor(nullptr, true);
  self->summaryText = kxTextWidget_ctor(nullptr, true);
  self->progressBar = kxProgressBar_ctor(nullptr, true);
  if (!self->statusLabel || !self->summaryText || !self->progressBar) return false;
  kxWidget_setSizeFlagH(self->statusLabel, kxSizeFlag_Fixed);
  kxWidget_setSizeFlagH(self->progressBar, kxSizeFlag_Fixed);
  kxWidget_setVisible(self->statusLabel, false);
  kxWidget_setVisible(self->progressBar, false);
  kxPkgBasePage_addWidget(self, self->statusLabel);
  kxPkgBasePage_addWidget(self, self->summaryText);
  kxPkgBasePage_addWidget(self, self->progressBar);
  // Without a GUI manager no idle signal is connected, and the installation's progress is never
  // taken over.
  if (kxGuiManager* manager = kxGuiManager_getInstance()) KX_CONNECT(manager, "sigIdle", self, slotIdle);
  kxPkgInstallPage_updateInfo(self);
  return true;
}

kxBaseClass* kxPkgInstallPage::clone(kxPkgInstallPage* self, kxPkgInstallPage* destination) {
  return kxSuper<kxPkgInstallPage>()->clone(self, destination);
}

void kxPkgInstallPage::destroy(kxPkgInstallPage* self) { kxSuper<kxPkgInstallPage>()->destroy(self); }

void kxPkgInstallPage::localeChanged(kxPkgInstallPage* self) {
  kxSuper<kxPkgInstallPage>()->localeChanged(self);
  if (self->summaryText) kxPkgInstallPage_updateInfo(self);
}

void kxPkgInstallPage::initView(kxPkgInstallPage* self) {
  kxSuper<kxPkgInstallPage>()->initView(self);
  kxPkgInstallPage_updateInfo(self);
  kxWidget_setVisible(self->nextButton, true);
}

void kxPkgInstallPage::slotNext(kxPkgInstallPage* self) {
  if (self->installFinished) {
    kxPkgWizard_exit(kxPkgInstaller_exitStatus(installer()));
    return;
  }
  // A second Next while the thread runs returns here, so kxThread_exec is not called again.
  if (self->handingOver) return;
  kxWidget_setVisible(self->summaryText, false);
  kxWidget_setVisible(self->backButton, false);
  kxWidget_setVisible(self->statusLabel, true);
  kxPkgFormat* package = kxPkgBasePage_package();
  // The range is the number of files to install, or 0 without a package, so each published index
  // is one step.
  kxProgressBar_setRange(self->progressBar, 0, package ? kxContainer_getSize(package->installFiles) : 0);
  showBar(self, true);
  kxWidget_setVisible(self->nextButton, false);
  // The appearance names are handed over before the thread starts.
  handAppearance();
  self->handingOver = true;
  kxThread_exec(installer());
}

void kxPkgInstallPage::slotCancel(kxPkgInstallPage* self) {
  // While the base class's question is open, slotIdle sees this flag and sets the lock to 1 to
  // hold the worker. The flag is cleared once the question returns, whatever the answer.
  self->cancelQuestionOpen = true;
  kxSuper<kxPkgInstallPage>()->slotCancel(self);
  self->cancelQuestionOpen = false;
}

void kxPkgInstallPage::slotIdle(kxPkgInstallPage* self) {
  if (!self->handingOver) return;
  if (self->cancelQuestionOpen) {
    kxPkgInstaller_setLock(installer(), 1);
    return;
  }
  // Lock 1 means the worker has published a file.
  if (kxPkgInstaller_getLock(installer()) == 1) takeOverFile(self);
  kxString* message = kxString_ctor(nullptr, true);
  if (!message) return;
  kxPkgInstaller_getMessage(installer(), message);
  // Either an error text or the done flag ends the installation; showEnd tells the two apart by
  // whether the message is empty.
  if (!kxString_isEmpty(message) || kxPkgInstaller_isDone(installer())) {
    // The error box runs frames of its own: this slot must not take the end over twice.
    self->handingOver = false;
    showEnd(self, message);
  }
  kxOOP_release(message);
}

void kxPkgInstallPage::updateInfo(kxPkgInstallPage* self) {
  kxPkgBasePage_setTitle(self, kxPkgBasePage_productVersionText("%s %s installation"));
  kxTextWidget_setText(self->summaryText, kxPkgInstallPage_summary());
}

// Destination and subfolder are joined with a slash, e.g. "/opt" and "app" give "/opt/app".
// Without a package both are empty and only the slash remains.
kxString* kxPkgInstallPage_summary() {
  kxPkgFormat* package = kxPkgBasePage_package();
  const char* destination = package ? kxString_get(package->destination) : "";
  const char* subfolder = package ? kxString_get(package->subfolder) : "";
  std::string text = kxPkgText_format("Setup is ready to install %s%s", kxPkgBasePage_productName(), kBreak);
  text += kxPkgText_format("\t@b;Destination:;b@ %s/%s%s", destination, subfolder, kBreak);
  text += kxi18n_translate("Click @b;Next;b@ to continue...");
  return kxString_newString(text.c_str());
}
