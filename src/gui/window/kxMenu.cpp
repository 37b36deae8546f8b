#include "kxMenu.h"

#include <algorithm>

#include "kxAction.h"
#include "kxBaseDecorator.h"
#include "kxControls.h"
#include "kxEvent.h"
#include "kxGuiLink.h"
#include "kxGuiManager.h"
#include "kxImage.h"
#include "kxKeyEvent.h"
#include "kxKeys.h"
#include "kxList.h"
#include "kxMenuItemMap.h"
#include "kxMouseEvent.h"
#include "kxObserver.h"
#include "kxPainter.h"
#include "kxPalette.h"
#include "kxPtrList.h"

KX_DEFINE_CLASS(kxMenu)

namespace {

constexpr kxInt32 kMinItemHeight = 22;
constexpr kxInt32 kSeparatorHeight = 5;
constexpr kxInt32 kTextRoom = 88;
constexpr kxInt32 kTextIndent = 26;
constexpr kxInt32 kIconBox = 21;
constexpr kxInt32 kArrowSize = 16;

// The open top-level menu; cleared by its close and its destroy.
kxMenu* currentMenu = nullptr;
// The submenu mark, fetched from the first decorator that paints one; kept for the process.
kxImage* arrowImage = nullptr;

kxMenu* submenuOf(kxMenu* menu) { return kxOOP_cast<kxMenu>(kxObserver_getPtr(menu->openSubmenu)); }

// Calls visit(action) for each listed action, in list order.
template <class F>
void forEachAction(kxMenu* menu, F&& visit) {
  for (kxListItem* item = menu->actions ? menu->actions->first : nullptr; item; item = item->next) {
    visit(static_cast<kxAction*>(item->data));
  }
}

// The menu of the open chain just above menu, or null when menu heads the chain or is not in it.
kxMenu* menuAbove(kxMenu* menu) {
  for (kxMenu* m = currentMenu; m; m = submenuOf(m)) {
    if (submenuOf(m) == menu) return m;
  }
  return nullptr;
}

bool inChain(kxWidget* widget) {
  for (kxMenu* m = currentMenu; m; m = submenuOf(m)) {
    if (m == widget) return true;
  }
  return false;
}

// True when the menu or a submenu open below it holds the keyboard focus.
bool focusBelow(kxMenu* menu) {
  for (kxMenu* m = menu; m; m = submenuOf(m)) {
    if (kxWidget_haveInputFocus(m)) return true;
  }
  return false;
}

void detach(kxMenu* menu);

// Closes the submenus below the menu, which takes the keyboard focus back from them when asked.
void closeSubmenus(kxMenu* menu, bool refocus = true) {
  bool focused = focusBelow(submenuOf(menu));
  while (kxMenu* sub = submenuOf(menu)) {
    kxObserver_setPtr(menu->openSubmenu, nullptr);
    detach(sub);
  }
  if (refocus && focused && kxWidget_isVisible(menu)) kxWidget_requestFocus(menu);
}

// Hides the menu and everything open below it and takes it out of the main window, back to the
// widget it was a child of before it opened. The owner's reference keeps it alive; an owner that
// let go while it was open leaves it to die here, so callers do not touch it afterwards.
void detach(kxMenu* menu) {
  kxSigSlot_hold(menu);
  kxWidget_setVisible(menu, false);
  menu->highlighted = nullptr;
  closeSubmenus(menu);
  if (kxWidget_haveInputFocus(menu)) kxWidget_releaseFocus(menu);
  kxTree_setParent(menu, static_cast<kxTree*>(kxObserver_getPtr(menu->home)));
  kxSigSlot_endHold(menu);
}

// Gives the keyboard focus back to the widget that held it before the menu opened, if it still can.
void restoreFocus(kxMenu* menu) {
  auto* before = kxOOP_cast<kxWidget>(kxObserver_getPtr(menu->focusBefore));
  kxObserver_setPtr(menu->focusBefore, nullptr);
  if (before && kxWidget_isVisible(before)) kxWidget_requestFocus(before);
}

// A menu of the open chain, or the menu itself, would make the chain a loop.
bool mayOpenBelow(kxMenu* menu, kxMenu* sub) { return sub != menu && !inChain(sub); }

// The open steps shared by popupAt and submenus; false without a main window.
bool openAt(kxMenu* self, kxInt32 x, kxInt32 y) {
  kxWidget* main = kxGuiLink_getMainWidget();
  if (!main) return false;
  self->highlighted = nullptr;
  if (kxGuiManager* manager = kxGuiManager_getInstance()) {
    KX_CONNECT(manager, "dispatchEvent", self, globalEventDispatch);
  }
  // An owner's uncounted reference is counted from the first opening on, so that the main
  // window's reference is never taken for the last one: closing then leaves the menu to its owner.
  if (kxBaseClass_getRefCount(self) == 0) kxBaseClass_ref(self);
  // A widget that holds the menu as its child (a menu bar) holds it by that reference alone: the
  // menu goes back to it on close, however often it is closed.
  kxTree* parent = kxTree_getParent(self);
  if (parent != main) kxObserver_setPtr(self->home, parent);
  kxTree_addChild(main, self);
  kxWidget_moveToTop(self);
  kxWidget_setPos(self, kxPoint{x, y});
  kxSize size = kxWidget_getPreferredSize(self);
  // The size is stored as it is: the menu has no layout to hear of it.
  self->rect.w = size.w;
  self->rect.h = size.h;
  kxRect content{0, 0, size.w, size.h};
  kxWidget_setContentRect(self, &content);
  if (x + size.w > kxWidget_getWidth(main)) kxWidget_setPosX(self, kxWidget_getWidth(main) - size.w);
  if (y + size.h > kxWidget_getHeight(main)) kxWidget_setPosY(self, kxWidget_getHeight(main) - size.h);
  kxWidget_setVisible(self, true);
  kxWidget_requestFocus(self);
  return true;
}

// The item whose row (the whole menu width) holds the point; null for a separator or no item.
// Only listed actions are asked, so an action removed meanwhile is never found.
kxAction* itemAt(kxMenu* self, kxInt32 x, kxInt32 y) {
  for (kxListItem* item = self->actions ? self->actions->first : nullptr; item; item = item->next) {
    auto* action = static_cast<kxAction*>(item->data);
    const kxRect* r = kxMenuItemMap_getRect(self->itemMap, action);
    kxRect row{0, r ? r->y : 0, self->rect.w, r ? r->h : 0};
    if (r && kxRect_pointInRect(&row, x, y)) return kxAction_isSeparator(action) ? nullptr : action;
  }
  return nullptr;
}

// A hovered item becomes the highlight; its submenu, if any, opens at the item's right edge.
void hover(kxMenu* self, kxMouseEvent* event) {
  kxAction* hit = itemAt(self, event->x, event->y);
  self->highlighted = hit;
  if (!hit) return;
  kxBaseClass_ref(hit);
  kxSigSlot_emit<"sigItemHilited">(self, hit);
  closeSubmenus(self);
  kxMenu* sub = kxAction_getMenu(hit);
  const kxRect* r = kxMenuItemMap_getRect(self->itemMap, hit);
  if (sub && r && kxWidget_isVisible(self) && mayOpenBelow(self, sub)) {
    kxObserver_setPtr(self->openSubmenu, sub);
    openAt(sub, r->x + self->rect.x + r->w, r->y + self->rect.y);
  }
  kxOOP_release(hit);
}

// A left release over an item with no submenu open closes the chain and runs the action.
void choose(kxMenu* self, kxMouseEvent* event) {
  if (event->buttons != kxMouseButton_Left) return;
  kxAction* hit = itemAt(self, event->x, event->y);
  self->highlighted = hit;
  if (!hit || submenuOf(self)) return;
  kxSigSlot_hold(self);
  kxBaseClass_ref(hit);
  kxWidget_close(currentMenu ? currentMenu : self);
  kxAction_doAction(hit);
  kxSigSlot_emit<"actionActivated">(self, hit);
  kxOOP_release(hit);
  kxSigSlot_endHold(self);
}

// True when the widget is a menu of the open chain or lies inside one.
bool chainHolds(kxWidget* widget) {
  for (kxWidget* w = widget; w; w = kxWidget_parentWidget(w)) {
    if (inChain(w)) return true;
  }
  return false;
}

// True when the window point lies on a menu of the open chain.
bool chainCovers(kxInt32 x, kxInt32 y) {
  for (kxMenu* m = currentMenu; m; m = submenuOf(m)) {
    kxPoint at = kxWidget_getAbsolutePos(m);
    kxRect area{at.x, at.y, m->rect.w, m->rect.h};
    if (kxRect_pointInRect(&area, x, y)) return true;
  }
  return false;
}

// Slot of the menu's own "actionRemoved": the action may die now, so nothing keeps pointing at it.
void forgetAction(kxMenu* self, kxAction* action) {
  if (self->itemMap) kxMenuItemMap_forget(self->itemMap, action);
  if (self->highlighted == action) self->highlighted = nullptr;
}

// The listed fields were made; false when one of them could not be.
bool initMenu(kxMenu* self) {
  if (!self->openSubmenu || !self->itemMap || !self->menuAction || !self->focusBefore || !self->home) return false;
  // Counted, so that a parent menu listing the action shares it instead of taking it over.
  kxBaseClass_ref(self->menuAction);
  kxAction_setMenu(self->menuAction, self);
  kxSigSlot_connect(self, "actionRemoved", self, "forgetAction", &forgetAction);
  kxWidget_setVisible(self, false);
  kxWidget_setFocusable(self, true);
  return true;
}

void paintRole(kxMenu* self, kxPainter* painter, kxInt32 role, const kxRect* rect) {
  const kxByteColor* color = kxControls_color(self, role);
  if (!color) return;
  kxPainter_setColor(painter, color);
  kxPainter_fillRect(painter, rect);
}

// Draws the image scaled to size x size at (0, dy) inside the clip rectangle.
void drawIcon(kxPainter* painter, kxImage* image, const kxRect* clip, kxInt32 dy, kxInt32 size) {
  kxSize is = kxControls_imageSize(image);
  kxPainter_pushClipRect(painter, clip);
  kxPainter_drawImage(painter, image, 0, 0, 0, dy, is.w, is.h, size, size);
  kxPainter_popClipRect(painter);
}

void paintSeparator(kxMenu* self, kxPainter* painter, const kxRect* r) {
  kxRect clip{4, r->y + 1, self->rect.w - 8, r->h - 2};
  kxPainter_pushClipRect(painter, &clip);
  kxPainter_setColor(painter, kxControls_color(self, kxPaletteRole_Background));
  kxPainter_drawLine(painter, 0, clip.h / 2, clip.w, clip.h / 2);
  kxPainter_popClipRect(painter);
}

void paintItem(kxMenu* self, kxPainter* painter, kxAction* action, const kxRect* r, kxInt32 fontHeight) {
  kxInt32 textRole = kxPaletteRole_Foreground;
  if (action == self->highlighted) {
    kxRect row{0, r->y, self->rect.w, r->h};
    if (const kxByteColor* selection = kxControls_color(self, kxPaletteRole_Selection)) {
      kxByteColor fill = kxByteColor_lighter(selection, 40);
      kxByteColor outline = kxByteColor_darker(selection, 80);
      kxPainter_setColor(painter, &fill);
      kxPainter_fillRect(painter, &row);
      kxPainter_setColor(painter, &outline);
      kxPainter_drawRect(painter, &row);
    }
    textRole = kxPaletteRole_SelectionText;
  }
  if (kxImage* image = kxBaseElement_getImage(action)) {
    kxRect clip{1, r->y + 1, kIconBox, kIconBox};
    drawIcon(painter, image, &clip, (r->h - 24) / 2, kIconBox);
  }
  if (kxAction_getMenu(action)) {
    kxBaseDecorator* decorator = kxWidget_getDecorator(self);
    if (!arrowImage && decorator) arrowImage = kxBaseDecorator_getImage(decorator, "kx_arrowright");
    kxRect clip{r->w - 23, r->y + 1, kIconBox, kIconBox};
    if (arrowImage) drawIcon(painter, arrowImage, &clip, r->h / 2 - 8, kArrowSize);
  }
  kxRect clip{r->x + kTextIndent, r->y, r->w, r->h};
  kxPainter_pushClipRect(painter, &clip);
  kxPainter_setColor(painter, kxControls_color(self, textRole));
  kxPainter_drawText(painter, kxBaseElement_getText(action), 0, (r->h - fontHeight) / 2, kxTextAlign_Left);
  kxPainter_popClipRect(painter);
}

}  // namespace

