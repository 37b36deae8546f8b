// kxTree: an object with a parent and an ordered list of children that it owns: the list holds one
// reference on each child, and deleting a node deletes the children nobody else holds. The parent
// announces structural changes with "childAdded" and "childDeleted", each carrying the child. In
// object streams a node stores only its parent's uid, from which readers relink trees.
#pragma once

#include "kxObject.h"
#include "kxTreePtrList.h"
#include "kxTypedArrays.h"

#define kxTree_METHODS(X, C)                                                              \
  X(C, OVERRIDE, create)                                                                  \
  X(C, OVERRIDE_AS, bool, assign, kxTree* source)                                         \
  X(C, OVERRIDE_AS, kxBaseClass*, clone, kxTree* destination)                             \
  X(C, OVERRIDE, destroy)                                                                 \
  X(C, OVERRIDE, read)                                                                    \
  X(C, OVERRIDE, write)                                                                   \
  X(C, OVERRIDE, initProperties)                                                          \
  /* (child): after a child was added; before a child is removed, or as it dies. */       \
  X(C, SIGNAL, "childAdded", kxTree*)                                                     \
  X(C, SIGNAL, "childDeleted", kxTree*)                                                   \
  /* Moves the node under parent (appended last) or detaches it (null); emits no          \
     "childAdded". Always true. */                                                        \
  X(C, NEW, bool, setParent, kxTree* parent)                                              \
  X(C, NEW, kxTree*, getParent)                                                           \
  X(C, NEW, void, update)                                                                 \
  /* The direct child with that uid, or null. */                                          \
  X(C, NEW, kxTree*, findChildById, kxUid uid)                                            \
  /* Appends the child (leaving its former parent) and emits "childAdded"; nothing when a \
     child with its uid is there already. */                                              \
  X(C, NEW, void, addChild, kxTree* child)                                                \
  /* Detaches the first child with the given child's uid, emits "childDeleted" and        \
     releases the list's reference; nothing when there is none. */                        \
  X(C, NEW, void, deleteChild, kxTree* child)                                             \
  X(C, NEW, void, deleteAllChild)                                                         \
  /* The child at index, or null outside the list. */                                     \
  X(C, NEW, kxTree*, getChildAt, kxInt32 index)                                           \
  X(C, NEW, kxInt32, getChildCount)                                                       \
  /* Appends every descendant in depth-first pre-order (of class className or a           \
     subclass when given) to out; the nodes stay the tree's. */                           \
  X(C, NEW, void, getAllChildren, const char* className, kxPtrArray* out)                 \
  X(C, NEW, kxTree*, getPrevSibling, kxTree* child)                                       \
  X(C, NEW, kxTree*, getNextSibling, kxTree* child)                                       \
  /* Moves the child just before/after reference, a child of the node; with a             \
     reference that is not a child the child stays appended last. */                      \
  X(C, NEW, void, insertChildPrev, kxTree* child, kxTree* reference)                      \
  X(C, NEW, void, insertChildNext, kxTree* child, kxTree* reference)                      \
  /* Appends the node and all its descendants in depth-first pre-order to out. */         \
  X(C, NEW, void, flatTree, kxPtrArray* out)                                              \
  /* AddChild of each node that the array's strong or weak pointers hold; dead weak       \
     pointers and objects that are not nodes are skipped. */                              \
  X(C, NEW, void, addChilds, kxArray* holders)
#define kxTree_FIELDS(X, C)                          \
  /* One reference on each child, in child order;   \
     made with the first child (null in a leaf). */  \
  X(C, LATER, kxTreePtrList, children)               \
  X(C, LINK, kxTree, parent)
struct kxTree : kxObject {
  KX_MEMBERS(kxTree, kxObject)
  KX_FIELDS(kxTree)
  kxUid parentUid;
  // An upper bound of the children's uids, valid unless it is kxTree_noUidBound and while no uid
  // has changed since childUidStamp (kxBaseClass_uidChanges): a child with a larger uid is then
  // new to the list without walking it. No flag beside it, so that a subclass's first small field
  // takes the bytes after it.
  kxUid childUidBound;
  kxUInt32 childUidStamp;
};

// The bound of a node whose children may hold any uid: no uid is larger.
inline constexpr kxUid kxTree_noUidBound = ~kxUid(0);

KX_CLASS(kxTree)

// True when the node's uid equals the uid pointed to.
bool cmp_by_id(kxTree* node, const kxUid* uid);
