/*
 * Lays a widget's actions out as menu titles across its parent's top, paints them, and drives the
 * menus they open. calcSize rebuilds the title rectangles in itemRects, which hit tests, painting
 * and openMenu then read, so it must run (through place or getPreferredSize) before they find any
 * title. setParent connects the parent's resize and the GUI manager's event dispatch to the bar
 * and places it; placing also raises the parent layout's top margin, tracked in marginAdded so
 * that repeated placing does not stack. Mouse events set hoverAction and menuOpen, which decide
 * which menu shows; globalEventDispatch clears both when a release or focus change happens
 * elsewhere.
 */
#include "kxMenuBar.h"

#include <algorithm>

#include "kxAction.h"
#include "kxByteColor.h"
#include "kxControls.h"
#include "kxEvent.h"
#include "kxGuiLink.h"
#include "kxGuiManager.h"
#include "kxLayout.h"
#include "kxListItem.h"
#include "kxMapItem.h"
#include "kxMenu.h"
#include "kxMenuBarItemMap.h"
#include "kxMouseEvent.h"
#include "kxObserver.h"
#include "kxPainter.h"
#include "kxPalette.h"
#include "kxPtrList.h"
#include "kxString.h"

KX_DEFINE_CLASS(kxMenuBar)

namespace {

constexpr kxInt32 kPadW = 16;
constexpr kxInt32 kPadH = 12;
constexpr kxUInt32 kLeftButton = 0x20;

template <class F>
void eachAction(kxMenuBar* self, F&& f) {
  // A bar without an action list visits nothing.
  for (kxListItem* item = self->actions ? self->actions->first : nullptr; item; item = item->next) {
    f(static_cast<kxAction*>(item->data));
  }
}

kxAction* hitTitle(kxMenuBar* self, kxInt32 x, kxInt32 y) {
  kxAction* hit = nullptr;
  eachAction(self, [&](kxAction* action) {
    const kxRect* r = kxMenuBar_titleRect(self, action);
    // The first title in list order that contains the point wins; later matches are ignored.
    if (!hit && r && kxRect_pointInRect(r, x, y)) hit = action;
  });
  return hit;
}

kxMenu* menuOf(kxAction* action) { return action ? kxAction_getMenu(action) : nullptr; }

// Gives the parent's layout back what the bar took of its top margin, and takes height instead.
void reserveTop(kxMenuBar* self, kxWidget* parent, kxInt32 height) {
  kxLayout* layout = parent ? kxWidget_getLayout(parent) : nullptr;
  if (!layout) return;
  kxMargins m = kxLayout_getContentMargins(layout);
  // The previous amount is taken back (never below 0) before the new height is added, so placing
  // again after a resize keeps a single bar's worth: a top of 40 that includes 30 added earlier,
  // with a new height of 60, becomes max(0, 10) + 60 = 70.
  m.top = std::max(0, m.top - self->marginAdded) + height;
  kxLayout_setContentMargins(layout, &m);
  self->marginAdded = height;
}

// At the top of the parent, across its content width.
void place(kxMenuBar* self, kxWidget* parent) {
  kxInt32 height = kxMenuBar_calcSize(self).h;
  // The width comes from the parent's content rectangle; the height comes from laying out the
  // titles, which also refreshes itemRects.
  kxRect r{0, 0, kxWidget_getContentRect(parent).w, height};
  kxWidget_setRect(self, &r);
  reserveTop(self, parent, height);
}

void openMenu(kxMenuBar* self, kxAction* action) {
  const kxRect* r = kxMenuBar_titleRect(self, action);
  kxMenu* menu = menuOf(action);
  if (!r || !menu) return;
  kxPoint at = kxWidget_getAbsolutePos(self);
  // The menu pops up at the title's left edge, just below the bar, in absolute coordinates.
  kxMenu_popupAt(menu, at.x + r->x, at.y + self->rect.h);
}

void move(kxMenuBar* self, kxInt32 x, kxInt32 y) {
  kxAction* hit = hitTitle(self, x, y);
  // Only a move onto a different title does anything; moving into the gaps between titles keeps
  // the last hover.
  if (!hit || hit == self->hoverAction) return;
  // Moving from a title with a menu onto one without a menu closes the old menu, so it does not
  // stay open under a plain action.
  if (!menuOf(hit) && menuOf(self->hoverAction)) kxWidget_close(menuOf(self->hoverAction));
  self->hoverAction = hit;
  // Menus follow the mouse from title to title only after a press has set menuOpen.
  if (self->menuOpen && menuOf(hit)) openMenu(self, hit);
}

void paintTitle(kxMenuBar* self, kxPainter* painter, kxAction* action, const kxRect& r) {
  const kxByteColor* selection = kxControls_color(self, kxPaletteRole_Selection);
  // The highlight needs a selection colour; without one the title paints as not hovered, its text
  // colour included.
  bool hovered = action == self->hoverAction && selection;
  if (hovered) {
    kxRect lit{r.x + 2, r.y + 2, r.w - 4, r.h - 4};
    kxByteColor face = kxByteColor_lighter(selection, 40), edge = kxByteColor_darker(selection, 80);
    kxPainter_setColor(painter, &face);
    kxPainter_fillRect(painter, &lit);
    kxPainter_setColor(painter, &edge);
    kxPainter_drawRect(painter, &lit);
  }
  kxFont* font = kxWidget_getFont(self);
  if (!font) return;
  const kxByteColor* ink = kxControls_color(self, hovered ? kxPaletteRole_SelectionText : kxPaletteRole_Foreground);
  if (ink) kxPainter_setColor(painter, ink);
  kxPainter_setFont(painter, font);
  kxPainter_pushClipRect(painter, &r);
  // Both offsets come to half the padding: a title 80 wide gives 40 - (80 - 16) / 2 = 8, which is
  // kPadW / 2.
  kxPainter_drawText(painter, kxBaseElement_getText(action), r.w / 2 - (r.w - kPadW) / 2, r.h / 2 - (r.h - kPadH) / 2,
                     kxTextAlign_Left);
  kxPainter_popClipRect(painter);
}

}  // namespace