bool kxMenu::create(kxMenu* self) { return kxFields_create(self) && initMenu(self); }

// A copy starts as a new menu: nothing open, laid out or highlighted.
kxBaseClass* kxMenu::clone(kxMenu* self, kxMenu* destination) {
  if (!kxFields_cloneFresh(self, destination)) return nullptr;
  return initMenu(destination) ? destination : nullptr;
}

// A menu dying while open takes its submenus off the screen and is no longer the current menu.
void kxMenu::destroy(kxMenu* self) {
  if (currentMenu == self) currentMenu = nullptr;
  if (self->openSubmenu) closeSubmenus(self, false);
  self->highlighted = nullptr;
  kxFields_destroy(self);
}

void kxMenu::paint(kxMenu* self, kxPainter* painter) {
  kxSuper<kxMenu>()->paint(self, painter);
  kxRect whole{0, 0, self->rect.w, self->rect.h};
  paintRole(self, painter, kxPaletteRole_ButtonFace, &whole);
  kxInt32 fontHeight = kxControls_fontHeight(kxWidget_getFont(self));
  forEachAction(self, [&](kxAction* action) {
    const kxRect* r = kxMenuItemMap_getRect(self->itemMap, action);
    if (!r) return;
    if (kxAction_isSeparator(action)) {
      paintSeparator(self, painter, r);
    } else {
      paintItem(self, painter, action, r, fontHeight);
    }
  });
  if (kxBaseDecorator* decorator = kxWidget_getDecorator(self)) {
    kxBaseDecorator_drawBorder(decorator, painter, kxPaletteRole_ButtonFace, &whole, false);
  }
}

