// kxModelNode: the base class of every object a model holds. A node is a kxTree with a set of
// flags that models and views consult and the id of the model it belongs to; nodes find each
// other by uid across their whole tree.
#pragma once

#include <vector>

#include "kxListItem.h"
#include "kxTree.h"

struct kxModelNode;

// The flag bits the framework gives a meaning; all start set.
enum kxModelNodeFlags : kxUInt32 {
  kxModelNode_Removable = 0x04,
  kxModelNode_Collapsed = 0x10,
  kxModelNode_Cloneable = 0x20,
  kxModelNode_Stored = 0x40,
  kxModelNode_HasSelectionProxy = 0x80,
};

#define kxModelNode_METHODS(X, C)                                                             \
  X(C, OVERRIDE, create)                                                                      \
  X(C, OVERRIDE_AS, kxBaseClass*, clone, kxModelNode* destination)                            \
  X(C, OVERRIDE, read)                                                                        \
  X(C, OVERRIDE, write)                                                                       \
  X(C, OVERRIDE, initProperties)                                                              \
  /* Sets the text of the node's model id; null empties it. */                                \
  X(C, NEW, void, setModelId, const char* text)                                               \
  /* Copies the model id into out (the caller's); nothing for null. */                        \
  X(C, NEW, void, getModelId, kxString* out)                                                  \
  /* The node of the whole tree with that uid: this node's subtree first, then each           \
     ancestor's, pre-order; null when none has it. The node stays its tree's. */              \
  X(C, NEW, kxModelNode*, findObjectByUniqueId, kxUid uid)                                    \
  /* Sets (on) or clears the mask's bits. */                                                  \
  X(C, NEW, void, setFlag, kxUInt32 mask, bool on)                                            \
  X(C, NEW, void, setFlags, kxUInt32 value)                                                   \
  X(C, NEW, kxUInt32, getFlags)                                                               \
  /* The low byte of the flags masked: only the low eight bits ever test as set. */           \
  X(C, NEW, kxUInt8, isFlagSet, kxUInt32 mask)                                                \
  /* Hook run after a model is read: turns stored uids back into pointers. */                 \
  X(C, NEW, void, resolveLinks)                                                               \
  /* Hook run on each node of a cloned set when one of them, node, gets a new uid. */         \
  X(C, NEW, void, linkedUidChanged, kxModelNode* node, kxUid oldUid, kxUid newUid)            \
  X(C, NEW, bool, isGhost)

#define kxModelNode_FIELDS(X, C)                                                           \
  /* Empty ids (without bytes, or only the terminator) are strings shared by all nodes and \
     kept for the process; a node takes a string of its own when given text. */            \
  X(C, LATER, kxString, modelId)
struct kxModelNode : kxTree {
  KX_MEMBERS(kxModelNode, kxTree)
  // First, so that it takes the bytes after the tree's last field.
  kxUInt32 flags;
  KX_FIELDS(kxModelNode)
};
KX_CLASS(kxModelNode)

// What a tree walk does after visiting a node.
enum class kxWalkStep { Stop, Next, SkipChildren };

// Visits node and every node below it in pre-order (children in list order) without recursion, so
// trees deeper than the call stack are walked too. visit(kxTree*) answers a kxWalkStep; the
// result is false when the walk was stopped. The tree must not change during the walk.
template <class Visit>
bool kxModelNode_walk(kxTree* node, Visit visit) {
  std::vector<kxTree*> pending;
  if (node) pending.push_back(node);
  while (!pending.empty()) {
    kxTree* next = pending.back();
    pending.pop_back();
    kxWalkStep step = visit(next);
    if (step == kxWalkStep::Stop) return false;
    if (step == kxWalkStep::SkipChildren || !next->children) continue;
    for (kxListItem* item = next->children->last; item; item = item->prev) {
      if (item->data) pending.push_back(static_cast<kxTree*>(item->data));
    }
  }
  return true;
}
