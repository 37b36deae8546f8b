#include "kxWindow.h"

#include <algorithm>
#include <array>

#include "kxAction.h"
#include "kxBaseDecorator.h"
#include "kxControls.h"
#include "kxFont.h"
#include "kxGuiApplication.h"
#include "kxGuiImages.h"
#include "kxImage.h"
#include "kxMenu.h"
#include "kxMouseCursor.h"
#include "kxMouseEvent.h"
#include "kxPainter.h"
#include "kxPalette.h"
#include "kxString.h"

KX_DEFINE_CLASS(kxWindow)

namespace {

constexpr kxInt32 kBorder = 3;
constexpr kxInt32 kButtonSide = 16;
// The close button's left edge lies this far left of the right edge.
constexpr kxInt32 kCloseFromRight = 22;
// The maximise/restore button lies this far left of the close button, drawn and hit alike.
constexpr kxInt32 kButtonStep = 19;
constexpr kxInt32 kIconSide = 22;
constexpr kxInt32 kIconX = 4;
constexpr kxInt32 kTitleTextX = 30;
// The title band that takes presses reaches this far below the title bar.
constexpr kxInt32 kBandBelowTitle = 3;
constexpr kxInt32 kHotLighter = 20;
constexpr kxInt32 kZoneLighter = 80;
constexpr kxInt32 kTallFont = 21;
constexpr kxUInt32 kEdgeBits =
    kxWindowHitCode_Top | kxWindowHitCode_Left | kxWindowHitCode_Right | kxWindowHitCode_Bottom;

// What the window's font makes of the title bar: its height, the top of the buttons, the top of
// the icon and the font's own height (0 without a font).
struct Metrics {
  kxInt32 title;
  kxInt32 buttonTop;
  kxInt32 iconTop;
  kxInt32 fontHeight;
};

Metrics metrics(kxWindow* self) {
  kxFont* font = kxWidget_getFont(self);
  if (!font) return {20, 3, -1, 0};
  kxInt32 h = kxFont_getHeight(font);
  if (h >= kTallFont) return {h + 6, (h - 7) / 2, (h - 16) / 2, h};
  return {26, 6, 2, h};
}

// The class-wide images of the title buttons.
struct ClassState {
  bool imagesFetched = false;
  kxImage* closeImage = nullptr;
  kxImage* maxRestoreImage = nullptr;
};
ClassState shared;

// A title button's image: on a dense display the one drawn for it, so that it is not blown up.
kxImage* titleImage(kxBaseDecorator* decorator, const char* name) {
  kxImage* doubled = kxGuiImages_loadDoubled(kxBaseDecorator_getImagePath(decorator), name);
  return doubled ? doubled : kxBaseDecorator_getImage(decorator, name);
}

// The images come from the first window that has a decorator to ask.
void fetchImages(kxWindow* self) {
  if (shared.imagesFetched) return;
  kxBaseDecorator* decorator = kxWidget_getDecorator(self);
  if (!decorator) return;
  shared.closeImage = titleImage(decorator, "kx_closebut");
  shared.maxRestoreImage = titleImage(decorator, "kx_maxrest");
  shared.imagesFetched = true;
}

bool isEdgeCode(kxInt32 code) { return code > 0 && (static_cast<kxUInt32>(code) & ~kEdgeBits) == 0; }

bool flagsSet(kxWindow* self, kxUInt32 bits) { return (self->windowFlags & bits) == bits; }

// Resizable and not maximised: the edges and corners work.
bool resizingAllowed(kxWindow* self) {
  return (self->windowFlags & (kxWindowFlag_Resizable | kxWindowFlag_Maximized)) == kxWindowFlag_Resizable;
}

// The rectangle of a title button (close or maximise/restore) in window coordinates.
kxRect buttonRect(kxWindow* self, kxInt32 code, kxInt32 buttonTop) {
  kxInt32 x = self->rect.w - kCloseFromRight;
  if (code == kxWindowHitCode_MaximizeRestore && flagsSet(self, kxWindowFlag_Close)) x -= kButtonStep;
  return {x, buttonTop, kButtonSide, kButtonSide};
}

// The system cursors of the resize zones: up and down, sideways, and the two diagonals.
constexpr const char* kZoneCursorKeys[] = {"kxMouseCursor::kxCursorShape_SizeV", "kxMouseCursor::kxCursorShape_SizeH",
                                           "kxMouseCursor::kxMouseCursorShape_SizeDiagL",
                                           "kxMouseCursor::kxMouseCursorShape_SizeDiagR"};

// The resize cursor of an edge or corner zone, owned by the application.
kxMouseCursor* zoneCursor(kxInt32 code) {
  kxInt32 shape = 0;
  if (code == kxWindowHitCode_Left || code == kxWindowHitCode_Right) {
    shape = 1;
  } else if (code == kxWindowHitCode_TopLeft || code == kxWindowHitCode_BottomRight) {
    shape = 2;
  } else if (code == kxWindowHitCode_TopRight || code == kxWindowHitCode_BottomLeft) {
    shape = 3;
  }
  return kxGuiApplication_getSystemMouseCursor(kZoneCursorKeys[shape]);
}

// Takes the override cursor back only when it is a resize cursor: another widget's override stays.
void restoreCursor() {
  kxMouseCursor* current = kxGuiApplication_getOverrideCursor();
  if (!current) return;
  for (const char* key : kZoneCursorKeys) {
    if (kxGuiApplication_getSystemMouseCursor(key) == current) {
      kxGuiApplication_restoreMouseCursor();
      return;
    }
  }
}

// The zones of the window in the order they are tested: edges, corners, close,
// maximise/restore, icon.
struct Zone {
  kxInt32 code;
  kxRect rect;
};
std::array<Zone, 11> zones(kxWindow* self) {
  kxInt32 w = self->rect.w, h = self->rect.h, b = kBorder;
  kxInt32 top = metrics(self).buttonTop;
  return {{{kxWindowHitCode_Left, {0, b, b, h - 2 * b}},
           {kxWindowHitCode_Top, {b, 0, w - 2 * b, b}},
           {kxWindowHitCode_Right, {w - b, b, b, h - 2 * b}},
           {kxWindowHitCode_Bottom, {b, h - b, w - 2 * b, b}},
           {kxWindowHitCode_TopLeft, {0, 0, b, b}},
           {kxWindowHitCode_TopRight, {w - b, 0, b, b}},
           {kxWindowHitCode_BottomLeft, {0, h - b, b, b}},
           {kxWindowHitCode_BottomRight, {w - b, h - b, b, b}},
           {kxWindowHitCode_Close, buttonRect(self, kxWindowHitCode_Close, top)},
           {kxWindowHitCode_MaximizeRestore, buttonRect(self, kxWindowHitCode_MaximizeRestore, top)},
           {kxWindowHitCode_Icon, {b, b, kIconSide, kIconSide}}}};
}

void followPointer(kxWindow* self, kxMouseEvent* event) {
  if (!self->dragging) self->hitCode = kxWindow_hitCodeAt(self, event->x, event->y);
  if (isEdgeCode(self->hitCode) && resizingAllowed(self)) {
    if (kxMouseCursor* cursor = zoneCursor(self->hitCode)) kxGuiApplication_overrideMouseCursor(cursor);
  } else if (!self->dragging) {
    restoreCursor();
  }
}

// The drag remembers where it began, so the window follows the pointer's whole way: a resize held
// at the minimum size resumes only when the pointer comes back to the edge.
void startDrag(kxWindow* self, kxMouseEvent* event) {
  self->dragging = 1;
  self->dragOrigin = {event->windowX, event->windowY};
  self->dragStartRect = self->rect;
  kxWidget_captureMouse(self);
}

// The title menu opens below the icon, in main-window coordinates.
void openTitleMenu(kxWindow* self) {
  if (!flagsSet(self, kxWindowFlag_TitleBar | kxWindowFlag_TitleMenu) || !self->titleMenu) return;
  kxPoint at = kxWidget_getAbsolutePos(self);
  kxMenu_popupAt(self->titleMenu, at.x + kBorder, at.y + kxWindow_titleHeight(self) + kBandBelowTitle);
}

void press(kxWindow* self, kxMouseEvent* event) {
  if (!(event->buttons & kxMouseButton_Left) || !kxWidget_pointIn(self, event->x, event->y)) return;
  kxEvent_consume(event);
  self->hitCode = self->pressCode = kxWindow_hitCodeAt(self, event->x, event->y);
  self->buttonPressed = 1;
  if (flagsSet(self, kxWindowFlag_Maximized)) return;
  kxInt32 code = self->hitCode;
  if (event->y < kxWindow_titleHeight(self) + kBandBelowTitle) {
    if (code == kxWindowHitCode_Icon) {
      openTitleMenu(self);
      return;
    }
    if (code == kxWindowHitCode_Close || code == kxWindowHitCode_MaximizeRestore) return;  // the release acts
    // The edges of a window that cannot be resized move it, as the rest of the title does.
    if (!resizingAllowed(self)) self->hitCode = kxWindowHitCode_None;
    startDrag(self, event);
  } else if (isEdgeCode(code) && resizingAllowed(self)) {
    startDrag(self, event);
  }
}

// The start rectangle with the edges of the zone moved by (dx, dy), kept between the drag minimum
// and the maximum size; the edges opposite the moved ones stay put.
kxRect resized(kxWindow* self, kxInt32 code, kxInt32 dx, kxInt32 dy) {
  const kxRect start = self->dragStartRect;
  kxRect r = start;
  if (code & kxWindowHitCode_Top) r.h -= dy;
  if (code & kxWindowHitCode_Bottom) r.h += dy;
  if (code & kxWindowHitCode_Left) r.w -= dx;
  if (code & kxWindowHitCode_Right) r.w += dx;
  kxSize least = kxWindow_dragMinimumSize(self);
  kxSize most = kxWidget_getMaximumSize(self);
  r.w = std::clamp(r.w, least.w, std::max(least.w, most.w));
  r.h = std::clamp(r.h, least.h, std::max(least.h, most.h));
  if (code & kxWindowHitCode_Left) r.x = start.x + start.w - r.w;
  if (code & kxWindowHitCode_Top) r.y = start.y + start.h - r.h;
  return r;
}

void drag(kxWindow* self, kxMouseEvent* event) {
  kxEvent_consume(event);
  if (!self->dragging || flagsSet(self, kxWindowFlag_Maximized)) return;
  kxInt32 dx = event->windowX - self->dragOrigin.x, dy = event->windowY - self->dragOrigin.y;
  if (self->hitCode == kxWindowHitCode_None) {
    kxWidget_setPos(self, kxPoint{self->dragStartRect.x + dx, std::max(0, self->dragStartRect.y + dy)});
  } else if (isEdgeCode(self->hitCode)) {
    kxRect r = resized(self, self->hitCode, dx, dy);
    kxWidget_setRect(self, &r);
  }
}

// A title button acts when the left button comes up over the button it went down on.
void releaseButton(kxWindow* self, kxMouseEvent* event) {
  if ((event->buttons & kxMouseButton_Left) && self->dragging) {
    kxWidget_releaseMouse(self);
    restoreCursor();
  }
  bool wasDragging = self->dragging;
  kxInt32 pressed = self->pressCode;
  self->dragging = self->buttonPressed = 0;
  self->pressCode = kxWindowHitCode_None;
  kxEvent_consume(event);
  if (wasDragging) return;
  kxInt32 code = kxWidget_pointIn(self, event->x, event->y) ? kxWindow_hitCodeAt(self, event->x, event->y) : 0;
  bool left = (event->buttons & kxMouseButton_Left) != 0;
  if (code == kxWindowHitCode_Close || code == kxWindowHitCode_MaximizeRestore) self->hitCode = kxWindowHitCode_None;
  if (!left || code != pressed) return;
  if (code == kxWindowHitCode_Close && flagsSet(self, kxWindowFlag_Close)) {
    kxWidget_close(self);
  } else if (code == kxWindowHitCode_MaximizeRestore && flagsSet(self, kxWindowFlag_MaximizeRestore)) {
    kxWindow_maximizeRestore(self);
  }
}

void leave(kxWindow* self, kxMouseEvent* event) {
  kxEvent_consume(event);
  if (!self->dragging) {
    self->hitCode = kxWindowHitCode_None;
    self->buttonPressed = 0;
  }
  restoreCursor();
}

// ---- painting -----------------------------------------------------------------------------------

const kxByteColor* titleColor(kxWindow* self) {
  return kxControls_color(self, kxWidget_isActive(self) ? kxPaletteRole_TitleActive : kxPaletteRole_TitleInactive);
}

void paintButton(kxWindow* self, kxPainter* painter, kxInt32 code, kxImage* image, kxInt32 buttonTop) {
  kxRect at = buttonRect(self, code, buttonTop);
  bool hot = self->hitCode == code;
  bool pressed = hot && self->buttonPressed && self->pressCode == code;
  if (!kxPainter_pushClipRect(painter, &at)) return;
  if (const kxByteColor* base = titleColor(self)) {
    kxByteColor face = hot ? kxByteColor_lighter(base, kHotLighter) : *base;
    kxPainter_setColor(painter, &face);
    kxRect fill{1, 0, kButtonSide - 1, kButtonSide};
    kxPainter_fillRect(painter, &fill);
  }
  kxRect local{0, 0, kButtonSide, kButtonSide};
  if (kxBaseDecorator* decorator = kxWidget_getDecorator(self))
    kxBaseDecorator_drawBorder(decorator, painter, kxPaletteRole_ButtonFace, &local, hot || pressed);
  kxSize is = kxControls_imageSize(image);
  kxPainter_drawImage(painter, image, 0, 0, 0, 0, is.w, is.h, kButtonSide, kButtonSide);
  kxPainter_popClipRect(painter);
}

void paintTitleBar(kxWindow* self, kxPainter* painter, const Metrics& m) {
  kxInt32 w = self->rect.w;
  kxRect bar{0, 0, w, m.title};
  if (kxBaseDecorator* decorator = kxWidget_getDecorator(self))
    kxBaseDecorator_drawTitleBar(decorator, painter, kxPaletteRole_TitleActive, &bar, kxWidget_isActive(self));
  if (kxFont* font = kxWidget_getFont(self)) {
    kxPainter_setFont(painter, font);
    if (const kxByteColor* ink = kxControls_color(self, kxPaletteRole_Foreground)) kxPainter_setColor(painter, ink);
    kxPainter_drawText(painter, self->title, kTitleTextX, m.title / 2 - m.fontHeight / 2, kxTextAlign_Left);
  }
  if (kxImage* icon = kxWidget_getImageIcon(self)) {
    kxSize is = kxControls_imageSize(icon);
    kxPainter_drawImage(painter, icon, 0, 0, kIconX, m.iconTop, is.w, is.h, kIconSide, kIconSide);
  }
  fetchImages(self);
  if (!shared.closeImage || !shared.maxRestoreImage) return;
  if (flagsSet(self, kxWindowFlag_Close))
    paintButton(self, painter, kxWindowHitCode_Close, shared.closeImage, m.buttonTop);
  if (flagsSet(self, kxWindowFlag_MaximizeRestore | kxWindowFlag_Resizable))
    paintButton(self, painter, kxWindowHitCode_MaximizeRestore, shared.maxRestoreImage, m.buttonTop);
}

// Three outlines around the area below the title bar (around the whole window without one). An
// outline covers its rectangle's far edges too, hence the 1 off the sizes.
void paintBorder(kxWindow* self, kxPainter* painter, const Metrics& m) {
  const kxByteColor* ink = titleColor(self);
  if (!ink) return;
  kxInt32 top = flagsSet(self, kxWindowFlag_TitleBar) ? m.title : 0;
  kxPainter_setColor(painter, ink);
  for (kxInt32 i = 0; i < kBorder; ++i) {
    kxRect r{i, top + i, self->rect.w - 2 * i - 1, self->rect.h - top - 2 * i - 1};
    kxPainter_drawRect(painter, &r);
  }
}

// The zone under the pointer, lit while a resize can start there.
void paintZone(kxWindow* self, kxPainter* painter) {
  if (!isEdgeCode(self->hitCode) || !resizingAllowed(self)) return;
  const kxByteColor* ink = titleColor(self);
  if (!ink) return;
  kxByteColor lit = kxByteColor_lighter(ink, kZoneLighter);
  kxPainter_setColor(painter, &lit);
  for (const Zone& z : zones(self)) {
    if (z.code == self->hitCode) kxPainter_fillRect(painter, &z.rect);
  }
}

// ---- the title menu -----------------------------------------------------------------------------

void slotClose(kxWindow* self, kxAction*) { kxWidget_close(self); }
void slotMaximizeRestore(kxWindow* self, kxAction*) { kxWindow_maximizeRestore(self); }

// The menu takes the action over (its reference is then the only one).
void addTitleAction(kxWindow* self, const char* text, void (*slot)(kxWindow*, kxAction*), const char* slotName) {
  kxAction* action = kxAction_ctor(nullptr, true);
  if (!action) return;
  kxString_set(kxBaseElement_getText(action), text);
  kxSigSlot_connect(action, "activated", self, slotName, slot);
  kxMenu_addItem(self->titleMenu, action);
}

bool fillTitleMenu(kxWindow* self) {
  if (!self->titleMenu) return false;
  addTitleAction(self, "Close", &slotClose, "close");
  addTitleAction(self, "Maximize", &slotMaximizeRestore, "maximizeRestore");
  addTitleAction(self, "Restore", &slotMaximizeRestore, "maximizeRestore");
  return true;
}

// The window's preferred size counts its title bar and border, and the fit to the content adds
// them once more as the room around the content: the height gives the second count back.
void takeTitleRoomOff(kxWindow* self) {
  if (!flagsSet(self, kxWindowFlag_TitleBar)) return;
  kxInt32 border = flagsSet(self, kxWindowFlag_Border) ? 2 * kBorder : 0;
  kxWidget_setHeight(self, kxWidget_getHeight(self) - kxWindow_titleHeight(self) - border);
}

// Every window field but the listed ones at its creation value; false when a listed one could not
// be made.
bool initWindow(kxWindow* self) {
  self->restoreRect = self->dragStartRect = {0, 0, 0, 0};
  self->dragOrigin = {0, 0};
  self->dragging = self->buttonPressed = 0;
  self->hitCode = self->pressCode = kxWindowHitCode_None;
  self->windowFlags = kxWindowFlag_Default;
  if (!self->title || !fillTitleMenu(self)) return false;
  kxWidget_setAcceptDrag(self, true);
  kxWidget_setOpaque(self, true);
  kxWidget_setSize(self, kxSize{120, 120});
  fetchImages(self);
  return true;
}

}  // namespace