// Every item spans the menu's final width; hidden actions take no row.
kxSize kxMenu::getPreferredSize(kxMenu* self) {
  kxMap_empty(self->itemMap);
  kxFont* font = kxWidget_getFont(self);
  kxInt32 textHeight = std::max(kxControls_fontHeight(font), kMinItemHeight);
  kxInt32 width = 0;
  forEachAction(self, [&](kxAction* action) {
    if (kxBaseElement_getVisible(action) && !kxAction_isSeparator(action)) {
      width = std::max(width, kxControls_textWidth(font, kxBaseElement_getText(action)) + kTextRoom);
    }
  });
  kxInt32 y = 0;
  forEachAction(self, [&](kxAction* action) {
    if (!kxBaseElement_getVisible(action)) return;
    kxRect r{0, y, width, kxAction_isSeparator(action) ? kSeparatorHeight : textHeight};
    if (kxMenuItemMap_setRect(self->itemMap, action, &r)) y += r.h;
  });
  return {width, y};
}

void kxMenu::processMouseEvent(kxMenu* self, kxMouseEvent* event) {
  kxInt32 type = kxEvent_getType(event);
  if (type == kxEventType_MouseMove || type == kxEventType_MouseEnter || type == kxEventType_MouseLeave ||
      type == kxEventType_MousePress || type == kxEventType_MouseRelease) {
    kxEvent_consume(event);
  }
  // An enter follows the move that has just set the highlight: only leaving clears it.
  if (type == kxEventType_MouseMove) {
    hover(self, event);
  } else if (type == kxEventType_MouseLeave && !submenuOf(self)) {
    self->highlighted = nullptr;
  } else if (type == kxEventType_MouseRelease) {
    choose(self, event);
  }
  kxSuper<kxMenu>()->processMouseEvent(self, event);
}

