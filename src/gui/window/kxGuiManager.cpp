/*
 * Runs the frames of one window: each loop first peeks (the application's own peek, the queued
 * events, the widget pulse, deferred deletions) and then paints when a repaint is wanted. Events
 * enter through pushEvent, from the desktop window through the kWindowClient table or from widgets
 * through the kxGuiLink table, and dispatchEvent routes each one by type. Widgets never receive a
 * queued event itself: sendCopy hands them a copy, and sendEvent announces it on "dispatchEvent"
 * and applies the class-wide input lock. The last manager created is the file-wide instance that
 * the link answers and getInstance use. The held modifiers, buttons, key sequence, drag and
 * capture widgets are kept between events and cleared by resetInputState.
 */
#include "kxGuiManager.h"

#include <algorithm>
#include <cstring>

#include "kxApplication.h"
#include "kxByteColor.h"
#include "kxDeviceSpecs.h"
#include "kxEvent.h"
#include "kxFocusManager.h"
#include "kxFont.h"
#include "kxGuiDefaults.h"
#include "kxGuiLink.h"
#include "kxKeyEvent.h"
#include "kxKeySequenceManager.h"
#include "kxKeys.h"
#include "kxList.h"
#include "kxMouseCursor.h"
#include "kxMouseEvent.h"
#include "kxOSWindow.h"
#include "kxObserver.h"
#include "kxPainter.h"
#include "kxPalette.h"
#include "kxPtrList.h"
#include "kxShortcutEvent.h"
#include "kxSizeEvent.h"
#include "kxString.h"
#include "kxTimer.h"
#include "kxTimersThread.h"
#include "kxTipEvent.h"
#include "kxToolTip.h"
#include "kxTree.h"
#include "kxWidget.h"

KX_DEFINE_CLASS(kxGuiManager)

