// kxMenu: the popup menu: a column of the actions of its own action list, the item under the
// mouse highlighted, the submenu of an item opened beside it when the mouse rests on it, and the
// chosen action triggered by a left click. An open menu is the last child of the main window, so
// it paints above everything else; a closed one is hidden and lives as long as its owner keeps it:
// a menu that was the child of a widget when it opened (a menu bar's) goes back to that widget,
// any other has no parent.
//
// At most one top-level menu is open at a time: the current menu. Any number of submenus hang
// below it, each the open submenu of the one above. A left click on an item, Escape in any menu
// of the chain and a press outside the chain close the whole chain.
//
// A menu carries an action of its own, the menu action, whose submenu is the menu: a menu bar or
// a parent menu lists that action to show the menu as one of its entries.
//
// Signals: "sigItemHilited" (action) on every move over an item; "actionActivated" (action) from
// the menu in which an item was chosen, after the action's own "activated".
// Main thread only.
#pragma once

#include "kxWidget.h"

struct kxAction;
struct kxEvent;
struct kxMenuItemMap;
struct kxObserver;
struct kxString;

#define kxMenu_METHODS(X, C)                                                                                        \
  X(C, OVERRIDE, create)                                                                                            \
  /* The copy starts closed and empty, with its own map and menu action. */                                         \
  X(C, OVERRIDE_AS, kxBaseClass*, clone, kxMenu* destination)                                                       \
  X(C, OVERRIDE, destroy)                                                                                           \
  X(C, OVERRIDE, paint)                                                                                             \
  /* Lays the items out (the item map is rebuilt) and answers the menu's size: the widest text                      \
     plus 88 by the sum of the item heights; 0 x 0 for a menu without items. */                                     \
  X(C, OVERRIDE, getPreferredSize)                                                                                  \
  X(C, OVERRIDE, processMouseEvent)                                                                                 \
  /* Escape closes the whole chain of open menus. */                                                                \
  X(C, OVERRIDE, processKeyEvent)                                                                                   \
  /* Activation stops at the menu. */                                                                               \
  X(C, OVERRIDE, processWidgetEvent)                                                                                \
  /* Hides the menu and its submenus and detaches them from the main window, back to the widgets                    \
     they were children of before they opened (their owners keep them); the current menu is                         \
     cleared when it is this one. Always true. */                                                                   \
  X(C, OVERRIDE, close)                                                                                             \
  /* Nothing in this class. */                                                                                      \
  X(C, NEW, void, popup)                                                                                            \
  /* Closes the current menu, then opens this one at (x, y) of the main window as the current                       \
     menu, moved left and up as far as needed to fit; nothing without a main window. */                             \
  X(C, NEW, void, popupAt, kxInt32 x, kxInt32 y)                                                                    \
  /* Lists the action: a new action's uncounted reference passes to the menu. Null or listed                        \
     actions are ignored. */                                                                                        \
  X(C, NEW, void, addItem, kxAction* action)                                                                        \
  /* The slot of the GUI manager's "dispatchEvent": a press or focus change outside the chain of                    \
     open menus closes it. The event is never consumed. */                                                          \
  X(C, NEW, void, globalEventDispatch, kxEvent* event)                                                              \
  /* The menu's own action; the menu holds one counted reference, which other lists share. */                       \
  X(C, NEW, kxAction*, getMenuAction)                                                                               \
  /* Copies the name into the menu action's text; null is ignored. */                                               \
  X(C, NEW, void, setMenuName, kxString* name)                                                                      \
  /* Lists a new separator; answers it (owned by the menu's list), or null without memory. */                       \
  X(C, NEW, kxAction*, addSeparator)                                                                                \
  /* The open top-level menu, or null; not owned. */                                                                \
  X(C, CLASS_FN, kxMenu*, getCurrentMenu)                                                                           \
  /* Every menu has these from its creation: the highlighted item changed (action), an item was chosen (action). */ \
  X(C, SIGNAL_AT_CREATE, "sigItemHilited", kxAction*)                                                               \
  X(C, SIGNAL_AT_CREATE, "actionActivated", kxAction*)

#define kxMenu_FIELDS(X, C)                                                                           \
  /* The menu open below this one. */                                                                 \
  X(C, WEAK, kxMenu, openSubmenu)                                                                     \
  /* Each laid-out action's item rectangle. */                                                        \
  X(C, OWN, kxMenuItemMap, itemMap)                                                                   \
  /* The action under the mouse, or null; always one of the listed actions. */                        \
  X(C, LINK, kxAction, highlighted)                                                                   \
  /* Its submenu is this menu. */                                                                     \
  X(C, OWN, kxAction, menuAction)                                                                     \
  /* The widget that held the keyboard focus before the menu opened, given it back on close. */       \
  X(C, WEAK, kxWidget, focusBefore)                                                                   \
  /* The widget whose child the menu was when it opened (its owner), given the menu back on close. */ \
  X(C, WEAK, kxWidget, home)
struct kxMenu : kxWidget {
  KX_MEMBERS(kxMenu, kxWidget)
  KX_FIELDS(kxMenu)
};
KX_CLASS(kxMenu)
