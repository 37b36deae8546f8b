// The widget's lifetime, geometry, sizes, flags, look resources, layout hook, actions and texts.
// Painting, events and focus live in kxWidgetPaint.cpp, kxWidgetEvents.cpp and kxWidgetFocus.cpp.
#include "kxWidget.h"

#include "kxAction.h"
#include "kxBaseDecorator.h"
#include "kxCloseEvent.h"
#include "kxFocusEvent.h"
#include "kxFocusManager.h"
#include "kxFont.h"
#include "kxGuiDefaults.h"
#include "kxGuiLink.h"
#include "kxImage.h"
#include "kxKeyEvent.h"
#include "kxLayout.h"
#include "kxModuleClasses.h"
#include "kxMouseEvent.h"
#include "kxMoveEvent.h"
#include "kxObserver.h"
#include "kxPainter.h"
#include "kxPalette.h"
#include "kxPtrList.h"
#include "kxQuitEvent.h"
#include "kxReference.h"
#include "kxShortcut.h"
#include "kxShortcutEvent.h"
#include "kxSizeEvent.h"
#include "kxString.h"
#include "kxTimer.h"
#include "kxTipEvent.h"
#include "kxTypedMaps.h"
#include "kxWidgetShared.h"

KX_DEFINE_CLASS(kxWidget)

kxWidgetGlobals kxWidget_globals;

namespace {

// Five seconds, at 1 000 000 microseconds to a second, for the shared tip-hide timer.
constexpr kxInt64 kTipHideMicroseconds = 5000000;
// The creation-time maximum width and height.
constexpr kxInt32 kMaximumExtent = 65535;

// A shortcut's "activated" runs the action it was registered for.
void runAction(kxAction* action, kxBaseClass*) { kxAction_doAction(action); }

// One timer shared by every widget and kept in the globals; ticks are set only when it is made. If
// construction fails, null is returned and the next call tries again.
kxTimer* tipHideTimer() {
  if (!kxWidget_globals.tipHideTimer) {
    kxWidget_globals.tipHideTimer = kxTimer_ctor(nullptr, true);
    if (kxWidget_globals.tipHideTimer) kxTimer_setTicks(kxWidget_globals.tipHideTimer, kTipHideMicroseconds);
  }
  return kxWidget_globals.tipHideTimer;
}

// Every field but the listed ones at its creation value, and the tooltip timer heard.
void initState(kxWidget* self) {
  // Used by both create and clone, so a clone starts from these values rather than the source's.
  // Each call also connects this widget's slotTipHideTimer to the shared timer.
  self->mustRefit = 0;
  self->visible = 1;
  self->opaque = 0;
  self->enabled = 1;
  self->focusable = 0;
  self->dragAccepted = 0;
  self->rect = {0, 0, 0, 0};
  self->contentRect = {0, 0, 0, 0};
  self->minimumSize = {0, 0};
  self->maximumSize = {kMaximumExtent, kMaximumExtent};
  self->orientation = kxOrientation_Horizontal;
  self->opacity = 255;
  self->sizeFlagW = self->sizeFlagH = kxSizeFlag_Expanding;
  self->isRealized = 0;
  self->destroyOnClose = 0;
  if (kxTimer* timer = tipHideTimer()) KX_CONNECT(timer, "tick", self, slotTipHideTimer);
}

// Clears a global pointer only when it points at this widget; pointers to other widgets stay.
void forget(kxWidget*& pointer, kxWidget* widget) {
  if (pointer == widget) pointer = nullptr;
}

// Null holder gives null; the pointer is cast with no check of its type.
template <class T>
T* heldBy(kxReference* holder) {
  return holder ? reinterpret_cast<T*>(kxReference_getPtr(holder)) : nullptr;
}

// The rectangle with one part replaced, handed to setRect.
template <class Change>
void changeRect(kxWidget* self, Change change) {
  // Going through setRect means a partial change gets the same events and invalidation as a full
  // one. For example, setWidth(120) on {10, 20, 50, 30} gives {10, 20, 120, 30} and sends only a
  // size event.
  kxRect r = *kxWidget_getRect(self);
  change(r);
  kxWidget_setRect(self, &r);
}

// Hands an event about the widget's own state to its processEvent, then releases it.
void sendOwnEvent(kxWidget* self, kxEvent* event) {
  // A repaint is asked for even when the event could not be made.
  kxGuiLink_requestRepaint();
  if (!event) return;
  // The widget handles its own event at once; the event is released here, not by the caller.
  kxWidget_processEvent(self, event);
  kxOOP_release(event);
}

// Linear search of the parent's children by uid; null when the parent has no children list or the
// child is not in it.
kxListItem* childItem(kxTree* parent, kxWidget* child) {
  kxUid uid = kxBaseClass_getUid(child);
  for (kxListItem* item = parent->children ? parent->children->first : nullptr; item; item = item->next) {
    if (cmp_by_id(static_cast<kxTree*>(item->data), &uid)) return item;
  }
  return nullptr;
}

// Moves the widget to one end of its parent's children without touching reference counts.
void moveInParent(kxWidget* self, bool toEnd) {
  kxTree* parent = self->parent;
  kxListItem* item = parent ? childItem(parent, self) : nullptr;
  if (!item) return;
  // The node pointer is kept before its item is removed, then pushed back on the chosen end; the
  // list end is painted last and so lies on top.
  auto* node = static_cast<kxTree*>(item->data);
  kxList_removeItem(parent->children, item);
  if (toEnd) {
    kxList_pushBack(parent->children, node);
  } else {
    kxList_pushFront(parent->children, node);
  }
}

// Adds the frame around the content (rect minus content rect) to the preferred size. Rect 100x40,
// content 90x30 and preferred 50x20 give 60x30.
kxSize contentGrowth(kxWidget* self) {
  kxSize preferred = kxWidget_getPreferredSize(self);
  return {self->rect.w - self->contentRect.w + preferred.w, self->rect.h - self->contentRect.h + preferred.h};
}

}  // namespace