namespace {

// Every create overwrites it; a manager's destroy clears it only when that manager is still the
// instance.
kxGuiManager* instance = nullptr;
// Class-wide, so a lock set before a manager exists still applies to the manager made later.
bool inputLocked = false;
constexpr kxInt64 kTipDelay = 800000;
constexpr kxInt32 kDoubleClickInterval = 300000;
// Event types that still reach the main widget under the input lock: 2 to 11, 14, 15, 21 to 23.
constexpr kxUInt32 kLockedInputTypes = 0xE0CFFC;

// ---- the answers to the widgets' kxGuiLink calls ----------------------------------------------

kxWidget* linkMainWidget() { return instance ? instance->mainWidget : nullptr; }
void linkPushEvent(kxEvent* event) {
  if (instance) kxGuiManager_pushEvent(instance, event);
}
void linkCaptureMouse(kxWidget* widget) {
  if (instance) kxGuiManager_captureMouse(instance, widget);
}
void linkRescheduleTooltip() {
  if (instance) kxGuiManager_rescheduleTooltip(instance);
}
// Queued events do not hold their source: one whose widget died is left without a source.
void forgetSource(kxGuiManager* self, kxWidget* widget) {
  // Walks the whole queue; every queued event whose source is the dying widget has its source
  // reset to null.
  for (kxListItem* item = self->queue->first; item; item = item->next) {
    auto* event = static_cast<kxEvent*>(item->data);
    if (kxEvent_getSource(event) == widget) kxEvent_setSource(event, nullptr);
  }
}

// The drag, capture and main widget fields hold the widget without a reference, so each one that
// names the dying widget is reset here.
void linkWidgetGone(kxWidget* widget) {
  if (!instance) return;
  forgetSource(instance, widget);
  if (instance->dragWidget == widget) instance->dragWidget = nullptr;
  if (instance->captureWidget == widget) instance->captureWidget = nullptr;
  if (instance->mainWidget == widget) instance->mainWidget = nullptr;
}
void linkShowToolTip(const kxRect* at, kxString* text) { kxToolTip_showText(at, text); }
void linkHideToolTip() { kxToolTip_hide(); }
// Just below the cursor image: the pointer's position moved down by the cursor's height.
kxPoint linkTipPosition() {
  // Example: the pointer at (100, 40) with a cursor 32 high gives (100, 72); without a default
  // cursor the tip sits at the pointer itself.
  kxMouseCursor* cursor = kxGuiDefaults_getMouseCursor();
  return {kxMouseCursor_getPosX(), kxMouseCursor_getPosY() + (cursor ? kxMouseCursor_getHeight(cursor) : 0)};
}
void linkRequestRepaint() {
  if (instance) kxGuiManager_requestRepaint(instance);
}
const kxGuiLinkOps kLinkOps = {linkMainWidget,        linkPushEvent,   linkCaptureMouse,
                               linkRescheduleTooltip, linkWidgetGone,  linkShowToolTip,
                               linkHideToolTip,       linkTipPosition, linkRequestRepaint};

// ---- the answers to the window layer -----------------------------------------------------------

void notePointer(kxGuiManager* self, bool over, const kxPoint* at);

// The entries are positional, so their order must follow the field order of kxOSWindowClient. The
// window-made entry stores the real size and platform window; the closed entry sets windowClosed,
// which stops paint and ends kxEventLoop's passes; the frame entry runs one loop and answers
// whether it painted.
const kxOSWindowClient kWindowClient = {
    [](kxGuiManager* manager, kxEvent* event) { kxGuiManager_pushEvent(manager, event); },
    [](kxGuiManager* manager) { return kxGuiManager_getModifiers(manager); },
    [](kxGuiManager* manager) { return kxGuiManager_getMouseButtons(manager); },
    [](kxGuiManager* manager) { return kxGuiManager_getPainter(manager); },
    [](kxGuiManager* manager, kxPainter* painter) { kxGuiManager_setPainter(manager, painter); },
    [](kxGuiManager* manager) { return manager->doubleClickInterval; },
    [](kxGuiManager* manager) { kxGuiManager_requestRepaint(manager); },
    [](kxGuiManager* manager) { return kxGuiManager_getMainWidget(manager); },
    [](kxGuiManager* manager) { return kxGuiManager_isFrameWanted(manager); },
    [](kxGuiManager* manager) { return manager->geometry; },
    [](kxGuiManager* manager, void* platformWindow, kxInt32 width, kxInt32 height) {
      manager->geometry.w = width;
      manager->geometry.h = height;
      manager->platformWindow = platformWindow;
    },
    [](kxGuiManager* manager) {
      manager->platformWindow = nullptr;
      manager->windowClosed = 1;
    },
    [](kxGuiManager* manager) {
      kxGuiManager_loop(manager);
      return kxGuiManager_isFramePainted(manager);
    },
    [](kxGuiManager* manager, bool over, const kxPoint* at) { notePointer(manager, over, at); },
};

// ---- helpers ------------------------------------------------------------------------------------

bool enabledWithAncestors(kxWidget* widget) {
  // Walks up to the root; a null widget counts as enabled, and any disabled ancestor makes the
  // whole chain disabled.
  for (kxWidget* w = widget; w; w = kxWidget_parentWidget(w)) {
    if (!kxWidget_isEnabled(w)) return false;
  }
  return true;
}

// A new event of the same class with the same content; owned by the caller, null without memory.
// Cloning fills raw memory: a created event would lose what its create made to the clone.
kxEvent* copyOf(kxEvent* event) {
  // The copy is made from the class's own allocator, so it has the event's most derived class; raw
  // memory is released when the clone fails.
  kxBaseClass* memory = event->classRecord->classFunctions->newop();
  kxBaseClass* copy = memory ? kxBaseClass_clone(event, memory) : nullptr;
  if (!copy) kxOOP_release(memory);
  return static_cast<kxEvent*>(copy);
}

// Sends a copy of the event to the target; marks the event consumed when the copy was. For mouse
// events the copy's position is made relative to the target and its type may be changed. Each
// copy starts unconsumed: the window that consumed a move bubbled up to it must not keep the
// enter that follows from the widget under the pointer.
bool sendCopy(kxGuiManager* self, kxWidget* target, kxEvent* event, kxInt32 type = -1) {
  kxEvent* copy = copyOf(event);
  if (!copy) return false;
  // Reset on the copy only: the original's consumed flag is changed solely by the outcome below.
  copy->consumed = false;
  if (type >= 0) kxEvent_setType(copy, type);
  auto* mouse = kxOOP_cast<kxMouseEvent>(copy);
  if (mouse && target) {
    kxPoint origin = kxWidget_getAbsolutePos(target);
    // Example: window position (120, 80) and a target whose absolute origin is (100, 50) give
    // target-relative (20, 30).
    mouse->x = mouse->windowX - origin.x;
    mouse->y = mouse->windowY - origin.y;
  }
  bool consumed = kxGuiManager_sendEvent(self, target, copy);
  // The copy is released right after delivery; a target that wants the event longer must take its
  // own reference.
  kxOOP_release(copy);
  if (consumed) kxEvent_consume(event);
  return consumed;
}

kxUInt32 modifierBit(kxInt32 key) {
  switch (key) {
    case kxKey_Left_Meta:
    case kxKey_Right_Meta:
      return kxKeyModifier_Meta;
    case kxKey_Left_Control:
    case kxKey_Right_Control:
      return kxKeyModifier_Ctrl;
    case kxKey_Left_Shift:
    case kxKey_Right_Shift:
      return kxKeyModifier_Shift;
    case kxKey_Left_Alt:
    case kxKey_Right_Alt:
      return kxKeyModifier_Alt;
    default:
      return 0;
  }
}

// Device pixels to logical window coordinates, through the painter when there is one.
kxPoint logical(kxGuiManager* self, kxInt32 x, kxInt32 y) {
  kxPoint p{x, y};
  // Without a painter the device coordinates are answered unchanged.
  if (self->painter) kxPainter_mapToPixelScale(self->painter, x, y, &p.x, &p.y);
  return p;
}

// The cursor shows where the desktop's pointer is, and not at all while it is off the window. The
// mouse bookkeeping waits for the desktop's first move, which it must see as one.
void notePointer(kxGuiManager* self, bool over, const kxPoint* at) {
  self->pointerOver = over;
  if (over && at) {
    const kxPoint p = logical(self, at->x, at->y);
    kxMouseCursor_setPos(p.x, p.y);
  }
  kxGuiManager_requestRepaint(self);
}

// Maps the mouse event's position and keeps the mouse bookkeeping of the event's type.
void mapMouse(kxGuiManager* self, kxMouseEvent* event, kxInt32 type) {
  kxPoint p = logical(self, event->x, event->y);
  event->x = p.x;
  event->y = p.y;
  event->windowX = p.x;
  event->windowY = p.y;
  // The delta is taken only for types up to MouseDrag: example, currentMouse (10, 10) and a move
  // to (15, 8) give a delta of (5, -2).
  if (type <= kxEventType_MouseDrag) {
    event->deltaX = p.x - self->currentMouse.x;
    event->deltaY = p.y - self->currentMouse.y;
  }
  // A wheel event does not move the tracked mouse position, and the cursor is placed at the
  // tracked position, not at the wheel's.
  if (type != kxEventType_MouseWheel) self->currentMouse = p;
  kxMouseCursor_setPos(self->currentMouse.x, self->currentMouse.y);
}

// Layouts are brought up to date at paint time; input that arrives before the next paint (a page
// just switched, a box just opened) must still hit widgets where the layout puts them.
void dispatchMouse(kxGuiManager* self, kxMouseEvent* event, kxInt32 type) {
  // Any mouse event means the pointer is over the window again.
  self->pointerOver = 1;
  if (self->mainWidget && kxWidget_needRefit(self->mainWidget)) kxWidget_validate(self->mainWidget);
  mapMouse(self, event, type);
  if (type == kxEventType_MouseWheel) {
    kxGuiManager_handleMouseWheelEvent(self, event);
    return;
  }
  // Button events update the held buttons before they are routed, so the delivered copy already
  // carries the new state.
  if (type <= kxEventType_MouseDrag) {
    kxGuiManager_handleMouseMotionEvent(self, event);
  } else {
    kxGuiManager_processMouseButtons(self, event);
    kxGuiManager_handleMouseInputEvent(self, event);
  }
  // Updated only after the handlers, so handleMouseMotionEvent can still compare the old position
  // with the new one; wheel events return before this and leave it alone.
  self->previousMouse = self->currentMouse;
}

void dispatchKey(kxGuiManager* self, kxKeyEvent* event) {
  kxGuiManager_processKeySequence(self, event);
  // A press consumed as a shortcut is neither counted in the held modifiers nor sent to the
  // focused widget.
  if (kxEvent_isConsumed(event)) return;
  kxGuiManager_processModifiers(self, event);
  kxGuiManager_handleKeyEvent(self, event);
}

void dispatchSize(kxGuiManager* self, kxSizeEvent* event) {
  // A zero or negative size changes nothing: neither geometry, painter nor main widget.
  if (event->width <= 0 || event->height <= 0) return;
  self->geometry.w = event->width;
  self->geometry.h = event->height;
  if (self->painter) kxPainter_setSize(self->painter, event->width, event->height);
  if (self->mainWidget) kxWidget_setSize(self->mainWidget, kxSize{event->width, event->height});
}

void realizeTree(kxWidget* widget) {
  // isRealized makes each widget's realized hook run once; the walk itself covers the whole tree
  // on every painted frame.
  if (!widget->isRealized) {
    widget->isRealized = 1;
    kxWidget_realized(widget);
  }
  for (kxListItem* item = widget->children ? widget->children->first : nullptr; item; item = item->next) {
    if (auto* child = kxOOP_cast<kxWidget>(static_cast<kxBaseClass*>(item->data))) realizeTree(child);
  }
}

// True when the visible widget or a visible descendant has a pulse that wants every frame.
bool pulsesEveryFrame(kxWidget* widget) {
  // A hidden widget stops the search for its whole subtree, even when a hidden descendant wants
  // every frame.
  if (!kxWidget_isVisible(widget)) return false;
  if (kxWidget_wantsEveryFrame(widget)) return true;
  for (kxListItem* item = widget->children ? widget->children->first : nullptr; item; item = item->next) {
    auto* child = kxOOP_cast<kxWidget>(static_cast<kxBaseClass*>(item->data));
    if (child && pulsesEveryFrame(child)) return true;
  }
  return false;
}

// The first child of the widget (one level) that takes the focus, or null.
kxWidget* focusableChild(kxWidget* widget) {
  // Only direct children are checked, not their descendants.
  for (kxListItem* item = widget->children ? widget->children->first : nullptr; item; item = item->next) {
    auto* child = kxOOP_cast<kxWidget>(static_cast<kxBaseClass*>(item->data));
    if (child && kxWidget_isFocusable(child)) return child;
  }
  return nullptr;
}

// A child is dropped by its parent, which holds it; a top-level widget is released itself.
void release(kxWidget* widget) {
  if (!widget) return;
  if (kxWidget_parentWidget(widget)) {
    kxTree_setParent(widget, nullptr);
  } else {
    kxOOP_release(widget);
  }
}

// The cursor of this frame: the wait cursor under the input lock, else the override cursor, else
// the one of the widget under the mouse (its own, an ancestor's or the default), else the default;
// null when none is set.
kxMouseCursor* wantedCursor(kxGuiManager* self) {
  // The wait cursor is made on first need and kept in waitCursor; if it cannot be made, the usual
  // choice below applies.
  if (kxGuiManager_isInputLocked()) {
    if (!self->waitCursor) self->waitCursor = kxMouseCursor_newSystemCursor(kxMouseCursor_waitKey);
    if (self->waitCursor) return self->waitCursor;
  }
  if (kxMouseCursor* forced = kxGuiDefaults_getOverrideCursor()) return forced;
  if (kxWidget* under = kxGuiManager_getWidgetAt(self, self->currentMouse.x, self->currentMouse.y))
    return kxWidget_getMouseCursor(under);
  return kxGuiDefaults_getMouseCursor();
}

// The last step of a frame: switches the animation to the wanted cursor and draws it.
void paintCursor(kxGuiManager* self) {
  kxMouseCursor* wanted = wantedCursor(self);
  auto* shown = kxOOP_cast<kxMouseCursor>(kxObserver_getPtr(self->shownCursor));
  // The new cursor's animation starts before the old one's stops; the shown cursor is held weakly,
  // so a cursor that died reads as null and counts as a change.
  if (wanted != shown) {
    if (wanted) kxMouseCursor_startAnimationTimer(wanted);
    if (shown) kxMouseCursor_stopAnimationTimer(shown);
    kxObserver_setPtr(self->shownCursor, wanted);
  }
  // Drawn last, after the tree and the overlay, so the cursor lies on top; nothing is drawn while
  // the cursor is hidden or the pointer is off the window.
  if (wanted && kxGuiDefaults_getCursorVisible() && self->pointerOver) kxMouseCursor_paint(wanted, self->painter);
}

// Draws the text in the colour of the role, clipped to the box, at (x, y) within it.
void boxText(kxPainter* painter, const kxRect& box, kxString* text, const kxByteColor* color, kxInt32 x, kxInt32 y) {
  // When the clip cannot be pushed nothing is drawn, and the pop below runs only after a
  // successful push.
  if (!kxPainter_pushClipRect(painter, &box)) return;
  kxPainter_setColor(painter, color);
  kxPainter_drawText(painter, text, x, y, kxTextAlign_Left);
  kxPainter_popClipRect(painter);
}

// The inspection overlay: the outline of the widget under the mouse, and below the pointer its
// name in a box with its place and size (in its parent) under that.
void paintServiceOverlay(kxGuiManager* self) {
  kxWidget* widget = kxWidget_getMouseFocusedWidget();
  kxPalette* palette = kxGuiDefaults_getPalette();
  if (!widget || !palette) return;
  kxPainter* painter = self->painter;
  kxPoint at = kxWidget_getAbsolutePos(widget);
  // The outline uses the widget's absolute position, while the numbers drawn later come from its
  // rect within its parent.
  kxRect outline{at.x, at.y, kxWidget_getWidth(widget), kxWidget_getHeight(widget)};
  kxByteColor light = kxByteColor_lighter(kxPalette_getColor(palette, kxPaletteRole_Selection), 80);
  kxPainter_setColor(painter, &light);
  kxPainter_drawRect(painter, &outline);
  kxFont* font = kxGuiDefaults_getFont();
  kxString* name = kxObject_getName(widget);
  if (!font || !name) return;
  kxPainter_setFont(painter, font);
  kxInt32 tw = kxFont_calcTextWidth(font, name), th = kxFont_getHeight(font);
  const kxByteColor* text = kxPalette_getColor(palette, kxPaletteRole_SelectionText);
  // Example: mouse at (50, 60), text 40 wide and 12 high give a label at (50, 84), 46 by 20; the
  // inner box is (51, 85), 44 by 18, and the name is drawn at offset (2, 3) in it.
  kxRect label{self->currentMouse.x, self->currentMouse.y + 2 * th, tw + 6, th + 8};
  kxPainter_setColor(painter, text);
  kxPainter_drawRect(painter, &label);
  kxRect inner{label.x + 1, label.y + 1, label.w - 2, label.h - 2};
  kxPainter_setColor(painter, kxPalette_getColor(palette, kxPaletteRole_Selection));
  kxPainter_fillRect(painter, &inner);
  boxText(painter, inner, name, text, inner.w / 2 - tw / 2, inner.h / 2 - th / 2);
  // The second box sits 4 pixels below the first; with the example above it starts at y 107, same
  // width and height.
  inner.y += inner.h + 4;
  const kxRect* rect = kxWidget_getRect(widget);
  kxString* place = kxString_newStringF("%d, %d, %d, %d", rect->x, rect->y, kxWidget_getWidth(widget),
                                        kxWidget_getHeight(widget));  // a temporary
  if (place) boxText(painter, inner, place, text, 0, 0);
}

}  // namespace

