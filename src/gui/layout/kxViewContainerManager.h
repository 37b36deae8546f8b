// kxViewContainerManager: a stack of pages (kxViewContainer children, in the order added) showing
// one at a time and switching with a short animation: 0 none, 1 cross-fade, 2..5 a slide from the
// left, right, top or bottom. A transition advances one step per frame from pulse, never by a
// clock: the moving value advances by 0, 3, 6, 9, ... units on successive frames. Any other kind
// switches on the first frame. Navigation calls made while a transition runs are ignored.
// Signals: "sigCurrentViewChanged" (page, index) before a navigation's transition starts;
// "viewInitialized" (page) and "viewLoaded" (page), emitted by the page itself after its hooks.
#pragma once

#include "kxWidget.h"

struct kxViewContainer;

#define kxViewContainerManager_METHODS(X, C)                                                        \
  X(C, OVERRIDE, create)                                                                            \
  /* Keeps the root at the stack's size, then runs one frame of a running transition. */            \
  X(C, OVERRIDE, pulse)                                                                             \
  /* False: a running transition wakes the loop for each next step. */                              \
  X(C, OVERRIDE, wantsEveryFrame)                                                                   \
  /* A size event resizes the current page. */                                                      \
  X(C, OVERRIDE, processWidgetEvent)                                                                \
  /* Always the largest widget size. */                                                             \
  X(C, OVERRIDE, getPreferredSize)                                                                  \
  /* Appends a page (the stack takes a reference) sized to the stack and hidden unless it is        \
     the current page; anything but a kxViewContainer is ignored. */                                \
  X(C, NEW, void, addView, kxBaseClass* page)                                                       \
  /* addView, then a transition of that kind to the page; while one runs, only addView. */          \
  X(C, NEW, void, pushView, kxBaseClass* page, kxInt32 kind)                                        \
  X(C, NEW, void, beginViewAnim, kxViewContainer* leaving, kxViewContainer* entering, kxInt64 time) \
  X(C, NEW, void, viewAnim, kxViewContainer* leaving, kxViewContainer* entering, kxInt64 time)      \
  X(C, NEW, void, endViewAnim, kxViewContainer* leaving, kxViewContainer* entering)                 \
  /* Makes the page root and current; a former root leaves the stack and is released. */            \
  X(C, NEW, void, addRootView, kxViewContainer* page)                                               \
  X(C, NEW, void, goToPrevView, kxInt32 kind)                                                       \
  X(C, NEW, void, goToNextView, kxInt32 kind)                                                       \
  X(C, NEW, void, goToRootView, kxInt32 kind)                                                       \
  /* The pages below, or null; owned by the stack. */                                               \
  X(C, NEW, kxViewContainer*, getCurrentView)                                                       \
  X(C, NEW, kxViewContainer*, getPreviousView)                                                      \
  X(C, NEW, kxViewContainer*, getNextView)                                                          \
  /* Shows nothing new: runs the root's initView and announces it at index 0. */                    \
  X(C, NEW, void, start)                                                                            \
  X(C, NEW, kxInt32, getViewCount)                                                                  \
  /* Mode 1: pages left by going back are deleted. */                                               \
  X(C, NEW, void, setViewPathMode, kxUInt8 mode)                                                    \
  X(C, NEW, kxUInt8, getViewPathMode)                                                               \
  /* (page, index): the current page changed. */                                                    \
  X(C, SIGNAL, "sigCurrentViewChanged", kxViewContainer*, kxInt32)

#define kxViewContainerManager_FIELDS(X, C)                          \
  /* Pages below are children of the stack, not separately owned. */ \
  X(C, CHILD, kxViewContainer, current)                              \
  X(C, CHILD, kxViewContainer, root)                                 \
  X(C, CHILD, kxViewContainer, leaving)                              \
  X(C, CHILD, kxViewContainer, entering)
struct kxViewContainerManager : kxWidget {
  KX_MEMBERS(kxViewContainerManager, kxWidget)
  KX_FIELDS(kxViewContainerManager)
  kxUInt8 rootSizing;
  kxUInt8 destroyLeaving;
  kxInt32 transitionKind;
  kxUInt8 animating;
  double step;
  double offset;
  kxInt32 index;
  kxUInt8 pathMode;
};
KX_CLASS(kxViewContainerManager)