// Null for a null widget or when the parent is not a widget.
kxWidget* kxWidget_parentWidget(kxWidget* widget) { return widget ? kxOOP_cast<kxWidget>(widget->parent) : nullptr; }

// ---- lifetime ------------------------------------------------------------------------------

bool kxWidget::create(kxWidget* self) {
  // On failure the owned holders are not there, so state is not initialised.
  if (!kxFields_create(self)) return false;
  initState(self);
  return true;
}

// A copy starts as a new widget: its own empty holders, no palette, decorator or layout.
kxBaseClass* kxWidget::clone(kxWidget* self, kxWidget* destination) {
  if (!kxFields_cloneFresh(self, destination)) return nullptr;
  initState(destination);
  return destination;
}

void kxWidget::destroy(kxWidget* self) {
  // The global pointers are cleared first so that the focus and active getters never answer a
  // widget being destroyed. The GUI manager is told next. Actions are removed one by one, each
  // releasing its reference and emitting "actionRemoved", before the fields and the actions list
  // are destroyed.
  forget(kxWidget_globals.inputFocusWidget, self);
  forget(kxWidget_globals.mouseFocusWidget, self);
  forget(kxWidget_globals.activeWidget, self);
  kxGuiLink_widgetGone(self);
  if (self->actions) kxWidget_removeAllActions(self);
  kxFields_destroy(self);
}

void kxWidget::initProperties(kxClassRecord*) {}

void kxWidget::realized(kxWidget*) {}

void kxWidget::localeChanged(kxWidget*) {}

bool kxWidget::handleTextInput(kxWidget*) { return false; }

bool kxWidget::close(kxWidget* self) {
  // Without a GUI manager, nothing is queued. With one, a close event sourced at this widget is
  // queued, and the queue owns it. The answer is true either way.
  if (!kxGuiLink_hasManager()) return true;
  kxCloseEvent* event = kxCloseEvent_ctor(nullptr, true);
  if (event) kxEvent_setSource(event, self);
  kxGuiLink_pushEvent(event);
  return true;
}

void kxWidget::setDestroyOnClose(kxWidget* self, bool destroy) { self->destroyOnClose = destroy; }