// ---- lifetime -----------------------------------------------------------------------------------

bool kxGuiManager::create(kxGuiManager* self) {
  if (!kxFields_create(self)) return false;
  // repaintWanted starts at 1 so the first frame paints, and pointerOver starts at 1 so the cursor
  // shows before the desktop reports the pointer.
  self->previousMouse = self->currentMouse = {0, 0};
  self->modifiers = self->buttons = 0;
  self->geometry = {0, 0, 0, 0};
  self->platformWindow = nullptr;
  self->doubleClickInterval = kDoubleClickInterval;
  self->serviceMode = 0;
  self->repaintWanted = 1;
  self->pulsing = self->repaintNext = 0;
  self->framePainted = 0;
  self->pointerOver = 1;
  self->windowClosed = 0;
  kxTimer_setTicks(self->tipTimer, kTipDelay);
  KX_CONNECT(self->tipTimer, "tick", self, slotTipTimer);
  // The new manager becomes the instance and the link answers use it; a manager made earlier is no
  // longer reached through them.
  instance = self;
  kxGuiLink_install(&kLinkOps);
  return true;
}

void kxGuiManager::destroy(kxGuiManager* self) {
  // The link is uninstalled only by the manager that is still the instance, so destroying an older
  // manager leaves the current one linked.
  if (instance == self) {
    kxGuiLink_install(nullptr);
    instance = nullptr;
  }
  // Queued events are released, then pending deletions run, before the fields themselves are
  // destroyed.
  if (self->queue) kxGuiManager_flushEventQueue(self);
  if (self->deletions) kxGuiManager_deleteDirtyWidgets(self);
  kxFields_destroy(self);
}

