// The widget's event dispatch: delivery and bubbling, routing by kind to the dispatch/process
// pairs, the per-type signals, the base processing of each kind, activation, and the handles on
// mouse capture and tooltip timing.
#include "kxApplication.h"
#include "kxCloseEvent.h"
#include "kxFocusEvent.h"
#include "kxFocusManager.h"
#include "kxGuiLink.h"
#include "kxKeyEvent.h"
#include "kxMouseEvent.h"
#include "kxMoveEvent.h"
#include "kxQuitEvent.h"
#include "kxShortcutEvent.h"
#include "kxSizeEvent.h"
#include "kxString.h"
#include "kxTimer.h"
#include "kxTipEvent.h"
#include "kxWidgetShared.h"

namespace {

// The signal of each event type, indexed by the type code; null where a type has none.
constexpr const char* kSignalOfType[] = {
    nullptr,        nullptr,      "mouseMoved", "mouseEntered", "mouseLeaved", "mouseDragged",
    "mousePressed", "mouseDoublePressed", "mouseReleased", "mouseWheel", "keyPress", "keyRelease",
    "move",         "resize",     "focusIn",    "focusOut",     "show",        "hide",
    "activate",     "deactivate",
};

// The signal of the event's type when it lies within [first, last], else null.
const char* signalFor(kxEvent* event, kxInt32 first, kxInt32 last) {
  kxInt32 type = kxEvent_getType(event);
  return type >= first && type <= last ? kSignalOfType[type] : nullptr;
}

bool isInputEvent(kxEvent* event) { return kxOOP_cast<kxInputEvent>(event) != nullptr; }

// Size and move events, and the plain show, hide, activate and deactivate events.
bool isWidgetEvent(kxEvent* event) {
  if (kxOOP_cast<kxSizeEvent>(event) || kxOOP_cast<kxMoveEvent>(event)) return true;
  kxInt32 type = kxEvent_getType(event);
  return type == kxEventType_Show || type == kxEventType_Hide || type == kxEventType_Activate ||
         type == kxEventType_Deactivate;
}

// The focus manager looks at every mouse and key event that no listener consumed.
void offerToFocusManager(kxEvent* event) {
  if (kxFocusManager* manager = kxFocusManager_getFocusManager()) kxFocusManager_processEvent(manager, event);
}

void stopTipTimer() {
  if (kxWidget_globals.tipHideTimer) kxTimer_stop(kxWidget_globals.tipHideTimer);
}

// Hands the event on to the parent: the parent becomes its source and a mouse position moves
// into the parent's coordinates.
void bubbleInput(kxWidget* self, kxWidget* parent, kxEvent* event) {
  kxEvent_setSource(event, parent);
  if (auto* mouse = kxOOP_cast<kxMouseEvent>(event)) {
    mouse->x += self->rect.x + parent->contentRect.x;
    mouse->y += self->rect.y + parent->contentRect.y;
  }
  kxWidget_dispatchEvent(parent, event);
}

}  // namespace

bool kxWidget_emitEvent(kxWidget* widget, const char* signal, kxEvent* event) {
  if (signal) kxSigSlot_emit(widget, signal, event);
  return kxEvent_isConsumed(event);
}

// The widget and its parent stay alive until the delivery returns; a widget that left its parent
// while it handled the event passes it on to nobody.
void kxWidget::dispatchEvent(kxWidget* self, kxEvent* event) {
  if (!event) return;
  kxInt32 type = kxEvent_getType(event);
  kxWidget* parent = kxWidget_parentWidget(self);
  kxWidgetHold holdSelf(self);
  kxWidgetHold holdParent(parent);
  kxGuiLink_requestRepaint();
  if (kxWidget_isEnabled(self)) kxWidget_processEvent(self, event);
  if (!parent || kxEvent_isConsumed(event) || kxWidget_parentWidget(self) != parent) return;
  if (isInputEvent(event)) {
    if (type != kxEventType_MouseEnter && type != kxEventType_MouseLeave) bubbleInput(self, parent, event);
  } else if (type == kxEventType_Tip || type == kxEventType_Activate) {
    kxWidget_dispatchEvent(parent, event);
  }
}

void kxWidget::processEvent(kxWidget* self, kxEvent* event) {
  if (!event) return;
  if (auto* mouse = kxOOP_cast<kxMouseEvent>(event)) {
    if (kxWidget_dispatchMouseEvent(self, mouse)) return;
    kxWidget_processMouseEvent(self, mouse);
    offerToFocusManager(event);
  } else if (auto* key = kxOOP_cast<kxKeyEvent>(event)) {
    if (kxWidget_dispatchKeyEvent(self, key)) return;
    kxWidget_processKeyEvent(self, key);
    offerToFocusManager(event);
  } else if (auto* focus = kxOOP_cast<kxFocusEvent>(event)) {
    kxWidget_processFocusEvent(self, focus);
  } else if (isWidgetEvent(event)) {
    if (!kxWidget_dispatchWidgetEvent(self, event)) kxWidget_processWidgetEvent(self, event);
  } else if (auto* close = kxOOP_cast<kxCloseEvent>(event)) {
    if (!kxWidget_dispatchCloseEvent(self, close)) kxWidget_processCloseEvent(self, close);
  } else if (auto* tip = kxOOP_cast<kxTipEvent>(event)) {
    if (!kxWidget_dispatchTipEvent(self, tip)) kxWidget_processTipEvent(self, tip);
  } else if (auto* shortcut = kxOOP_cast<kxShortcutEvent>(event)) {
    if (!kxWidget_dispatchShortcutEvent(self, shortcut)) kxWidget_processShortcutEvent(self, shortcut);
  } else if (auto* quit = kxOOP_cast<kxQuitEvent>(event)) {
    if (!kxWidget_dispatchQuitEvent(self, quit)) kxWidget_processQuitEvent(self, quit);
  }
}