bool kxWidget::getDestroyOnClose(kxWidget* self) { return self->destroyOnClose != 0; }

// ---- geometry ------------------------------------------------------------------------------

const kxRect* kxWidget::getRect(kxWidget* self) { return &self->rect; }

kxRect kxWidget::getContentRect(kxWidget* self) { return self->contentRect; }

void kxWidget::setContentRect(kxWidget* self, const kxRect* rect) {
  // A null rect is ignored.
  if (rect) self->contentRect = *rect;
}

// The move is announced before the size, so a subclass reacting to the move sees the old size.
void kxWidget::setRect(kxWidget* self, const kxRect* rect) {
  // A null rect changes nothing.
  if (!rect) return;
  const kxRect r = *rect;
  bool changed = false;
  if (r.x != self->rect.x || r.y != self->rect.y) {
    self->rect.x = r.x;
    self->rect.y = r.y;
    kxMoveEvent* event = kxMoveEvent_ctor(nullptr, true);
    if (event) kxMoveEvent_moveEvent(event, self, r.x, r.y);
    sendOwnEvent(self, event);
    changed = true;
  }
  if (r.w != self->rect.w || r.h != self->rect.h) {
    self->rect.w = r.w;
    self->rect.h = r.h;
    kxSizeEvent* event = kxSizeEvent_ctor(nullptr, true);
    if (event) kxSizeEvent_sizeEvent(event, self, r.w, r.h);
    // The content rect and layout margins are reset before the size event is processed, so a
    // handler that sets its own content rect or margins is not overwritten.
    self->contentRect = {0, 0, r.w, r.h};
    if (self->layout) {
      const kxMargins none{0, 0, 0, 0};
      kxLayout_setContentMargins(self->layout, &none);
    }
    sendOwnEvent(self, event);
    changed = true;
  }
  // An unchanged rect does nothing at all: no events, no invalidation and no repaint.
  if (changed) kxWidget_invalidate(self);
}

void kxWidget::setWidth(kxWidget* self, kxInt32 width) {
  changeRect(self, [&](kxRect& r) { r.w = width; });
}

kxInt32 kxWidget::getWidth(kxWidget* self) { return self->rect.w; }

void kxWidget::setHeight(kxWidget* self, kxInt32 height) {
  changeRect(self, [&](kxRect& r) { r.h = height; });
}

kxInt32 kxWidget::getHeight(kxWidget* self) { return self->rect.h; }

kxSize kxWidget::getSize(kxWidget* self) { return {self->rect.w, self->rect.h}; }

void kxWidget::setSize(kxWidget* self, kxSize size) {
  changeRect(self, [&](kxRect& r) {
    r.w = size.w;
    r.h = size.h;
  });
}

kxPoint kxWidget::getPos(kxWidget* self) { return {self->rect.x, self->rect.y}; }

void kxWidget::setPos(kxWidget* self, kxPoint position) {
  changeRect(self, [&](kxRect& r) {
    r.x = position.x;
    r.y = position.y;
  });
}

void kxWidget::setPosX(kxWidget* self, kxInt32 x) {
  changeRect(self, [&](kxRect& r) { r.x = x; });
}

kxInt32 kxWidget::getPosX(kxWidget* self) { return self->rect.x; }

void kxWidget::setPosY(kxWidget* self, kxInt32 y) {
  changeRect(self, [&](kxRect& r) { r.y = y; });
}

kxInt32 kxWidget::getPosY(kxWidget* self) { return self->rect.y; }

// Adds each ancestor's position and content offset, recursing up to the root. A parent at root
// (10, 10) with content at (2, 3) and a child at (5, 5) gives (17, 18).
kxPoint kxWidget::getAbsolutePos(kxWidget* self) {
  kxWidget* parent = kxWidget_parentWidget(self);
  if (!parent) return {self->rect.x, self->rect.y};
  kxPoint origin = kxWidget_getAbsolutePos(parent);
  return {origin.x + parent->contentRect.x + self->rect.x, origin.y + parent->contentRect.y + self->rect.y};
}

