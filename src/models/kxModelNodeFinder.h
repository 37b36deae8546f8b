// kxModelNodeFinder: looks a uid up across every model of the current models manager, for nodes
// that resolve their links.
#pragma once

#include "kxBaseClass.h"

struct kxModelNode;

#define kxModelNodeFinder_METHODS(X, C)                                                    \
  /* The node with that uid in the current manager's models (made on first use), or null; \
     the node stays its model's. */                                                        \
  X(C, NEW, kxModelNode*, findObjectByUniqueId, kxUid uid)

struct kxModelNodeFinder : kxBaseClass {
  KX_MEMBERS(kxModelNodeFinder, kxBaseClass)
};
KX_CLASS(kxModelNodeFinder)
