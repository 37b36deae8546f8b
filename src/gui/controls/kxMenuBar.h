// kxMenuBar: the actions of its action list as menu titles in a strip along the top of its
// parent, wrapping into rows. A left press on a title opens its menu below the bar; while a menu
// is open, moving over other titles opens theirs. The bar keeps its parent's layout clear of it
// through the layout's top content margin, and closes its menu when a release or a focus change
// reaches another widget.
#pragma once

#include "kxWidget.h"

struct kxAction;
struct kxEvent;
struct kxMenu;
struct kxMenuBarItemMap;

#define kxMenuBar_METHODS(X, C)                                                                  \
  X(C, OVERRIDE, create)                                                                         \
  X(C, OVERRIDE, destroy)                                                                        \
  X(C, OVERRIDE, paint)                                                                          \
  /* Attaches the bar to the top of parent (null detaches it); the same parent changes nothing.  \
     Always true. */                                                                             \
  X(C, OVERRIDE, setParent)                                                                      \
  X(C, OVERRIDE, processMouseEvent)                                                              \
  X(C, OVERRIDE, processKeyEvent)                                                                \
  /* kxMenuBar_calcSize. */                                                                      \
  X(C, OVERRIDE, getPreferredSize)                                                               \
  /* Lists the menu's own action and makes the menu a child of the bar; the action, owned by the \
     menu, or null for a null menu. */                                                           \
  X(C, NEW, kxAction*, addMenu, kxMenu* menu)                                                    \
  /* Lists a new separator action, an empty title; owned by the bar. */                          \
  X(C, NEW, kxAction*, addSeparator)                                                             \
  X(C, RESERVED, reserved1)                                                                      \
  /* Places the bar again after the parent's resize. */                                          \
  X(C, NEW, void, parentSizeEvent, kxEvent* event)                                               \
  /* Closes the open menu on a release or focus change that reaches another widget. */           \
  X(C, NEW, void, globalEventDispatch, kxEvent* event)

#define kxMenuBar_FIELDS(X, C)                         \
  X(C, FRESH, kxMenuBarItemMap, itemRects)             \
  /* Not owned: one of the listed actions, or null. */ \
  X(C, LINK, kxAction, hoverAction)
struct kxMenuBar : kxWidget {
  KX_MEMBERS(kxMenuBar, kxWidget)
  KX_FIELDS(kxMenuBar)
  kxUInt8 menuOpen;
  // The height the bar added to its parent's layout's top margin.
  kxInt32 marginAdded;
};
KX_CLASS(kxMenuBar)

// Lays the titles out in rows across the parent's content width (the bar's own without a
// parent); the width and the total height of the rows, 0 high without actions.
kxSize kxMenuBar_calcSize(kxMenuBar* bar);
// The title's rectangle in the bar, or null when it has none; owned by the bar.
const kxRect* kxMenuBar_titleRect(kxMenuBar* bar, kxAction* action);
