// kxRibbonWidgetTitleBar: the title strip under a ribbon group's buttons. It watches every mouse
// move the GUI manager delivers and is drawn in the selection colours while the pointer is over
// its group, which it names with setRibbonWidget.
#pragma once

#include "kxWidget.h"

struct kxEvent;
struct kxObserver;
struct kxRibbonWidget;

#define kxRibbonWidgetTitleBar_METHODS(X, C)                                                    \
  /* Listens to the running GUI manager's "dispatchEvent"; without one the bar is never lit. */ \
  X(C, OVERRIDE, create)                                                                        \
  /* (title width + 24) x (font height + 4); 0 + 24 x 4 without a font. */                      \
  X(C, OVERRIDE, getPreferredSize)                                                              \
  X(C, OVERRIDE, getPreferredMinimumSize)                                                       \
  /* Background and text roles 0 and 1, or 6 and 7 while lit; the title centred. */             \
  X(C, OVERRIDE, paint)                                                                         \
  /* Copies the characters (the caller keeps title); null changes nothing. */                   \
  X(C, NEW, void, setTitle, kxString* title)                                                    \
  /* The bar's own title, never null while it lives; owned by the bar. */                       \
  X(C, NEW, kxString*, getTitle)                                                                \
  /* A mouse move lights the bar inside the group's window rectangle and dims it outside;       \
     other events, a hidden bar or group, or no group change nothing. */                        \
  X(C, NEW, void, globalEventDispatch, kxEvent* event)                                          \
  /* Watched weakly: once the group dies the bar is never lit again. */                         \
  X(C, NEW, void, setRibbonWidget, kxRibbonWidget* ribbon)

#define kxRibbonWidgetTitleBar_FIELDS(X, C)               \
  X(C, OWN, kxString, title)                              \
  /* Weak: the group whose area decides the highlight. */ \
  X(C, WEAK, kxRibbonWidget, ribbonWidget)
struct kxRibbonWidgetTitleBar : kxWidget {
  KX_MEMBERS(kxRibbonWidgetTitleBar, kxWidget)
  KX_FIELDS(kxRibbonWidgetTitleBar)
  // The pointer was last seen inside the group.
  bool highlighted;
};
KX_CLASS(kxRibbonWidgetTitleBar)