bool kxWidget::pointIn(kxWidget* self, kxInt32 x, kxInt32 y) {
  // Local coordinates: x from 0 to w - 1 and y from 0 to h - 1.
  return x >= 0 && x < self->rect.w && y >= 0 && y < self->rect.h;
}

// Children are asked from the last to the first: the one painted last is on top.
kxWidget* kxWidget::getWidgetAt(kxWidget* self, kxInt32 x, kxInt32 y) {
  // x and y are in the parent's content coordinates, as the rect is. A point in the frame but
  // outside the content rect hits this widget itself. Children get coordinates relative to the
  // content origin.
  if (!kxWidget_isVisible(self) || !kxRect_pointInRect(&self->rect, x, y)) return nullptr;
  kxInt32 lx = x - self->rect.x;
  kxInt32 ly = y - self->rect.y;
  if (!kxRect_pointInRect(&self->contentRect, lx, ly)) return self;
  for (kxListItem* item = self->children ? self->children->last : nullptr; item; item = item->prev) {
    auto* child = kxOOP_cast<kxWidget>(static_cast<kxBaseClass*>(item->data));
    kxWidget* found = child ? kxWidget_getWidgetAt(child, lx - self->contentRect.x, ly - self->contentRect.y) : nullptr;
    if (found) return found;
  }
  return self;
}

// Each half is divided on its own: a 101-wide parent and a 50-wide widget give 50 - 25. Sizes are
// asked, not read: the main window answers its size in logical units.
void kxWidget::centerToParent(kxWidget* self) {
  kxWidget* reference = kxWidget_parentWidget(self);
  if (!reference) reference = kxGuiLink_getMainWidget();
  // Nothing happens when there is neither a parent nor a main widget, or when this widget is the
  // main widget.
  if (!reference || reference == self) return;
  kxSize outer = kxWidget_getSize(reference), own = kxWidget_getSize(self);
  kxWidget_setPos(self, kxPoint{outer.w / 2 - own.w / 2, outer.h / 2 - own.h / 2});
}

// The three resizes go through the setters, so size events and invalidation follow.
void kxWidget::resizeToContent(kxWidget* self) { kxWidget_setSize(self, contentGrowth(self)); }

void kxWidget::resizeWidthToContent(kxWidget* self) { kxWidget_setWidth(self, contentGrowth(self).w); }

void kxWidget::resizeHeightToContent(kxWidget* self) { kxWidget_setHeight(self, contentGrowth(self).h); }

void kxWidget::moveToTop(kxWidget* self) {
  moveInParent(self, true);
  kxGuiLink_requestRepaint();
}

void kxWidget::moveToBottom(kxWidget* self) {
  moveInParent(self, false);
  kxGuiLink_requestRepaint();
}

// ---- sizes ---------------------------------------------------------------------------------

kxSize kxWidget::getPreferredSize(kxWidget* self) {
  // Without a layout, the preferred size is the minimum size.
  return self->layout ? kxLayoutElement_getPreferredSize(self->layout) : kxWidget_getMinimumSize(self);
}

kxSize kxWidget::getPreferredMinimumSize(kxWidget* self) {
  return self->layout ? kxLayoutElement_getMinimumSize(self->layout) : kxSize{0, 0};
}

// The size limits are stored without invalidating and without changing the current rect.
void kxWidget::setMinimumSize(kxWidget* self, kxSize size) { self->minimumSize = size; }

kxSize kxWidget::getMinimumSize(kxWidget* self) { return self->minimumSize; }

void kxWidget::setMaximumSize(kxWidget* self, kxSize size) { self->maximumSize = size; }

kxSize kxWidget::getMaximumSize(kxWidget* self) { return self->maximumSize; }

void kxWidget::setMinimumWidth(kxWidget* self, kxInt32 width) { self->minimumSize.w = width; }

kxInt32 kxWidget::getMinimumWidth(kxWidget* self) { return self->minimumSize.w; }

void kxWidget::setMaximumWidth(kxWidget* self, kxInt32 width) { self->maximumSize.w = width; }

kxInt32 kxWidget::getMaximumWidth(kxWidget* self) { return self->maximumSize.w; }

