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

struct kxMultiMap;

struct kxMultiMap_VT : kxMap_VT {
  bool (*findValues)(kxMultiMap* self, const void* key, kxPtrList* list);
  bool (*popKeyValue)(kxMultiMap* self, const void* key, const void* value);
  kxMultiMapItem* (*findKeyValue)(kxMultiMap* self, const void* key, const void* value);
  kxInt32 (*getKeyValuesCount)(kxMultiMap* self, const void* key);
};

struct kxMultiMap : kxMap {
  // The number of entries on all the keys' extras lists.
  kxInt32 extraCount;

  static bool create(kxMultiMap* self);
  static kxBaseClass* clone(kxMultiMap* self, kxMultiMap* destination);
  static bool read(kxMultiMap* self, kxDataStream* stream, kxUInt32 version);
  static bool write(kxMultiMap* self, kxDataStream* stream);
  static kxMapItem* push(kxMultiMap* self, void* key, void* value);
  static bool pop(kxMultiMap* self, const void* key);
  static void empty(kxMultiMap* self);
  static kxContainerItem* copyItem(kxMultiMap* self, kxContainerItem* destination, kxContainerItem* source);
  static void assignItemData(kxMultiMap* self, kxContainerItem* destination, kxContainerItem* source);
  static void releaseItemData(kxMultiMap* self, kxContainerItem* item);
  static void freeItemData(kxMultiMap* self, kxContainerItem* item);
  static kxInt32 getSize(kxMultiMap* self);
  static bool findValues(kxMultiMap* self, const void* key, kxPtrList* list);
  static bool popKeyValue(kxMultiMap* self, const void* key, const void* value);
  static kxMultiMapItem* findKeyValue(kxMultiMap* self, const void* key, const void* value);
  static kxInt32 getKeyValuesCount(kxMultiMap* self, const void* key);
};

KX_CLASS(kxMultiMap, kxMap, kxMultiMap_VT, kxClassFunctions)

// findValues: appends every value handle of the key to list (the multimap keeps them), first value
//   first; false, appending nothing, when the key is absent or list is null.
KX_VIRTUAL(kxMultiMap, findValues)
// popKeyValue: removes every value of the key equal to value (the key goes with its last value);
//   false when the key is absent, true otherwise, also when no value matched.
KX_VIRTUAL(kxMultiMap, popKeyValue)
// findKeyValue: the entry of the key holding a value equal to value, owned by the multimap; null
//   when the key is absent, holds no equal value, or there is no value compare function.
KX_VIRTUAL(kxMultiMap, findKeyValue)
// getKeyValuesCount: the number of values under the key; 0 when it is absent.
KX_VIRTUAL(kxMultiMap, getKeyValuesCount)