bool kxGuiManager::init(kxGuiManager* self, kxInt32 x, kxInt32 y, kxInt32 width, kxInt32 height, kxInt32 flags) {
  // Set before the window is made, because the client's geometry entry reads it; the window layer
  // may then report the real size through the window-made entry.
  self->geometry = {x, y, width, height};
  kxOSWindow_setClient(&kWindowClient);
  if (!kxOSWindow_createWindow(self, flags)) return false;
  // The main widget is sized to fill the window, at the origin of its own coordinates.
  if (self->mainWidget) {
    kxRect area{0, 0, self->geometry.w, self->geometry.h};
    kxWidget_setRect(self->mainWidget, &area);
  }
  // Both connections depend on the focus manager, so without one the virtual-keyboard handling of
  // "dispatchEvent" is not connected either.
  if (kxFocusManager* focus = kxFocusManager_getFocusManager()) {
    KX_CONNECT(focus, "focusWidgetChanged", self, slotFocusWidgetChanged);
    KX_CONNECT(self, "dispatchEvent", self, mainWidgetglobalEventDispatch);
  }
  return true;
}

void kxGuiManager::setMainWidget(kxGuiManager* self, kxWidget* widget) { self->mainWidget = widget; }
kxWidget* kxGuiManager::getMainWidget(kxGuiManager* self) { return self->mainWidget; }

void kxGuiManager::setPainter(kxGuiManager* self, kxPainter* painter) {
  // The manager takes over the painter's reference; passing the current painter again returns
  // early, so it is not released while still in use.
  if (painter == self->painter) return;
  kxOOP_release(self->painter);
  self->painter = painter;
}
kxPainter* kxGuiManager::getPainter(kxGuiManager* self) { return self->painter; }

// ---- the frame ----------------------------------------------------------------------------------

