// kxAvlTree: the height-balanced search tree under sets and maps. Each key is held at most once,
// ordered by the compare function, which is called as compare(stored element, searched key).
//
// The tree never copies or frees elements itself: its item manager makes, moves and deletes the
// items' data. A wrapping container that installs itself as item manager also screens the keys
// it hands on (null keys for elements that are not stored pointers).
#pragma once

#include "kxAvlTreeItem.h"
#include "kxSequenceContainer.h"

#define kxAvlTree_METHODS(X, C)                                                                   \
  X(C, OVERRIDE, create)                                                                          \
  X(C, OVERRIDE_AS, kxBaseClass*, clone, kxAvlTree* destination)                                  \
  X(C, OVERRIDE, destroy)                                                                         \
  X(C, OVERRIDE, getSize)                                                                         \
  /* push: the new item, owned by the tree; null when an equal key is present, the key is null    \
     (unless pointers are stored), a second key arrives before a compare function, or memory runs \
     out. The tree is unchanged on failure. */                                                    \
  X(C, NEW, kxAvlTreeItem*, push, void* value)                                                    \
  /* pop: 1 when the equal key was removed (its element deleted), 0 when none matched. */         \
  X(C, NEW, kxInt32, pop, const void* key)                                                        \
  /* empty: deletes every item with its element; never fails. */                                  \
  X(C, NEW, void, empty)                                                                          \
  /* find: the item holding the equal key, owned by the tree; null when there is none. */         \
  X(C, NEW, kxAvlTreeItem*, find, const void* key)
struct kxAvlTree : kxSequenceContainer {
  KX_MEMBERS(kxAvlTree, kxSequenceContainer)
  kxAvlTreeItem* root;
  kxInt32 count;
};

KX_CLASS(kxAvlTree)

// push of the item the item manager makes from value, placed by key, a handle of the form find
// takes that compares as the item's data will (a map's entry is made from a key-value pair):
// unlike push, which makes an item to compare with, it makes only the item it places, so a
// present key makes nothing. Answers as push.
kxAvlTreeItem* kxAvlTree_pushKeyed(kxAvlTree* tree, const void* key, void* value);

// The height limit of the removal record and of the iterator's stack. A balanced tree of at most
// 2^31 items is at most 45 levels high.
inline constexpr kxInt32 kxAvlTree_maxHeight = 64;