kxSize kxMenuBar_calcSize(kxMenuBar* bar) {
  // The map is emptied first so that actions removed since the last pass lose their rectangles and
  // are no longer hit or painted.
  kxMap_empty(bar->itemRects);
  kxWidget* parent = kxWidget_parentWidget(bar);
  kxRect cr = kxWidget_getContentRect(parent ? parent : bar);
  // With no actions the height is zero, so the bar takes no margin from its parent.
  if (kxWidget_getNumActions(bar) == 0) return {cr.w, 0};
  kxFont* font = kxWidget_getFont(bar);
  kxInt32 x = 0, y = 0, rowHeight = 0, total = 0, previous = 0;
  bool first = true;
  eachAction(bar, [&](kxAction* action) {
    kxInt32 w = kxControls_textWidth(font, kxBaseElement_getText(action)) + kPadW;
    kxInt32 h = kxControls_fontHeight(font) + kPadH;
    // The first title never wraps, even when it is wider than the content; each later title starts
    // a new row when it would pass the content's right edge.
    if (!first && x + w > cr.x + cr.w) {
      y += rowHeight;
      // All titles share one height h, since it comes from the bar's font alone, so each wrap
      // grows total by h: three rows give 3h.
      total = std::max(total, h) + previous;
      x = cr.x;
      rowHeight = 0;
    } else {
      total = std::max(total, h);
    }
    kxRect r{x, y, w, h};
    // The rectangles are in bar coordinates, the ones that hitTitle and openMenu use.
    kxMenuBarItemMap_setRect(bar->itemRects, action, &r);
    rowHeight = std::max(rowHeight, h);
    x += w;
    previous = h;
    first = false;
  });
  return {cr.w, total};
}

const kxRect* kxMenuBar_titleRect(kxMenuBar* bar, kxAction* action) {
  // Null when the bar, its map, or the action's entry is missing.
  return bar && bar->itemRects ? kxMenuBarItemMap_getRect(bar->itemRects, action) : nullptr;
}

bool kxMenuBar::create(kxMenuBar* self) {
  if (!kxFields_create(self)) return false;
  self->menuOpen = 0;
  self->marginAdded = 0;
  return true;
}

// The bar forgets the action under the mouse before its actions go.
void kxMenuBar::destroy(kxMenuBar* self) {
  self->hoverAction = nullptr;
  kxFields_destroy(self);
}

void kxMenuBar::paint(kxMenuBar* self, kxPainter* painter) {
  kxControls_fillRole(self, painter, kxPaletteRole_ButtonFace);
  eachAction(self, [&](kxAction* action) {
    if (const kxRect* r = kxMenuBar_titleRect(self, action)) paintTitle(self, painter, action, *r);
  });
}