void kxWidget::setMinimumHeight(kxWidget* self, kxInt32 height) { self->minimumSize.h = height; }

kxInt32 kxWidget::getMinimumHeight(kxWidget* self) { return self->minimumSize.h; }

void kxWidget::setMaximumHeight(kxWidget* self, kxInt32 height) { self->maximumSize.h = height; }

kxInt32 kxWidget::getMaximumHeight(kxWidget* self) { return self->maximumSize.h; }

void kxWidget::setSizeFlags(kxWidget* self, kxInt32 w, kxInt32 h) {
  self->sizeFlagW = w;
  self->sizeFlagH = h;
  // Invalidation marks this widget and its ancestors for a refit.
  kxWidget_invalidate(self);
}

// Both single-flag setters keep the other flag and invalidate through setSizeFlags.
void kxWidget::setSizeFlagW(kxWidget* self, kxInt32 flag) { kxWidget_setSizeFlags(self, flag, self->sizeFlagH); }

void kxWidget::setSizeFlagH(kxWidget* self, kxInt32 flag) { kxWidget_setSizeFlags(self, self->sizeFlagW, flag); }

kxInt32 kxWidget::getSizeFlagW(kxWidget* self) { return self->sizeFlagW; }

kxInt32 kxWidget::getSizeFlagH(kxWidget* self) { return self->sizeFlagH; }

void kxWidget::setOrientation(kxWidget* self, kxInt32 orientation) {
  self->orientation = orientation;
  kxWidget_invalidate(self);
}

kxInt32 kxWidget::getOrientation(kxWidget* self) { return self->orientation; }

// ---- flags ---------------------------------------------------------------------------------

bool kxWidget::isVisible(kxWidget* self) { return self->visible != 0; }

void kxWidget::setVisible(kxWidget* self, bool visible) {
  // An unchanged value sends no event.
  if (visible == (self->visible != 0)) return;
  self->visible = visible;
  kxEvent* event = kxEvent_ctor(nullptr, true);
  // Only showing invalidates; hiding repaints through sendOwnEvent.
  if (visible) kxWidget_invalidate(self);
  if (event) {
    kxEvent_setSource(event, self);
    kxEvent_setType(event, visible ? kxEventType_Show : kxEventType_Hide);
  }
  sendOwnEvent(self, event);
}

bool kxWidget::isOpaque(kxWidget* self) { return self->opaque != 0; }

void kxWidget::setOpaque(kxWidget* self, bool opaque) {
  // Opacity, opaqueness and the enabled flag are stored as given and only ask for a repaint.
  self->opaque = opaque;
  kxGuiLink_requestRepaint();
}

void kxWidget::setOpacity(kxWidget* self, kxInt32 opacity) {
  self->opacity = opacity;
  kxGuiLink_requestRepaint();
}

kxInt32 kxWidget::getOpacity(kxWidget* self) { return self->opacity; }

bool kxWidget::isEnabled(kxWidget* self) { return self->enabled != 0; }

void kxWidget::setEnabled(kxWidget* self, bool enabled) {
  self->enabled = enabled;
  kxGuiLink_requestRepaint();
}

bool kxWidget::isFocusable(kxWidget* self) { return self->focusable != 0; }

void kxWidget::setFocusable(kxWidget* self, bool focusable) { self->focusable = focusable; }

bool kxWidget::haveInputFocus(kxWidget* self) { return kxWidget_globals.inputFocusWidget == self; }

bool kxWidget::haveMouseFocus(kxWidget* self) { return kxWidget_globals.mouseFocusWidget == self; }

bool kxWidget::isActive(kxWidget* self) { return kxWidget_globals.activeWidget == self; }

bool kxWidget::acceptDrag(kxWidget* self) { return self->dragAccepted != 0; }

void kxWidget::setAcceptDrag(kxWidget* self, bool accept) { self->dragAccepted = accept; }

// ---- look resources ------------------------------------------------------------------------

kxPalette* kxWidget::getPalette(kxWidget* self) {
  // The nearest palette set on this widget or an ancestor wins; otherwise the GUI default is used.
  for (kxWidget* w = self; w; w = kxWidget_parentWidget(w)) {
    if (w->palette) return w->palette;
  }
  return kxGuiDefaults_getPalette();
}

