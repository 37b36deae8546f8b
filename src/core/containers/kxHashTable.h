// kxHashTable: an unordered key-to-value table with a bucket count chosen by its owner and
// chained entries. A key is hashed over its bytes (key-size bytes at its address; a stored-pointer
// key over the pointer itself), so fixed-size plain keys are the natural kind; values may be of
// any kind. Entries are made and released by the key and value descriptors, as in a map; there
// is no removal of a single entry. newItem takes the key and value handles as a kxMapPair.
#pragma once

#include "kxAssociativeContainer.h"
#include "kxHashTableItem.h"
#include "kxMap.h"
#include "kxTypedArrays.h"

struct kxHashTable;

struct kxHashTable_VT : kxAssociativeContainer_VT {
  bool (*setSize)(kxHashTable* self, kxInt32 count);
  void (*empty)(kxHashTable* self);
  bool (*push)(kxHashTable* self, void* key, void* value);
  kxHashTableItem* (*find)(kxHashTable* self, const void* key);
};

struct kxHashTable : kxAssociativeContainer {
  kxPtrArray* buckets;

  static bool create(kxHashTable* self);
  static kxBaseClass* clone(kxHashTable* self, kxHashTable* destination);
  static void destroy(kxHashTable* self);
  static kxContainerItem* newItem(kxHashTable* self, void* pair);
  static kxContainerItem* copyItem(kxHashTable* self, kxContainerItem* destination, kxContainerItem* source);
  static void deleteItem(kxHashTable* self, kxContainerItem* item);
  static void assignItemData(kxHashTable* self, kxContainerItem* destination, kxContainerItem* source);
  static void releaseItemData(kxHashTable* self, kxContainerItem* item);
  static void freeItemData(kxHashTable* self, kxContainerItem* item);
  static kxInt32 getSize(kxHashTable* self);
  static bool setSize(kxHashTable* self, kxInt32 count);
  static void empty(kxHashTable* self);
  static bool push(kxHashTable* self, void* key, void* value);
  static kxHashTableItem* find(kxHashTable* self, const void* key);

  // The one-at-a-time hash of length bytes at data, each byte added as a signed 8-bit value; 0
  // for null data or a length of 0 or less.
  static kxUInt32 hash_func(const void* data, kxInt32 length);
};

KX_CLASS(kxHashTable, kxAssociativeContainer, kxHashTable_VT, kxClassFunctions)

// Empties the table and gives it count empty buckets; true when it has them. False, table
// unchanged, for a negative or too large count; false, no buckets left, when memory runs out.
KX_VIRTUAL(kxHashTable, setSize)
// Deletes every entry; the bucket count stays; never fails.
KX_VIRTUAL(kxHashTable, empty)
// True when an entry with the table's own copies of key and value was added. False, nothing
// changed, when an equal key is present, the table has no bucket or no compare function, the key
// or value is null (unless pointers are stored) or an object of another size than the
// descriptor's, or memory runs out.
KX_VIRTUAL(kxHashTable, push)
// The entry whose key compares equal, owned by the table (read its value); null when none does
// or the key cannot be looked up (the cases push refuses).
KX_VIRTUAL(kxHashTable, find)
