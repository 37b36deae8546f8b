// kxMapIterator: walks a map's entries in key order, either way. It reads the map's tree directly,
// so it walks any map; on a multimap it visits each key's first entry only.
#pragma once

#include "kxAvlIterator.h"
#include "kxMap.h"

#define kxMapIterator_METHODS(X, C) KX_OWNED_TREE_WALK(X, C, kxMap)
struct kxMapIterator : kxAvlIterator {
  KX_MEMBERS(kxMapIterator, kxAvlIterator)
};

// All operations yield kxMapItems owned by the map, or null: for an empty map, a container that is
// neither a map nor an AVL tree, at either end of the walk, and for a step without a current entry.
KX_CLASS(kxMapIterator)
