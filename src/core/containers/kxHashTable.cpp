#include "kxHashTable.h"

KX_DEFINE_CLASS(kxHashTable)

namespace {

// Bucket pointers are 8 bytes each; past this count the bucket block would reach 2^31 bytes.
constexpr kxInt32 kxHashTableMaxBuckets = INT32_MAX / static_cast<kxInt32>(sizeof(void*));

kxHashTableItem* entryOf(kxContainerItem* item) { return kxOOP_cast<kxHashTableItem>(item); }

kxInt32 bucketCount(const kxHashTable* table) { return table->buckets ? table->buckets->count : 0; }

kxHashTableItem* chainOf(kxHashTable* table, kxInt32 bucket) {
  return static_cast<kxHashTableItem*>(kxArray_getAt(table->buckets, bucket));
}

void setChain(kxHashTable* table, kxInt32 bucket, kxHashTableItem* first) {
  kxArray_setAt(table->buckets, first, bucket);
}

// A handle the descriptor can copy: stored pointers may be anything; anything else is read
// through the handle, and an object is cloned byte for byte into one of the descriptor's size.
bool fits(const kxElementDesc& desc, const void* handle) {
  if (desc.storePointer) return true;
  if (!handle || desc.size < 0) return false;
  return !desc.constructor ||
         static_cast<const kxBaseClass*>(handle)->classRecord->instanceSize == static_cast<kxUInt32>(desc.size);
}

// Lookups need a bucket to hash into and a compare function to walk the chain with.
bool canLookUp(kxHashTable* table, const void* key) {
  return bucketCount(table) > 0 && table->compareFunction && fits(table->key(), key);
}

kxInt32 bucketOf(kxHashTable* table, const void* key) {
  kxUInt32 h = table->keyStorePointer ? kxHashTable::hash_func(&key, static_cast<kxInt32>(sizeof key))
                                      : kxHashTable::hash_func(key, table->keySize);
  return static_cast<kxInt32>((h ^ (h >> 10) ^ (h >> 20)) & static_cast<kxUInt32>(bucketCount(table) - 1));
}

kxHashTableItem* findInChain(kxHashTable* table, kxInt32 bucket, const void* key) {
  for (kxHashTableItem* entry = chainOf(table, bucket); entry; entry = entry->next) {
    if (table->compareFunction(entry->data, key) == 0) return entry;
  }
  return nullptr;
}

// An entry whose copies could not all be made (memory ran out) is never linked.
bool holdsCopies(const kxHashTableItem* entry, const void* key, const void* value) {
  return (entry->data || !key) && (entry->value || !value);
}

// A new entry holding table's copies of source's key and value; null when it cannot be made whole.
kxHashTableItem* copyEntry(kxHashTable* table, kxHashTableItem* source) {
  if (!table->itemConstructor) return nullptr;
  kxBaseClass* made = table->itemConstructor(nullptr, true);
  kxHashTableItem* entry = kxOOP_cast<kxHashTableItem>(made);
  if (!entry) {
    kxOOP_release(made);
    return nullptr;
  }
  entry->next = nullptr;
  kxContainer_copyItem(table->itemManager, entry, source);
  if (holdsCopies(entry, source->data, source->value)) return entry;
  kxContainer_deleteItem(table->itemManager, entry);
  return nullptr;
}

// Copies every chain of source into the same bucket of destination, in the same order, so the
// copy is laid out exactly as its source. False when an entry cannot be copied.
bool copyChains(kxHashTable* destination, kxHashTable* source) {
  for (kxInt32 bucket = 0; bucket < bucketCount(source); ++bucket) {
    kxHashTableItem* tail = nullptr;
    for (kxHashTableItem* entry = chainOf(source, bucket); entry; entry = entry->next) {
      kxHashTableItem* copy = copyEntry(destination, entry);
      if (!copy) return false;
      if (tail) {
        tail->next = copy;
      } else {
        setChain(destination, bucket, copy);
      }
      tail = copy;
    }
  }
  return true;
}

}  // namespace

kxUInt32 kxHashTable::hash_func(const void* data, kxInt32 length) {
  if (!data || length <= 0) return 0;
  const auto* bytes = static_cast<const kxInt8*>(data);
  kxUInt32 h = 0;
  for (kxInt32 i = 0; i < length; ++i) {
    h += static_cast<kxUInt32>(static_cast<kxInt32>(bytes[i]));
    h += h << 10;
    h ^= h >> 6;
  }
  h += h << 3;
  h ^= h >> 11;
  h += h << 15;
  return h;
}