void kxGuiManager::loop(kxGuiManager* self) {
  kxSigSlot_hold(self);
  kxSigSlot_emit<"sigBeginLoop">(self);
  kxGuiManager_peek(self);
  kxGuiManager_paint(self);
  // A repaint asked for while the pulse ran was cleared by paint; repaintNext turns it into a
  // repaint for the next frame.
  if (self->repaintNext) self->repaintWanted = 1;
  self->repaintNext = 0;
  kxSigSlot_emit<"sigEndLoop">(self);
  kxSigSlot_emit<"sigIdle">(self);
  kxSigSlot_endHold(self);
}

void kxGuiManager::peek(kxGuiManager* self) {
  // The tick count is compared around the application's peek: if the timers advanced during it,
  // the frame repaints.
  kxUInt64 ticks = kxTimersThread_getTickCount();
  if (kxApplication* app = kxApplication_getApplication()) kxApplication_peek(app);
  if (ticks != kxTimersThread_getTickCount()) self->repaintWanted = 1;
  // The manager owns each popped event and releases it after dispatch; events pushed during
  // dispatch are handled in the same loop.
  while (kxEvent* event = kxGuiManager_popEvent(self)) {
    self->repaintWanted = 1;
    kxGuiManager_dispatchEvent(self, event);
    kxOOP_release(event);
  }
  if (self->mainWidget) {
    // The outer value is saved and restored, so a nested frame run from inside a pulse does not
    // clear the flag of the pulse around it.
    kxUInt8 outer = self->pulsing;
    self->pulsing = 1;
    kxWidget_dispatchPulse(self->mainWidget);
    self->pulsing = outer;
  }
  // Deletions come last, so widgets marked during dispatch or pulse stay alive until both are
  // done.
  kxGuiManager_deleteDirtyWidgets(self);
}

// What changes while the tree paints (a lazy refit, a cursor switch) asks for one more frame.
void kxGuiManager::paint(kxGuiManager* self) {
  // Reset on every call, so isFramePainted tells whether this very frame drew.
  self->framePainted = 0;
  if (!self->painter || !self->mainWidget || !self->repaintWanted || self->windowClosed) return;
  if (kxPalette* palette = kxGuiDefaults_getPalette())
    kxPainter_setClearColor(self->painter, kxPalette_getColor(palette, 0));
  if (!kxPainter_beginPaint(self->painter, nullptr)) return;
  // repaintWanted is cleared only after beginPaint succeeds, so a failed begin keeps the repaint
  // for the next frame.
  self->repaintWanted = 0;
  self->framePainted = 1;
  kxWidget_dispatchPaint(self->mainWidget, self->painter);
  if (self->serviceMode) paintServiceOverlay(self);
  paintCursor(self);
  kxPainter_endPaint(self->painter);
  // Runs after endPaint, so realized hooks run only once a frame that contains the widgets has
  // been drawn.
  realizeTree(self->mainWidget);
}

void kxGuiManager::requestRepaint(kxGuiManager* self) {
  self->repaintWanted = 1;
  // While the pulse runs, paint of the same frame would clear the request, so it is also kept for
  // the next frame.
  if (self->pulsing) self->repaintNext = 1;
}

// The frame's signals and pulse are promised at every tick to whoever uses them.
bool kxGuiManager::isFrameWanted(kxGuiManager* self) {
  // Any queued event, repaint request, listener of a frame signal or visible widget that wants
  // every frame keeps frames running.
  if (self->repaintWanted || kxContainer_getSize(self->queue) > 0) return true;
  for (const char* name : {"sigBeginLoop", "sigEndLoop", "sigIdle"}) {
    if (kxSigSlot_connectionCount(self, name) > 0) return true;
  }
  return self->mainWidget && pulsesEveryFrame(self->mainWidget);
}

bool kxGuiManager::isFramePainted(kxGuiManager* self) { return self->framePainted != 0; }

void kxGuiManager::pushEvent(kxGuiManager* self, kxEvent* event) {
  // The queue takes over the caller's reference; null is ignored.
  if (event) kxList_pushBack(self->queue, event);
}

kxEvent* kxGuiManager::popEvent(kxGuiManager* self) {
  // On an empty queue null is answered; otherwise the caller receives the queue's reference.
  if (kxContainer_getSize(self->queue) == 0) return nullptr;
  auto* event = static_cast<kxEvent*>(kxList_getFront(self->queue));
  kxList_popFront(self->queue);
  return event;
}

void kxGuiManager::flushEventQueue(kxGuiManager* self) {
  while (kxEvent* event = kxGuiManager_popEvent(self)) kxOOP_release(event);
}

// ---- deferred deletion --------------------------------------------------------------------------

void kxGuiManager::pushDirtyWidget(kxGuiManager* self, kxWidget* widget) {
  if (!widget) return;
  // Held through an observer, so a widget that dies before the deletion runs is skipped: the
  // observer then reads null and release ignores it.
  kxObserver* watch = kxObserver_ctor(nullptr, true);
  if (!watch) return;
  kxObserver_setPtr(watch, widget);
  kxList_pushBack(self->deletions, watch);
}

void kxGuiManager::deleteDirtyWidgets(kxGuiManager* self) {
  // Runs until the list is empty, so widgets marked while others are being released are handled in
  // the same call.
  while (kxContainer_getSize(self->deletions) > 0) {
    auto* watch = static_cast<kxObserver*>(kxList_getFront(self->deletions));
    kxList_popFront(self->deletions);
    release(kxOOP_cast<kxWidget>(kxObserver_getPtr(watch)));
    kxOOP_release(watch);
  }
}

// ---- the on-screen keyboard ---------------------------------------------------------------------

