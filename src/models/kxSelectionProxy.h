// kxSelectionProxy: redirects the selection of one object (the source) to another (the target).
// Both are held weakly together with their uids, which is what the object stream stores: the
// pointers come back when the owning model resolves its links after reading.
#pragma once

#include "kxObserverLink.h"

#define kxSelectionProxy_METHODS(X, C)                                        \
  X(C, OVERRIDE, read)                                                        \
  X(C, OVERRIDE, write)                                                       \
  /* Holds the object weakly and records its uid (0 for null). */             \
  X(C, NEW, void, setSource, kxBaseClass* object)                             \
  X(C, NEW, void, setTarget, kxBaseClass* object)                             \
  /* The linked object, or null once it has been deleted or before linking. */ \
  X(C, NEW, kxBaseClass*, getSource)                                          \
  X(C, NEW, kxBaseClass*, getTarget)                                          \
  X(C, NEW, kxUid, getSourceUid)                                              \
  X(C, NEW, kxUid, getTargetUid)

#define kxSelectionProxy_FIELDS(X, C) \
  X(C, OWN, kxObserverLink, source)   \
  X(C, OWN, kxObserverLink, target)
struct kxSelectionProxy : kxBaseClass {
  KX_MEMBERS(kxSelectionProxy, kxBaseClass)
  KX_FIELDS(kxSelectionProxy)
};
KX_CLASS(kxSelectionProxy)
