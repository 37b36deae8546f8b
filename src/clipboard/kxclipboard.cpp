/*
 * Registers and frees the module's classes through one fixed class list; start-up registers the
 * generic object handler with the clipboard manager.
 */
#include "kxclipboard.h"

#include "kxClipBoardBaseClassHandler.h"
#include "kxClipBoardData.h"
#include "kxClipBoardManager.h"
#include "kxModuleClasses.h"

namespace {

// The module's classes in registration order.
using kxclipboardClasses =
    kxModuleClassList<kxClipBoardData, kxClipBoardBaseHandler, kxClipBoardManager, kxClipBoardBaseClassHandler>;

}  // namespace

void kxclipboardClassInit() { kxModuleClasses_register(kxclipboardClasses{}); }

void kxclipboardClassFree() { kxModuleClasses_free(kxclipboardClasses{}); }

bool kxclipboardMain() {
  // The registration result is ignored, so start-up reports success regardless.
  kxClipBoardManager_registerHandler("kxClipBoardBaseClassHandler");
  return true;
}
