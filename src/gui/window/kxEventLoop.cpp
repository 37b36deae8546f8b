#include "kxEventLoop.h"

#include "kxApplication.h"
#include "kxGuiManager.h"
#include "kxOSWindow.h"
#include "kxObserver.h"

KX_DEFINE_CLASS(kxEventLoop)

namespace {

// One pass; false when none could run: no GUI manager, or its window was closed (a quit from a
// nested dialog ends every loop around it).
bool pass(kxEventLoop* self) {
  auto* manager = kxOOP_cast<kxGuiManager>(kxObserver_getPtr(self->guiManager));
  if (kxOSWindow_osLoop(manager)) return true;
  if (!manager || manager->windowClosed) return false;
  kxGuiManager_loop(manager);
  return true;
}

// True while the application the loop was made under lives and runs.
bool applicationRuns(kxEventLoop* self) {
  kxApplication* live = kxApplication_getApplication();
  return live && live == self->application && kxApplication_isRunning(live);
}

}  // namespace

bool kxEventLoop::create(kxEventLoop* self) {
  if (!kxFields_create(self)) return false;
  self->application = kxApplication_getApplication();
  kxObserver_setPtr(self->guiManager, kxGuiManager_getInstance());
  return true;
}

void kxEventLoop::processEvents(kxEventLoop* self) { pass(self); }

// A loop started while the application runs ends when the application stops.
bool kxEventLoop::loop(kxEventLoop* self) {
  bool watchApplication = applicationRuns(self);
  while (kxBaseEventLoop_isRunning(self)) {
    if (!pass(self) || (watchApplication && !applicationRuns(self))) kxBaseEventLoop_stop(self);
  }
  return false;
}