void kxGuiManager::slotFocusWidgetChanged(kxGuiManager* self, kxWidget* widget) {
  // With a physical keyboard the virtual keyboard is never shown or hidden.
  if (kxDeviceSpecs_hasKeyboard()) return;
  // Cleared first, so a focus change to a widget without text input leaves no stale text-input
  // widget.
  kxObserver_setPtr(self->textInput, nullptr);
  if (widget && kxWidget_handleTextInput(widget)) {
    kxObserver_setPtr(self->textInput, widget);
    kxGuiManager_showVirtualKeyboard(self);
  } else {
    kxGuiManager_hideVirtualKeyboard(self);
  }
}

// A keyboard made visible is not yet shown: it shows once it stands in the main widget.
void kxGuiManager::showVirtualKeyboard(kxGuiManager* self) {
  kxWidget* keyboard = kxGuiManager_getVirtualKeyboard(self);
  if (!keyboard || !self->mainWidget) return;
  // Already visible in the main widget: nothing is changed, not even its place.
  if (kxWidget_isVisible(keyboard) && kxWidget_parentWidget(keyboard) == self->mainWidget) return;
  // The scale is at least 1, which keeps the division below from dividing by zero.
  kxInt32 scale = std::max(static_cast<kxInt32>(kxDeviceSpecs_getPixelScale()), 1);
  kxInt32 w = self->geometry.w / scale, h = self->geometry.h / scale;
  kxTree_addChild(self->mainWidget, keyboard);
  // The keyboard covers the bottom third. Example: 800 by 600 at scale 2 gives w 400 and h 300, so
  // the keyboard is placed at (0, 200), 400 by 100.
  kxRect place{0, h - h / 3, w, h / 3};
  kxWidget_setRect(keyboard, &place);
  kxWidget_setVisible(keyboard, true);
  kxWidget_moveToTop(keyboard);
}

void kxGuiManager::hideVirtualKeyboard(kxGuiManager* self) {
  kxWidget* keyboard = kxGuiManager_getVirtualKeyboard(self);
  if (!keyboard) return;
  kxWidget_setVisible(keyboard, false);
  // Removed from the tree, the keyboard still lives through the reference taken in
  // getVirtualKeyboard.
  kxTree_setParent(keyboard, nullptr);
}

kxWidget* kxGuiManager::getVirtualKeyboard(kxGuiManager* self) {
  if (kxDeviceSpecs_hasKeyboard()) return nullptr;
  // Made once on first need; when making it fails, every later call tries again.
  if (!self->virtualKeyboard) {
    // The keyboard's class sits above the manager's: it is made by name.
    self->virtualKeyboard = kxOOP_cast<kxWidget>(kxOOP_newFromName("kxVirtualKeyboard"));
    // The extra reference keeps the keyboard alive while it is out of the tree.
    if (self->virtualKeyboard) kxBaseClass_ref(self->virtualKeyboard);
  }
  return self->virtualKeyboard;
}

void kxGuiManager::mainWidgetglobalEventDispatch(kxGuiManager* self, kxEvent* event) {
  if (kxDeviceSpecs_hasKeyboard() || !event) return;
  kxInt32 type = kxEvent_getType(event);
  // Only presses and focus changes can end text input; any other event is ignored here.
  if (type != kxEventType_MousePress && type != kxEventType_FocusIn && type != kxEventType_FocusOut) return;
  auto* source = kxOOP_cast<kxWidget>(kxEvent_getSource(event));
  auto* input = kxOOP_cast<kxWidget>(kxObserver_getPtr(self->textInput));
  // A source that takes text input itself, or the text-input widget, keeps the keyboard up.
  if (!source || !input || source == input || kxWidget_handleTextInput(source)) return;
  // A source inside the virtual keyboard, at any depth, keeps the keyboard up as well.
  for (kxWidget* w = source; w; w = kxWidget_parentWidget(w)) {
    if (w == self->virtualKeyboard) return;
  }
  kxWidget_releaseFocus(input);
  kxGuiManager_hideVirtualKeyboard(self);
}

// ---- routing ------------------------------------------------------------------------------------

bool kxGuiManager::sendEvent(kxGuiManager* self, kxWidget* target, kxEvent* event) {
  if (!event) return false;
  if (inputLocked) {
    kxInt32 type = kxEvent_getType(event);
    // Types outside 0 to 23 never count as input; a type not in the mask gets no target, but
    // listeners still hear it, with a null source.
    bool input = type >= 0 && type < 24 && (kLockedInputTypes >> type & 1u);
    target = input ? self->mainWidget : nullptr;
  }
  // Listeners filter by the receiving widget, so the source is set before they hear the event.
  kxEvent_setSource(event, target);
  kxSigSlot_emit<"dispatchEvent">(self, event);
  // The listeners hear the event before the widget does, even when there is no target.
  if (target) kxWidget_dispatchEvent(target, event);
  return kxEvent_isConsumed(event);
}

void kxGuiManager::dispatchEvent(kxGuiManager* self, kxEvent* event) {
  if (!event) return;
  kxInt32 type = kxEvent_getType(event);
  if (auto* mouse = kxOOP_cast<kxMouseEvent>(event);
      mouse && type >= kxEventType_MouseMove && type <= kxEventType_MouseWheel) {
    // The mouse branch needs both a kxMouseEvent object and a type from MouseMove to MouseWheel;
    // other types of that class fall through to the checks below.
    dispatchMouse(self, mouse, type);
  } else if (auto* key = kxOOP_cast<kxKeyEvent>(event);
             key && (type == kxEventType_KeyPress || type == kxEventType_KeyRelease)) {
    dispatchKey(self, key);
  } else if (auto* size = kxOOP_cast<kxSizeEvent>(event); size && type == kxEventType_Size) {
    dispatchSize(self, size);
  } else if (type == kxEventType_Close) {
    kxGuiManager_handleCloseEvent(self, event);
  } else if (type == kxEventType_Quit) {
    kxGuiManager_handleQuitEvent(self, event);
  } else if (type == kxEventType_Accelerate) {
    // Accelerate has no target: only the "dispatchEvent" listeners hear it, and the original is
    // marked consumed if they consume the copy.
    sendCopy(self, nullptr, event);
  } else if (type == kxEventType_Deactivate) {
    // Deactivation forgets held keys, buttons, drag and capture, so nothing stays held after the
    // window loses input.
    kxGuiManager_resetInputState(self);
  }
}

