// kxModelSearchOptimizer: a model's uid lookup cache. It hears the model's additions and
// removals; the first lookup after any of them fills the cache in one pass over the model, and
// every other lookup is one probe of an open-addressed table (uids in one array, nodes in
// another, both framework arrays), a few memory reads whatever the size of the model. Runs of
// uids keep their order in the table, which keeps lookups within few cache lines; uids that would
// crowd together are scattered instead.
#pragma once

#include "kxObject.h"
#include "kxTypedArrays.h"

struct kxBaseModel;
struct kxModelNode;

#define kxModelSearchOptimizer_METHODS(X, C)                                           \
  X(C, OVERRIDE, create)                                                               \
  /* Binds the cache to the model (not referenced) and listens to it; null unbinds.  */ \
  X(C, NEW, void, setModel, kxBaseModel* model)                                        \
  X(C, NEW, void, slotObjectAdded, kxModelNode* object)                                \
  X(C, NEW, void, slotObjectRemoved, kxModelNode* object)                              \
  X(C, NEW, void, slotAllObjectsRemoved)                                               \
  /* The model's node with that uid (the first in pre-order), or null; the node stays  \
     the model's. */                                                                   \
  X(C, NEW, kxModelNode*, findObjectByUniqueId, kxUid uid)

#define kxModelSearchOptimizer_FIELDS(X, C)                                                     \
  X(C, LINK, kxBaseModel, model)                                                                \
  /* The table: a power-of-two number of slots, uid 0 marking a free one (the node of uid 0, if \
     any, is kept apart). */                                                                    \
  X(C, OWN, kxUidArray, uids)                                                                   \
  X(C, OWN, kxPtrArray, nodes)                                                                  \
  X(C, LINK, kxModelNode, zeroUidNode)
struct kxModelSearchOptimizer : kxObject {
  KX_MEMBERS(kxModelSearchOptimizer, kxObject)
  KX_FIELDS(kxModelSearchOptimizer)
  kxUInt8 dirty;
  // Whether uids are scattered over the slots rather than kept in their plain order.
  kxUInt8 scatter;
};
KX_CLASS(kxModelSearchOptimizer)