kxInt32 kxWindow_titleHeight(kxWindow* window) { return metrics(window).title; }

kxInt32 kxWindow_hitCodeAt(kxWindow* window, kxInt32 x, kxInt32 y) {
  for (const Zone& z : zones(window)) {
    if (kxRect_pointInRect(&z.rect, x, y)) return z.code;
  }
  return kxWindowHitCode_None;
}

kxSize kxWindow_dragMinimumSize(kxWindow* window) {
  kxSize least = kxWidget_getMinimumSize(window);
  // The icon and the title's start on the left, both buttons on the right.
  kxInt32 width = kTitleTextX + kCloseFromRight + kButtonStep + kBorder;
  kxInt32 height = kxWindow_titleHeight(window) + 2 * kBorder;
  return {std::max(least.w, width), std::max(least.h, height)};
}

// ---- lifetime -----------------------------------------------------------------------------------

bool kxWindow::create(kxWindow* self) { return kxFields_create(self) && initWindow(self); }

// A copy starts as a new window, with a title and a title menu of its own.
kxBaseClass* kxWindow::clone(kxWindow* self, kxWindow* destination) {
  return kxFields_cloneFresh(self, destination) && initWindow(destination) ? destination : nullptr;
}

void kxWindow::destroy(kxWindow* self) {
  if (self->titleMenu) kxWidget_close(self->titleMenu);  // an open menu leaves the main window
  kxFields_destroy(self);
}