void kxGuiManager::handleMouseMotionEvent(kxGuiManager* self, kxMouseEvent* event) {
  kxWidget* under = kxGuiManager_getWidgetAt(self, event->windowX, event->windowY);
  // previousMouse still holds the position before this move, since dispatchMouse updates it only
  // after this handler.
  kxWidget* before = kxGuiManager_getWidgetAt(self, self->previousMouse.x, self->previousMouse.y);
  // A dragging widget receives the move as MouseDrag, and then the widget under the pointer gets
  // no plain move.
  if (self->dragWidget) sendCopy(self, self->dragWidget, event, kxEventType_MouseDrag);
  if (!self->dragWidget) sendCopy(self, self->captureWidget ? self->captureWidget : under, event);
  // Leave and enter are sent only when the widget under the pointer changed and no widget has
  // captured the mouse; the tip timer restarts for the newly entered widget.
  if (before && before != under && !self->captureWidget) {
    sendCopy(self, before, event, kxEventType_MouseLeave);
    kxTimer_stop(self->tipTimer);
    sendCopy(self, under, event, kxEventType_MouseEnter);
    kxTimer_start(self->tipTimer);
  }
}

void kxGuiManager::handleMouseInputEvent(kxGuiManager* self, kxMouseEvent* event) {
  kxInt32 type = kxEvent_getType(event);
  // Drag wins over capture, and the widget under the pointer is used only when neither is set.
  kxWidget* target = self->dragWidget ? self->dragWidget : self->captureWidget;
  if (!target) target = kxGuiManager_getWidgetAt(self, event->windowX, event->windowY);
  // The target is chosen before drag and capture are cleared, so the release still reaches the
  // widget that dragged or captured.
  if (type == kxEventType_MouseRelease) self->dragWidget = self->captureWidget = nullptr;
  if (type == kxEventType_MousePress) {
    kxTimer_stop(self->tipTimer);
    // Activate is sent to the target whether or not it is enabled; the press itself reaches it
    // below only when its whole chain is enabled.
    if (target) {
      kxEvent* activate = kxEvent_ctor(nullptr, true);
      if (activate) {
        kxEvent_setType(activate, kxEventType_Activate);
        kxGuiManager_sendEvent(self, target, activate);
        kxOOP_release(activate);
      }
      // A target that accepts dragging receives the following moves as drags until the release.
      if (kxWidget_acceptDrag(target)) self->dragWidget = target;
    }
  }
  if (target && enabledWithAncestors(target)) sendCopy(self, target, event);
}

// One delivery: the widget's own dispatch offers the event to its ancestors in turn.
void kxGuiManager::handleMouseWheelEvent(kxGuiManager* self, kxMouseEvent* event) {
  kxWidget* under = kxGuiManager_getWidgetAt(self, event->windowX, event->windowY);
  if (under && enabledWithAncestors(under)) sendCopy(self, under, event);
}

// Keys act on their press: a Tab release moves the focus no further.
void kxGuiManager::handleKeyEvent(kxGuiManager* self, kxKeyEvent* event) {
  kxWidget* target = kxWidget_getInputFocusedWidget();
  if (!target) return;
  // A disabled target gets no key, yet a Tab press on it still moves the focus below.
  if (enabledWithAncestors(target) && sendCopy(self, target, event)) return;
  if (event->key != kxKey_Tab || kxEvent_getType(event) != kxEventType_KeyPress) return;
  if (kxWidget* next = kxGuiManager_findNextFocuseableWidget(self, target)) kxWidget_requestFocus(next);
}

void kxGuiManager::handleCloseEvent(kxGuiManager* self, kxEvent* event) {
  auto* source = kxOOP_cast<kxWidget>(kxEvent_getSource(event));
  if (!source) return;
  // The source is queued for deletion only when it consumed the close, is not the main widget, and
  // is set to be destroyed on close.
  if (kxGuiManager_sendEvent(self, source, event) && source != self->mainWidget && kxWidget_getDestroyOnClose(source)) {
    kxGuiManager_pushDirtyWidget(self, source);
  }
}

void kxGuiManager::handleQuitEvent(kxGuiManager* self, kxEvent* event) {
  // The quit event goes straight to the main widget, with no copy.
  kxGuiManager_sendEvent(self, self->mainWidget, event);
}

void kxGuiManager::handleShortcutEvent(kxGuiManager* self, kxShortcutEvent* event) {
  // The target is the input-focused widget, else the mouse-focused one, else the main widget.
  kxWidget* target = kxWidget_getInputFocusedWidget();
  if (!target) target = kxWidget_getMouseFocusedWidget();
  if (!target) target = self->mainWidget;
  if (target) sendCopy(self, target, event);
}

kxWidget* kxGuiManager::getWidgetAt(kxGuiManager* self, kxInt32 x, kxInt32 y) {
  return self->mainWidget ? kxWidget_getWidgetAt(self->mainWidget, x, y) : nullptr;
}

// ---- held input ---------------------------------------------------------------------------------

kxUInt32 kxGuiManager::getModifiers(kxGuiManager* self) { return self->modifiers; }
kxUInt32 kxGuiManager::getMouseButtons(kxGuiManager* self) { return self->buttons; }

void kxGuiManager::processModifiers(kxGuiManager* self, kxKeyEvent* event) {
  // Left and right keys of a kind share one bit, so the release of either clears it.
  if (kxUInt32 bit = modifierBit(event->key)) {
    if (kxEvent_getType(event) == kxEventType_KeyPress) {
      self->modifiers |= bit;
    } else {
      self->modifiers &= ~bit;
    }
  }
  // Each key event carries the full set of held modifiers after this update.
  event->modifiers = self->modifiers;
}

