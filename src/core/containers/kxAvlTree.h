// kxAvlTree: the height-balanced search tree under sets and maps. Each key is held at most once,
// ordered by the compare function, which is called as compare(stored element, searched key).
//
// The tree never copies or frees elements itself: its item manager makes, moves and deletes the
// items' data. A wrapping container that installs itself as item manager also screens the keys
// it hands on (null keys for elements that are not stored pointers).
#pragma once

#include "kxAvlTreeItem.h"
#include "kxSequenceContainer.h"

struct kxAvlTree;

struct kxAvlTree_VT : kxSequenceContainer_VT {
  kxAvlTreeItem* (*push)(kxAvlTree* self, void* value);
  kxInt32 (*pop)(kxAvlTree* self, const void* key);
  void (*empty)(kxAvlTree* self);
  kxAvlTreeItem* (*find)(kxAvlTree* self, const void* key);
};

struct kxAvlTree : kxSequenceContainer {
  kxAvlTreeItem* root;
  kxInt32 count;

  static bool create(kxAvlTree* self);
  static kxBaseClass* clone(kxAvlTree* self, kxAvlTree* destination);
  static void destroy(kxAvlTree* self);
  static kxInt32 getSize(kxAvlTree* self);
  static kxAvlTreeItem* push(kxAvlTree* self, void* value);
  static kxInt32 pop(kxAvlTree* self, const void* key);
  static void empty(kxAvlTree* self);
  static kxAvlTreeItem* find(kxAvlTree* self, const void* key);
};

KX_CLASS(kxAvlTree, kxSequenceContainer, kxAvlTree_VT, kxClassFunctions)

// push: the new item, owned by the tree; null when an equal key is present, the key is null
//   (unless pointers are stored), a second key arrives before a compare function, or memory runs
//   out. The tree is unchanged on failure.
KX_VIRTUAL(kxAvlTree, push)
// pop: 1 when the equal key was removed (its element deleted), 0 when none matched.
KX_VIRTUAL(kxAvlTree, pop)
// empty: deletes every item with its element; never fails.
KX_VIRTUAL(kxAvlTree, empty)
// find: the item holding the equal key, owned by the tree; null when there is none.
KX_VIRTUAL(kxAvlTree, find)

// The height limit of the removal record and of the iterator's stack. A balanced tree of at most
// 2^31 items is at most 45 levels high.
inline constexpr kxInt32 kxAvlTree_maxHeight = 64;
