// kxAction: an element the user can trigger: an entry of a popup menu, a title of a menu bar, a
// button of a tool bar, or a keyboard shortcut of a widget. It adds a submenu, a separator flag,
// a tooltip text and a shortcut text (the key-sequence text shortcuts are matched by).
// Signals: "activated" (the action) from doAction; "toggled" (checked) from setChecked on a
// checkable action, on every call.
#pragma once

#include "kxBaseElement.h"

struct kxMenu;
struct kxObserver;

#define kxAction_METHODS(X, C)                                            \
  X(C, OVERRIDE, create)                                                  \
  X(C, OVERRIDE, setChecked)                                              \
  /* Watches the submenu weakly: the creator keeps it; null clears it. */ \
  X(C, NEW, void, setMenu, kxMenu* menu)                                  \
  /* The submenu, or null once it has died; not owned. */                 \
  X(C, NEW, kxMenu*, getMenu)                                             \
  X(C, NEW, void, setSeparator, bool separator)                           \
  X(C, NEW, bool, isSeparator)                                            \
  /* Emits "activated" (the action); nothing else. */                     \
  X(C, NEW, void, doAction)                                               \
  /* Copies the text in; null keeps the previous one. */                  \
  X(C, NEW, void, setToolTip, kxString* text)                             \
  /* The action's own string, owned by the action. */                     \
  X(C, NEW, kxString*, getToolTip)                                        \
  /* Copies the key-sequence text in; null keeps the previous one. */     \
  X(C, NEW, void, setShortcut, kxString* text)                            \
  /* The action's own string, owned by the action. */                     \
  X(C, NEW, kxString*, getShortcut)                                       \
  X(C, SIGNAL, "activated", kxAction*)                                    \
  X(C, SIGNAL, "toggled", bool)
// A copy gets its own strings and its own watch on the same submenu, which stays the creator's.
#define kxAction_FIELDS(X, C)                                                             \
  /* Weak: a submenu that dies leaves no dangling pointer in the actions that open it. */ \
  X(C, WEAK, kxMenu, menu)                                                                \
  X(C, OWN, kxString, tooltip)                                                            \
  X(C, OWN, kxString, shortcut)

struct kxAction : kxBaseElement {
  KX_MEMBERS(kxAction, kxBaseElement)
  KX_FIELDS(kxAction)
  kxUInt8 separator;
};
KX_CLASS(kxAction)