// Escape anywhere in the chain closes all of it, so no parent is left open without a current menu.
void kxMenu::processKeyEvent(kxMenu* self, kxKeyEvent* event) {
  if (kxEvent_getType(event) == kxEventType_KeyPress && event->key == kxKey_Escape) {
    kxWidget_close(inChain(self) ? currentMenu : self);
  }
  kxSuper<kxMenu>()->processKeyEvent(self, event);
}

void kxMenu::processWidgetEvent(kxMenu* self, kxEvent* event) {
  if (kxEvent_getType(event) == kxEventType_Activate) kxEvent_consume(event);
  kxSuper<kxMenu>()->processWidgetEvent(self, event);
}

// A submenu closed on its own leaves the menus above it open and the chain whole.
bool kxMenu::close(kxMenu* self) {
  kxSigSlot_hold(self);
  if (kxMenu* above = menuAbove(self)) {
    closeSubmenus(above);
  } else {
    bool focused = focusBelow(self);
    if (currentMenu == self) currentMenu = nullptr;
    detach(self);
    if (focused) restoreFocus(self);
    kxObserver_setPtr(self->focusBefore, nullptr);
  }
  kxSigSlot_endHold(self);
  return true;
}

void kxMenu::popup(kxMenu*) {}

void kxMenu::popupAt(kxMenu* self, kxInt32 x, kxInt32 y) {
  if (currentMenu) kxWidget_close(currentMenu);
  kxWidget* before = kxWidget_getInputFocusedWidget();
  if (!openAt(self, x, y)) return;
  currentMenu = self;
  kxObserver_setPtr(self->focusBefore, kxOOP_cast<kxMenu>(before) ? nullptr : before);
}