// The old parent's resize is told apart by its sender, so a detached bar ignores it; the GUI
// manager's events are ignored while the bar is not shown in a parent.
bool kxMenuBar::setParent(kxMenuBar* self, kxTree* parent) {
  kxWidget* old = kxWidget_parentWidget(self);
  // Setting the same parent again returns before anything is connected or placed again.
  if (parent == old) return true;
  kxSuper<kxMenuBar>()->setParent(self, parent);
  if (old) {
    // The old parent's layout gets its top margin back before the bar leaves it.
    reserveTop(self, old, 0);
    self->marginAdded = 0;
  }
  kxWidget* now = kxWidget_parentWidget(self);
  if (!now) return true;
  // The parent's resize places the bar again; the manager's dispatch lets the bar close its menu
  // when a click lands elsewhere.
  KX_CONNECT(now, "resize", self, parentSizeEvent);
  if (kxGuiManager* manager = kxGuiManager_getInstance()) {
    KX_CONNECT(manager, "dispatchEvent", self, globalEventDispatch);
  }
  place(self, now);
  return true;
}

void kxMenuBar::processMouseEvent(kxMenuBar* self, kxMouseEvent* event) {
  switch (kxEvent_getType(event)) {
    case kxEventType_MouseMove:
      kxEvent_consume(event);
      move(self, event->x, event->y);
      break;
    case kxEventType_MouseEnter:  // the move just before it has set the hover title
      kxEvent_consume(event);
      break;
    case kxEventType_MouseLeave:
      kxEvent_consume(event);
      if (!self->menuOpen) self->hoverAction = nullptr;
      break;
    case kxEventType_MousePress:
      kxEvent_consume(event);
      // Only a press whose button mask equals kLeftButton exactly opens a menu; a plain action
      // under the mouse opens nothing.
      if (event->buttons == kLeftButton && menuOf(self->hoverAction)) {
        self->menuOpen = 1;
        openMenu(self, self->hoverAction);
      }
      break;
    case kxEventType_MouseRelease:
      kxEvent_consume(event);
      break;
    default:
      break;
  }
  // Every event still reaches the base class, whether consumed here or not.
  kxSuper<kxMenuBar>()->processMouseEvent(self, event);
}

void kxMenuBar::processKeyEvent(kxMenuBar* self, kxKeyEvent* event) {
  kxSuper<kxMenuBar>()->processKeyEvent(self, event);
}

kxSize kxMenuBar::getPreferredSize(kxMenuBar* self) { return kxMenuBar_calcSize(self); }

kxAction* kxMenuBar::addMenu(kxMenuBar* self, kxMenu* menu) {
  kxAction* action = menu ? kxMenu_getMenuAction(menu) : nullptr;
  if (!action) return nullptr;
  kxWidget_addAction(self, action);
  kxTree_addChild(self, menu);
  return action;
}

kxAction* kxMenuBar::addSeparator(kxMenuBar* self) {
  kxAction* action = kxAction_ctor(nullptr, true);
  if (!action) return nullptr;
  kxAction_setSeparator(action, true);
  kxWidget_addAction(self, action);
  return action;
}

void kxMenuBar::parentSizeEvent(kxMenuBar* self, kxEvent*) {
  kxWidget* parent = kxWidget_parentWidget(self);
  if (parent && kxSigSlot_getSender(self) == parent) place(self, parent);
}

void kxMenuBar::globalEventDispatch(kxMenuBar* self, kxEvent* event) {
  // There is nothing to close while the bar is hidden or detached.
  if (!event || !kxWidget_isVisible(self) || !kxWidget_parentWidget(self)) return;
  kxBaseClass* source = kxEvent_getSource(event);
  kxInt32 type = kxEvent_getType(event);
  // Events that the bar itself raised are left to processMouseEvent.
  if (!source || source == self) return;
  if (type != kxEventType_MouseRelease && type != kxEventType_FocusIn && type != kxEventType_FocusOut) return;
  kxMenu* menu = menuOf(self->hoverAction);
  // A menu stays open while one of its submenus is open, so moving into a submenu does not close
  // it.
  if (!menu || kxObserver_getPtr(menu->openSubmenu)) return;
  self->menuOpen = 0;
  self->hoverAction = nullptr;
  kxWidget_close(menu);
}