void kxGuiManager::processMouseButtons(kxGuiManager* self, kxMouseEvent* event) {
  kxUInt32 bit = event->buttons;
  // Only a single-button value changes the held state; a value with several bits is delivered but
  // not recorded.
  bool single = bit == kxMouseButton_Left || bit == kxMouseButton_Other || bit == kxMouseButton_Right;
  kxInt32 type = kxEvent_getType(event);
  if (single && type == kxEventType_MousePress) {
    // The button bit is recorded in both held buttons and held modifiers.
    self->buttons |= bit;
    self->modifiers |= bit;
  } else if (single && type == kxEventType_MouseRelease) {
    self->buttons &= ~bit;
    self->modifiers &= ~bit;
  }
  // The event carries its own bits plus all held ones.
  event->buttons |= self->buttons;
  event->modifiers |= self->modifiers;
}

// A release forgets only its own key, so the keys still held keep forming shortcuts.
void kxGuiManager::processKeySequence(kxGuiManager* self, kxKeyEvent* event) {
  bool press = kxEvent_getType(event) == kxEventType_KeyPress;
  if (press) {
    // Both the key code and the character are added, and both are removed on release.
    kxKeySequenceManager_addKey(self->keySequence, event->key);
    kxKeySequenceManager_addKey(self->keySequence, event->character);
  } else {
    kxKeySequenceManager_removeKey(self->keySequence, event->key);
    kxKeySequenceManager_removeKey(self->keySequence, event->character);
  }
  kxString* held = kxString_ctor(nullptr, true);
  if (!held) return;
  bool any = kxKeySequenceManager_getSequenceString(self->keySequence, held);
  // Example: with Ctrl held, pressing S changes the sequence text and sends one shortcut; an
  // auto-repeated S press gives the same text and sends none.
  bool repeated = any && std::strcmp(kxString_get(held), kxString_get(self->currentSequence)) == 0;
  if (press && any && !repeated) {
    kxShortcutEvent* shortcut = kxShortcutEvent_ctor(nullptr, true);
    if (shortcut) {
      kxShortcutEvent_setKeySequence(shortcut, held);
      kxGuiManager_handleShortcutEvent(self, shortcut);
      // A consumed shortcut marks the key event consumed, which stops dispatchKey from going on.
      if (kxEvent_isConsumed(shortcut)) kxEvent_consume(event);
      kxOOP_release(shortcut);
    }
  }
  // Stored on every event, releases included, so the next press is compared with the current held
  // set.
  kxString_set(self->currentSequence, kxString_get(held));
  kxOOP_release(held);
}

void kxGuiManager::resetInputState(kxGuiManager* self) {
  self->modifiers = self->buttons = 0;
  self->dragWidget = self->captureWidget = nullptr;
  kxKeySequenceManager_clear(self->keySequence);
  kxString_clear(self->currentSequence);
}

kxWidget* kxGuiManager::findNextFocuseableWidget(kxGuiManager*, kxWidget* widget) {
  // For each level, the siblings after the current widget are searched, each sibling first and
  // then its direct children; then the search climbs to the parent and goes on after it. Null is
  // answered once a widget without a parent is reached.
  for (kxWidget* current = widget; current;) {
    kxWidget* parent = kxWidget_parentWidget(current);
    if (!parent) return nullptr;
    kxListItem* item = kxList_find(parent->children, current);
    // When the current widget is not found in its parent's children, no sibling is searched and
    // the search goes up a level.
    for (item = item ? item->next : nullptr; item; item = item->next) {
      auto* sibling = kxOOP_cast<kxWidget>(static_cast<kxBaseClass*>(item->data));
      if (!sibling) continue;
      if (kxWidget_isFocusable(sibling)) return sibling;
      if (kxWidget* child = focusableChild(sibling)) return child;
    }
    current = parent;
  }
  return nullptr;
}

// ---- capture, tooltip, modes --------------------------------------------------------------------

void kxGuiManager::captureMouse(kxGuiManager* self, kxWidget* widget) { self->captureWidget = widget; }

void kxGuiManager::rescheduleTooltip(kxGuiManager* self) {
  // Stopping and starting again restarts the full delay from now.
  kxTimer_stop(self->tipTimer);
  kxTimer_start(self->tipTimer);
}

void kxGuiManager::slotTipTimer(kxGuiManager* self) {
  // Stopped first, so each tip is shown once per scheduling.
  kxTimer_stop(self->tipTimer);
  kxWidget* hovered = kxWidget_getMouseFocusedWidget();
  if (!hovered) return;
  kxTipEvent* tip = kxTipEvent_ctor(nullptr, true);
  if (!tip) return;
  // The tip event is sent to the hovered widget and released right after.
  kxTipEvent_tipEvent(tip, hovered, 0, 0);
  kxGuiManager_sendEvent(self, hovered, tip);
  kxOOP_release(tip);
}

bool kxGuiManager::setEnableGuiServiceMode(kxGuiManager* self, bool enable) {
  bool previous = self->serviceMode != 0;
  self->serviceMode = enable ? 1 : 0;
  // A repaint is asked for only when the mode really changed.
  if (previous != enable) kxGuiManager_requestRepaint(self);
  return previous;
}
bool kxGuiManager::getEnableGuiServiceMode(kxGuiManager* self) { return self->serviceMode != 0; }

kxGuiManager* kxGuiManager::getInstance(kxClassRecord*) { return instance; }

// The lock shows the wait cursor, so a change is painted.
bool kxGuiManager::lockInput(kxClassRecord*, bool lock) {
  bool previous = inputLocked;
  inputLocked = lock;
  // Without a manager the lock changes but nothing is repainted; the wait cursor appears at the
  // next painted frame.
  if (instance && previous != lock) kxGuiManager_requestRepaint(instance);
  return previous;
}
bool kxGuiManager::isInputLocked(kxClassRecord*) { return inputLocked; }