void kxWindow::classDestroy(kxClassRecord*) {
  kxOOP_release(shared.closeImage);
  kxOOP_release(shared.maxRestoreImage);
  shared = {};
}

// ---- painting and events ------------------------------------------------------------------------

void kxWindow::paint(kxWindow* self, kxPainter* painter) {
  kxSuper<kxWindow>()->paint(self, painter);
  Metrics m = metrics(self);
  if (flagsSet(self, kxWindowFlag_TitleBar)) paintTitleBar(self, painter, m);
  if (flagsSet(self, kxWindowFlag_Border)) paintBorder(self, painter, m);
  paintZone(self, painter);
}

void kxWindow::processMouseEvent(kxWindow* self, kxMouseEvent* event) {
  switch (kxEvent_getType(event)) {
    case kxEventType_MouseMove:
      kxEvent_consume(event);
      followPointer(self, event);
      break;
    case kxEventType_MouseLeave:
      leave(self, event);
      break;
    case kxEventType_MousePress:
      press(self, event);
      break;
    case kxEventType_MouseDrag:
      drag(self, event);
      break;
    case kxEventType_MouseRelease:
      releaseButton(self, event);
      break;
    default:
      break;
  }
  kxSuper<kxWindow>()->processMouseEvent(self, event);
}

void kxWindow::processWidgetEvent(kxWindow* self, kxEvent* event) {
  kxInt32 type = kxEvent_getType(event);
  if (type == kxEventType_Size) {
    kxEvent_consume(event);
    kxInt32 b = flagsSet(self, kxWindowFlag_Border) ? kBorder : 0;
    kxInt32 t = flagsSet(self, kxWindowFlag_TitleBar) ? kxWindow_titleHeight(self) : 0;
    kxRect content{b, b + t, self->rect.w - 2 * b, self->rect.h - t - 2 * b};
    kxWidget_setContentRect(self, &content);
  } else if (type == kxEventType_Activate) {
    kxEvent_consume(event);
    kxWidget_requestActivate(self);
    kxWidget_moveToTop(self);
  }
  kxSuper<kxWindow>()->processWidgetEvent(self, event);
}

