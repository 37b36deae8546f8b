// kxViewContainer: a page of a view stack. It knows the stack that holds it and gets two hooks
// around a switch: initView when it is about to be shown, viewLoad when it has arrived.
#pragma once

#include "kxWidget.h"

struct kxViewContainerManager;

#define kxViewContainer_METHODS(X, C)                                             \
  X(C, OVERRIDE, destroy)                                                         \
  /* Stores the stack; not owned. */                                              \
  X(C, NEW, void, setViewManager, kxViewContainerManager* manager)                \
  /* The stack holding the page, or null; not owned by the caller. */             \
  X(C, NEW, kxViewContainerManager*, getViewManager)                              \
  /* Called when a switch to this page begins; empty here. */                     \
  X(C, NEW, void, initView)                                                       \
  /* Called when a switch to this page has ended; empty here. */                  \
  X(C, NEW, void, viewLoad)                                                       \
  /* (page): emitted by the page itself after its initView and viewLoad hooks. */ \
  X(C, SIGNAL, "viewInitialized", kxViewContainer*)                               \
  X(C, SIGNAL, "viewLoaded", kxViewContainer*)

#define kxViewContainer_FIELDS(X, C)           \
  /* The stack holding the page; not owned. */ \
  X(C, LINK, kxViewContainerManager, viewManager)
struct kxViewContainer : kxWidget {
  KX_MEMBERS(kxViewContainer, kxWidget)
  KX_FIELDS(kxViewContainer)
};
KX_CLASS(kxViewContainer)