void kxWidget::setPalette(kxWidget* self, kxPalette* palette) {
  kxOOP_releaseField(self->palette);
  self->palette = kxPalette_copy(palette);
  kxGuiLink_requestRepaint();
}

kxBaseDecorator* kxWidget::getDecorator(kxWidget* self) {
  return self->decorator ? self->decorator : kxGuiDefaults_getDecorator();
}

// The new decorator is referenced before the old one is released: it may be the same one.
void kxWidget::setDecorator(kxWidget* self, kxBaseDecorator* decorator) {
  // Null is ignored, so once set, a decorator cannot be cleared back to the default this way.
  if (!decorator) return;
  kxBaseClass_ref(decorator);
  kxOOP_release(self->decorator);
  self->decorator = decorator;
  kxGuiLink_requestRepaint();
}

kxFont* kxWidget::getFont(kxWidget* self) {
  for (kxWidget* w = self; w; w = kxWidget_parentWidget(w)) {
    // The font is read through an observer: an observer that holds no font lets the search go on
    // to the parent.
    if (kxBaseClass* font = w->font ? kxObserver_getPtr(w->font) : nullptr) return static_cast<kxFont*>(font);
  }
  return kxGuiDefaults_getFont();
}

void kxWidget::setFont(kxWidget* self, kxFont* font) {
  // Without a font holder only a repaint happens.
  if (self->font) kxObserver_setPtr(self->font, font);
  kxGuiLink_requestRepaint();
}

kxMouseCursor* kxWidget::getMouseCursor(kxWidget* self) {
  for (kxWidget* w = self; w; w = kxWidget_parentWidget(w)) {
    if (auto* cursor = heldBy<kxMouseCursor>(w->mouseCursor)) return cursor;
  }
  return kxGuiDefaults_getMouseCursor();
}

void kxWidget::setMouseCursor(kxWidget* self, kxMouseCursor* cursor) {
  if (self->mouseCursor) kxReference_setPtr(self->mouseCursor, reinterpret_cast<kxBaseClass*>(cursor));
  kxGuiLink_requestRepaint();
}

kxImage* kxWidget::getImageIcon(kxWidget* self) {
  // On the first ask the default is stored in the widget's own reference, so later calls answer it
  // even if the default changes.
  if (auto* own = heldBy<kxImage>(self->imageIcon)) return own;
  kxImage* fallback = kxGuiDefaults_getImageIcon();
  if (fallback && self->imageIcon) kxReference_setPtr(self->imageIcon, fallback);
  return fallback;
}

void kxWidget::setImageIcon(kxWidget* self, kxImage* image) {
  if (self->imageIcon) kxReference_setPtr(self->imageIcon, image);
}

// ---- layout hook ---------------------------------------------------------------------------

void kxWidget::setLayout(kxWidget* self, kxLayout* layout) {
  // Only the first non-null layout is taken; later calls are ignored. The layout and its nested
  // layouts are then given this widget as parent.
  if (self->layout || !layout) return;
  self->layout = layout;
  kxLayout_setParentWidget(layout, self);
  kxLayout_reparentLayouts(layout);
}

kxLayout* kxWidget::getLayout(kxWidget* self) { return self->layout; }

// The layout works in content coordinates: its position is the margins only.
void kxWidget::refit(kxWidget* self) {
  if (!self->layout) return;
  kxMargins m = kxLayout_getContentMargins(self->layout);
  // Content 200x100 with margins left 4, right 6, top 2 and bottom 8 gives {4, 2, 190, 90}.
  kxRect r{m.left, m.top, self->contentRect.w - (m.left + m.right), self->contentRect.h - (m.top + m.bottom)};
  kxLayoutElement_setRect(self->layout, &r);
}

void kxWidget::validate(kxWidget* self) {
  if (self->mustRefit) {
    // The flag is cleared before refitting. Children are then validated whether or not this widget
    // needed a refit.
    self->mustRefit = 0;
    kxWidget_refit(self);
  }
  kxWidgetChildren(self).forEach([](kxWidget* child) { kxWidget_validate(child); });
}