// ---- sizes --------------------------------------------------------------------------------------

kxSize kxWindow::getPreferredSize(kxWindow* self) {
  kxSize size = kxSuper<kxWindow>()->getPreferredSize(self);
  if (flagsSet(self, kxWindowFlag_Border)) {
    size.w += 2 * kBorder;
    size.h += 2 * kBorder;
  }
  if (flagsSet(self, kxWindowFlag_TitleBar)) size.h += kxWindow_titleHeight(self);
  return size;
}

kxSize kxWindow::getPreferredMinimumSize(kxWindow* self) { return kxWidget_getPreferredSize(self); }

void kxWindow::resizeToContent(kxWindow* self) {
  kxSuper<kxWindow>()->resizeToContent(self);
  takeTitleRoomOff(self);
}

void kxWindow::resizeHeightToContent(kxWindow* self) {
  kxSuper<kxWindow>()->resizeHeightToContent(self);
  takeTitleRoomOff(self);
}

// ---- title, state, flags ------------------------------------------------------------------------

void kxWindow::setTitle(kxWindow* self, kxString* title) {
  if (!title) return;
  kxObject_setName(self, title);
  kxString_set(self->title, kxString_get(title));
  kxSigSlot_emit<"sigTitleChanged">(self, self->title);
}

kxString* kxWindow::getTitle(kxWindow* self) { return self->title; }

void kxWindow::maximizeRestore(kxWindow* self) {
  if (flagsSet(self, kxWindowFlag_Maximized)) {
    kxRect back = self->restoreRect;
    kxWidget_setRect(self, &back);
    self->windowFlags &= ~kxWindowFlag_Maximized;
    kxSigSlot_emit<"restored">(self);
    return;
  }
  kxWidget* parent = kxWidget_parentWidget(self);
  if (!parent) return;
  self->restoreRect = self->rect;
  kxRect area = kxWidget_getContentRect(parent);
  kxRect full{0, 0, area.w, area.h};
  kxWidget_setRect(self, &full);
  self->windowFlags |= kxWindowFlag_Maximized;
  kxSigSlot_emit<"maximized">(self);
}

void kxWindow::setWindowFlag(kxWindow* self, kxUInt32 bits, bool on) {
  if (on) {
    self->windowFlags |= bits;
  } else {
    self->windowFlags &= ~bits;
  }
  kxWidget_invalidate(self);
}

kxUInt32 kxWindow::isWindowFlagSet(kxWindow* self, kxUInt32 bits) { return bits & self->windowFlags & 0xffu; }