// ---- the kinds' dispatch: one signal each --------------------------------------------------

bool kxWidget::dispatchMouseEvent(kxWidget* self, kxMouseEvent* event) {
  return kxWidget_emitEvent(self, signalFor(event, kxEventType_MouseMove, kxEventType_MouseWheel), event);
}

bool kxWidget::dispatchKeyEvent(kxWidget* self, kxKeyEvent* event) {
  return kxWidget_emitEvent(self, signalFor(event, kxEventType_KeyPress, kxEventType_KeyRelease), event);
}

bool kxWidget::dispatchFocusEvent(kxWidget* self, kxFocusEvent* event) {
  return kxWidget_emitEvent(self, signalFor(event, kxEventType_FocusIn, kxEventType_FocusOut), event);
}

// Focus types lie inside the range but never arrive here: they are not widget events.
bool kxWidget::dispatchWidgetEvent(kxWidget* self, kxEvent* event) {
  return kxWidget_emitEvent(self, signalFor(event, kxEventType_Move, kxEventType_Deactivate), event);
}

bool kxWidget::dispatchCloseEvent(kxWidget* self, kxCloseEvent* event) {
  return kxWidget_emitEvent(self, "closed", event);
}

bool kxWidget::dispatchTipEvent(kxWidget* self, kxTipEvent* event) { return kxWidget_emitEvent(self, "tip", event); }

bool kxWidget::dispatchShortcutEvent(kxWidget* self, kxShortcutEvent* event) {
  return kxWidget_emitEvent(self, "shortcut", event);
}

bool kxWidget::dispatchQuitEvent(kxWidget* self, kxQuitEvent* event) {
  return kxWidget_emitEvent(self, "quitted", event);
}

// ---- the kinds' own processing -------------------------------------------------------------

void kxWidget::processMouseEvent(kxWidget* self, kxMouseEvent* event) {
  kxInt32 type = kxEvent_getType(event);
  if (type == kxEventType_MouseEnter) {
    kxWidget_globals.mouseFocusWidget = self;
  } else if (type == kxEventType_MouseLeave) {
    kxGuiLink_hideToolTip();
    stopTipTimer();
    if (kxWidget_globals.mouseFocusWidget == self) kxWidget_globals.mouseFocusWidget = nullptr;
  }
}

void kxWidget::processKeyEvent(kxWidget*, kxKeyEvent*) {}

void kxWidget::processFocusEvent(kxWidget* self, kxFocusEvent* event) { kxWidget_dispatchFocusEvent(self, event); }

void kxWidget::processWidgetEvent(kxWidget*, kxEvent*) {}

void kxWidget::processCloseEvent(kxWidget* self, kxCloseEvent* event) {
  kxWidget_setVisible(self, false);
  kxEvent_consume(event);
}

// Without a text of its own the event stays unconsumed, so the first ancestor with one shows it.
void kxWidget::processTipEvent(kxWidget* self, kxTipEvent* event) {
  kxString* text = kxWidget_getToolTip(self);
  if (!text || kxString_isEmpty(text)) return;
  kxPoint at = kxGuiLink_tipPosition();
  kxRect where{at.x, at.y, 0, 0};
  kxGuiLink_showToolTip(&where, text);
  if (kxWidget_globals.tipHideTimer) kxTimer_start(kxWidget_globals.tipHideTimer);
  kxEvent_consume(event);
}

void kxWidget::processQuitEvent(kxWidget*, kxQuitEvent* event) {
  kxEvent_consume(event);
  if (kxApplication* application = kxApplication_getApplication()) kxApplication_terminate(application, 0);
}

// ---- activation, capture, tooltips ---------------------------------------------------------

// The previous widget hears of its deactivation while it is still the active one.
kxWidget* kxWidget::requestActivate(kxWidget* self) {
  kxWidget* previous = kxWidget_globals.activeWidget;
  if (!kxWidget_isEnabled(self) || previous == self) return previous;
  if (previous) {
    kxWidgetHold hold(previous);
    if (kxEvent* event = kxEvent_ctor(nullptr, true)) {
      kxEvent_setType(event, kxEventType_Deactivate);
      kxEvent_setSource(event, previous);
      kxWidget_processEvent(previous, event);
      kxOOP_release(event);
    }
  }
  kxWidget_globals.activeWidget = self;
  return previous;
}

void kxWidget::captureMouse(kxWidget* self) { kxGuiLink_captureMouse(self); }

void kxWidget::releaseMouse(kxWidget*) { kxGuiLink_captureMouse(nullptr); }

void kxWidget::rescheduleTooltip(kxWidget* self) {
  if (!kxGuiLink_hasManager()) return;
  kxWidget_slotTipHideTimer(self);
  kxGuiLink_rescheduleTooltip();
}

void kxWidget::slotTipHideTimer(kxWidget*) {
  stopTipTimer();
  kxGuiLink_hideToolTip();
}
