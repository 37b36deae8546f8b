// kxMultiMapIterator: walks every value of a multimap: keys in ascending order and, within a key,
// its tree entry first, then its extras in list order. The walk from last with prev visits the
// same entries as the walk from first with next, in reverse.
#pragma once

#include "kxMapIterator.h"
#include "kxMultiMap.h"

#define kxMultiMapIterator_METHODS(X, C) \
  X(C, OVERRIDE, create)                 \
  X(C, OVERRIDE, first)                  \
  X(C, OVERRIDE, last)                   \
  X(C, OVERRIDE, next)                   \
  X(C, OVERRIDE, prev)
struct kxMultiMapIterator : kxMapIterator {
  KX_MEMBERS(kxMultiMapIterator, kxMapIterator)
  // The current node of the current key's extras list; null while on the key's tree entry.
  kxListItem* node;
};

// All operations yield entries owned by the multimap (tree entries and extras entries alike), or
// null: for an empty multimap, a container that is not a map, at either end of the walk, and for a
// step without a current entry. On a plain map it visits what kxMapIterator visits.
KX_CLASS(kxMultiMapIterator)
