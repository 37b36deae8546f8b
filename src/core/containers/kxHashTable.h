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

#define kxHashTable_METHODS(X, C)                                                                   \
  X(C, OVERRIDE, create)                                                                            \
  X(C, OVERRIDE_AS, kxBaseClass*, clone, kxHashTable* destination)                                  \
  X(C, OVERRIDE, destroy)                                                                           \
  KX_ITEM_OPERATIONS(X, C)                                                                          \
  X(C, OVERRIDE, getSize)                                                                           \
  /* Empties the table and gives it count empty buckets; true when it has them. False, table        \
     unchanged, for a negative or too large count; false, no buckets left, when memory runs out. */ \
  X(C, NEW, bool, setSize, kxInt32 count)                                                           \
  /* Deletes every entry; the bucket count stays; never fails. */                                   \
  X(C, NEW, void, empty)                                                                            \
  /* True when an entry with the table's own copies of key and value was added. False, nothing      \
     changed, when an equal key is present, the table has no bucket or no compare function, the key \
     or value is null (unless pointers are stored) or an object of another size than the            \
     descriptor's, or memory runs out. */                                                           \
  X(C, NEW, bool, push, void* key, void* value)                                                     \
  /* The entry whose key compares equal, owned by the table (read its value); null when none does   \
     or the key cannot be looked up (the cases push refuses). */                                    \
  X(C, NEW, kxHashTableItem*, find, const void* key)
#define kxHashTable_FIELDS(X, C) X(C, OWN, kxPtrArray, buckets)
struct kxHashTable : kxAssociativeContainer {
  KX_MEMBERS(kxHashTable, kxAssociativeContainer)
  KX_FIELDS(kxHashTable)

  // The one-at-a-time hash of length bytes at data, each byte added as a signed 8-bit value; 0
  // for null data or a length of 0 or less.
  static kxUInt32 hash_func(const void* data, kxInt32 length);
};

KX_CLASS(kxHashTable)