// The parent's own invalidate reaches the ancestors above it, nearest first.
void kxWidget::invalidate(kxWidget* self) {
  // Recursion marks every ancestor up to the root, then this widget.
  if (kxWidget* parent = kxWidget_parentWidget(self)) kxWidget_invalidate(parent);
  self->mustRefit = 1;
  kxGuiLink_requestRepaint();
}

void kxWidget::update(kxWidget*) { kxGuiLink_requestRepaint(); }

bool kxWidget::setParent(kxWidget* self, kxTree* parent) {
  // The base class result is returned after the repaint request.
  bool done = kxSuper<kxWidget>()->setParent(self, parent);
  kxGuiLink_requestRepaint();
  return done;
}

bool kxWidget::needRefit(kxWidget* self) { return self->mustRefit != 0; }

// ---- actions -------------------------------------------------------------------------------

void kxWidget::addAction(kxWidget* self, kxAction* action) {
  // Null, a missing list and an action already present are ignored. The reference taken here is
  // released by removeAction.
  if (!action || !self->actions || kxList_find(self->actions, action)) return;
  kxBaseClass_ref(action);
  kxString* text = kxAction_getShortcut(action);
  kxWidget* main = kxGuiLink_getMainWidget();
  // The shortcut is registered on the main widget, so none is made without a GUI manager or with
  // an empty shortcut text.
  if (main && text && !kxString_isEmpty(text)) {
    if (kxShortcut* shortcut = kxWidget_addShortcut(main, text)) {
      kxSigSlot_connect(shortcut, "activated", action, "doAction", &runAction);
    }
  }
  kxList_pushBack(self->actions, action);
  kxSigSlot_emit<"actionAdded">(self, action);
}

// The action leaves the list first, so that a listener of "actionRemoved" removing it again finds
// nothing to do.
void kxWidget::removeAction(kxWidget* self, kxAction* action) {
  kxListItem* item = action && self->actions ? kxList_find(self->actions, action) : nullptr;
  if (!item) return;
  kxList_removeItem(self->actions, item);
  kxWidget_removeShortcut(self, kxAction_getShortcut(action));
  kxSigSlot_emit<"actionRemoved">(self, action);
  kxOOP_release(action);
}

void kxWidget::removeAllActions(kxWidget* self) {
  // Removes from the back until the list is empty; each pass removes exactly one action.
  while (self->actions && kxContainer_getSize(self->actions) > 0) {
    kxWidget_removeAction(self, static_cast<kxAction*>(kxList_getBack(self->actions)));
  }
}

kxInt32 kxWidget::getNumActions(kxWidget* self) { return self->actions ? kxContainer_getSize(self->actions) : 0; }

// ---- texts ---------------------------------------------------------------------------------

void kxWidget::setToolTip(kxWidget* self, const char* text) {
  // A null text keeps the current tooltip.
  if (text && self->toolTip) kxString_set(self->toolTip, text);
}

kxString* kxWidget::getToolTip(kxWidget* self) { return self->toolTip; }

void kxWidget::setUnitType(kxWidget* self, const char* name) {
  if (name && self->unitType) kxString_set(self->unitType, name);
  // The signal is emitted even when the name is null and nothing changed.
  kxSigSlot_emit<"sigUnitTypeChanged">(self);
}

kxString* kxWidget::getUnitType(kxWidget* self) { return self->unitType; }

// ---- class functions -----------------------------------------------------------------------

kxWidget* kxWidget::getInputFocusedWidget(kxClassRecord*) { return kxWidget_globals.inputFocusWidget; }

kxWidget* kxWidget::getMouseFocusedWidget(kxClassRecord*) { return kxWidget_globals.mouseFocusWidget; }

// The point comes back unchanged.
kxPoint kxWidget::mapToAbsolutePos(kxClassRecord*, kxWidget*, kxPoint point) { return point; }

// Registers the focus manager class with this module's classes.
void kxWidget::classInit(kxClassRecord*) { kxModuleClasses_registerOne<kxFocusManager>(); }