void kxMenu::addItem(kxMenu* self, kxAction* action) { kxWidget_addAction(self, action); }

// A press, focus-in or focus-out anywhere but on the open menus closes them; the event goes on.
// Presses come without a source, so their window position tells where they land.
void kxMenu::globalEventDispatch(kxMenu* self, kxEvent* event) {
  if (!event || !kxWidget_isVisible(self) || !currentMenu) return;
  kxInt32 type = kxEvent_getType(event);
  if (type != kxEventType_MousePress && type != kxEventType_FocusIn && type != kxEventType_FocusOut) return;
  bool inside;
  if (auto* source = kxOOP_cast<kxWidget>(kxEvent_getSource(event))) {
    inside = chainHolds(source);
  } else if (auto* mouse = kxOOP_cast<kxMouseEvent>(event)) {
    inside = chainCovers(mouse->windowX, mouse->windowY);
  } else {
    return;
  }
  if (!inside) kxWidget_close(currentMenu);
}

kxAction* kxMenu::getMenuAction(kxMenu* self) { return self->menuAction; }

void kxMenu::setMenuName(kxMenu* self, kxString* name) {
  if (self->menuAction) kxBaseElement_setText(self->menuAction, name);
}

kxAction* kxMenu::addSeparator(kxMenu* self) {
  kxAction* separator = kxAction_ctor(nullptr, true);
  if (!separator) return nullptr;
  kxAction_setSeparator(separator, true);
  kxMenu_addItem(self, separator);
  if (self->actions && kxList_find(self->actions, separator)) return separator;
  kxOOP_release(separator);
  return nullptr;
}

kxMenu* kxMenu::getCurrentMenu(kxClassRecord*) { return currentMenu; }
