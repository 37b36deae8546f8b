/*
 * Moves the input focus when a widget is pressed, acting once per press event even though the same
 * event object is offered by each widget it bubbles through. The last event seen is kept in a
 * process-wide observer, and the single manager is a process-wide pointer that getFocusManager
 * creates lazily and classDestroy releases.
 */
#include "kxFocusManager.h"

#include "kxEvent.h"
#include "kxObserver.h"
#include "kxWidget.h"

KX_DEFINE_CLASS(kxFocusManager)

namespace {

kxFocusManager* singleton = nullptr;
// The last press handled, watched weakly: a later press that reuses its memory is a new event.
kxObserver* lastPress = nullptr;

bool handledBefore(kxEvent* event) { return lastPress && kxObserver_getPtr(lastPress) == event; }

void remember(kxEvent* event) {
  if (!lastPress) lastPress = kxObserver_ctor(nullptr, true);
  if (lastPress) kxObserver_setPtr(lastPress, event);
}

}  // namespace

void kxFocusManager::processEvent(kxFocusManager* self, kxEvent* event) {
  if (!event) return;
  kxInt32 type = kxEvent_getType(event);
  // An enter event gets past this check and is remembered too, replacing the remembered press.
  if (type != kxEventType_MousePress && type != kxEventType_MouseEnter) return;
  if (type == kxEventType_MousePress && !handledBefore(event)) {
    if (auto* source = kxOOP_cast<kxWidget>(kxEvent_getSource(event))) kxWidget_requestFocus(source);
    // The signal carries whichever widget holds the focus after the request, which need not be the
    // source if it did not take the focus.
    if (kxWidget* focus = kxWidget_getInputFocusedWidget()) kxSigSlot_emit<"focusWidgetChanged">(self, focus);
  }
  remember(event);
}

kxFocusManager* kxFocusManager::getFocusManager(kxClassRecord*) {
  if (!singleton) singleton = kxFocusManager_ctor(nullptr, true);
  return singleton;
}

void kxFocusManager::setFocusManager(kxClassRecord*, kxFocusManager* manager) {
  // Reinstalling the current manager returns early; otherwise releasing it would destroy the
  // manager being kept.
  if (manager == singleton) return;
  kxOOP_release(singleton);
  singleton = manager;
}

void kxFocusManager::classDestroy(kxClassRecord*) {
  kxOOP_releaseField(singleton);
  kxOOP_releaseField(lastPress);
}
