// kxMultiMap: a map that holds several values under one key. The key's tree entry holds its first
// value; each further value lives in an entry of its own on the tree entry's extras list, in the
// order the values were pushed. A value occurs at most once under a key, as decided by the value
// compare function, which must be set before a second value is pushed under a key.
//
// The map's operations keep their meaning with these differences: push answers the key's tree
// entry for a new key, else the new entry on its extras list, and null when the key already holds
// an equal value or is present without a value compare function; pop removes a key with all its
// values; getSize counts values. A multimap is not stored in object streams: its own block fails
// to read or write.
#pragma once

#include "kxMap.h"
#include "kxMultiMapItem.h"

#define kxMultiMap_METHODS(X, C)                                                                      \
  X(C, OVERRIDE, create)                                                                              \
  X(C, OVERRIDE_AS, kxBaseClass*, clone, kxMultiMap* destination)                                     \
  X(C, OVERRIDE, read)                                                                                \
  X(C, OVERRIDE, write)                                                                               \
  X(C, OVERRIDE, push)                                                                                \
  X(C, OVERRIDE, pop)                                                                                 \
  X(C, OVERRIDE, empty)                                                                               \
  X(C, OVERRIDE, copyItem)                                                                            \
  X(C, OVERRIDE, assignItemData)                                                                      \
  X(C, OVERRIDE, releaseItemData)                                                                     \
  X(C, OVERRIDE, freeItemData)                                                                        \
  X(C, OVERRIDE, getSize)                                                                             \
  /* findValues: appends every value handle of the key to list (the multimap keeps them), first value \
     first; false, appending nothing, when the key is absent or list is null. */                      \
  X(C, NEW, bool, findValues, const void* key, kxPtrList* list)                                       \
  /* popKeyValue: removes every value of the key equal to value (the key goes with its last value);   \
     false when the key is absent, true otherwise, also when no value matched. */                     \
  X(C, NEW, bool, popKeyValue, const void* key, const void* value)                                    \
  /* findKeyValue: the entry of the key holding a value equal to value, owned by the multimap; null   \
     when the key is absent, holds no equal value, or there is no value compare function. */          \
  X(C, NEW, kxMultiMapItem*, findKeyValue, const void* key, const void* value)                        \
  /* getKeyValuesCount: the number of values under the key; 0 when it is absent. */                   \
  X(C, NEW, kxInt32, getKeyValuesCount, const void* key)
struct kxMultiMap : kxMap {
  KX_MEMBERS(kxMultiMap, kxMap)
  // The number of entries on all the keys' extras lists.
  kxInt32 extraCount;
};

KX_CLASS(kxMultiMap)