bool kxHashTable::create(kxHashTable* self) {
  if (!kxFields_create(self)) return false;
  kxContainer_setItemConstructor(self, &kxCtorOf<kxHashTableItem>);
  return true;
}

// The byte copy leaves the destination pointing at the source's buckets; it gets buckets and
// entries of its own before anything can reach them.
kxBaseClass* kxHashTable::clone(kxHashTable* self, kxHashTable* destination) {
  if (destination == self || !kxFields_cloneFresh(self, destination)) return nullptr;
  if (!destination->buckets || !kxHashTable_setSize(destination, bucketCount(self))) return nullptr;
  return copyChains(destination, self) ? destination : nullptr;
}

void kxHashTable::destroy(kxHashTable* self) {
  kxSuper<kxHashTable>()->destroy(self);
  kxHashTable_empty(self);
  kxFields_release(self);
}

kxContainerItem* kxHashTable::newItem(kxHashTable* self, void* pair) {
  if (!pair) return nullptr;
  const auto* given = static_cast<const kxMapPair*>(pair);
  kxContainerItem* made = kxItem_new(self, self->key(), given->key);
  kxHashTableItem* entry = entryOf(made);
  if (!entry) {
    if (made) kxItem_delete(self, made);
    return nullptr;
  }
  entry->next = nullptr;
  entry->value = kxElement_make(self->value(), given->value);
  return entry;
}

kxContainerItem* kxHashTable::copyItem(kxHashTable* self, kxContainerItem* destination, kxContainerItem* source) {
  kxHashTableItem* to = entryOf(destination);
  kxHashTableItem* from = entryOf(source);
  if (!to || !from) return nullptr;
  kxItem_copy(self->key(), to, from);
  to->value = kxElement_copy(self->value(), from->value);
  return to;
}

void kxHashTable::deleteItem(kxHashTable* self, kxContainerItem* item) {
  if (item) kxItem_delete(self, item);
}

void kxHashTable::assignItemData(kxHashTable*, kxContainerItem* destination, kxContainerItem* source) {
  kxHashTableItem* to = entryOf(destination);
  kxHashTableItem* from = entryOf(source);
  if (!to || !from) return;
  to->data = from->data;
  to->value = from->value;
}

void kxHashTable::releaseItemData(kxHashTable*, kxContainerItem* item) {
  if (kxHashTableItem* entry = entryOf(item)) {
    entry->data = nullptr;
    entry->value = nullptr;
  }
}

// Also frees the key of an item that is not an entry, so that newItem can dispose of one.
void kxHashTable::freeItemData(kxHashTable* self, kxContainerItem* item) {
  if (!item) return;
  kxItem_freeData(self->key(), item);
  if (kxHashTableItem* entry = entryOf(item)) {
    kxElement_free(self->value(), entry->value);
    entry->value = nullptr;
  }
}

kxInt32 kxHashTable::getSize(kxHashTable* self) { return bucketCount(self); }

bool kxHashTable::setSize(kxHashTable* self, kxInt32 count) {
  if (!self->buckets || count < 0 || count > kxHashTableMaxBuckets) return false;
  kxHashTable_empty(self);
  return kxArray_setSize(self->buckets, count);
}

// Each chain is detached from its bucket before its entries are deleted, so the table never
// points at a deleted entry.
void kxHashTable::empty(kxHashTable* self) {
  for (kxInt32 bucket = 0; bucket < bucketCount(self); ++bucket) {
    kxHashTableItem* entry = chainOf(self, bucket);
    setChain(self, bucket, nullptr);
    while (entry) {
      kxHashTableItem* following = entry->next;
      kxContainer_deleteItem(self->itemManager, entry);
      entry = following;
    }
  }
}

bool kxHashTable::push(kxHashTable* self, void* key, void* value) {
  if (!canLookUp(self, key) || !fits(self->value(), value)) return false;
  kxInt32 bucket = bucketOf(self, key);
  if (findInChain(self, bucket, key)) return false;
  kxMapPair pair{key, value};
  kxContainerItem* made = kxContainer_newItem(self->itemManager, &pair);
  kxHashTableItem* entry = entryOf(made);
  if (!entry || !holdsCopies(entry, key, value)) {
    if (made) kxContainer_deleteItem(self->itemManager, made);
    return false;
  }
  entry->next = chainOf(self, bucket);
  setChain(self, bucket, entry);
  return true;
}

kxHashTableItem* kxHashTable::find(kxHashTable* self, const void* key) {
  return canLookUp(self, key) ? findInChain(self, bucketOf(self, key), key) : nullptr;
}
