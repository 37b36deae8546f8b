#include "kxMultiMap.h"

#include <climits>
#include <vector>

#include "kxMultiMapIterator.h"

KX_DEFINE_CLASS(kxMultiMap)

namespace {

kxMultiMapItem* multiEntryOf(void* item) { return kxOOP_cast<kxMultiMapItem>(static_cast<kxBaseClass*>(item)); }

kxMultiMapItem* treeEntry(kxMultiMap* map, const void* key) { return multiEntryOf(kxMap_find(map, key)); }

kxInt32 extrasCount(kxMultiMapItem* entry) { return entry && entry->extras ? kxContainer_getSize(entry->extras) : 0; }

// Values are compared given value first, stored value second; 0 means equal.
bool holds(kxMultiMap* map, const void* value, kxMultiMapItem* entry) {
  return map->valueCompareFunction(value, entry->value) == 0;
}

// The extras list exists only while it holds an entry.
void dropEmptyExtras(kxMultiMapItem* entry) {
  if (!entry->extras || entry->extras->count > 0) return;
  kxOOP_releaseField(entry->extras);
}

// Appends a new entry made from key and value to the key's extras. Null when it cannot be made.
kxMultiMapItem* addExtra(kxMultiMap* map, kxMultiMapItem* entry, void* key, void* value) {
  kxMapPair pair{key, value};
  kxContainerItem* made = kxContainer_newItem(map, &pair);
  kxMultiMapItem* extra = multiEntryOf(made);
  if (extra && !entry->extras) entry->extras = kxPtrList_ctor(nullptr, true);
  if (!extra || !entry->extras || !kxList_pushBack(entry->extras, extra)) {
    kxContainer_deleteItem(map, made);
    if (entry->extras) dropEmptyExtras(entry);
    return nullptr;
  }
  ++map->extraCount;
  return extra;
}

// Deletes the extras of the entry that hold a value equal to value. Every value is compared before
// any is deleted, since value may be the handle of one of them.
void dropEqualExtras(kxMultiMap* map, kxMultiMapItem* entry, const void* value) {
  if (!entry->extras) return;
  std::vector<kxListItem*> equal;
  for (kxListItem* node = entry->extras->first; node; node = node->next) {
    if (holds(map, value, multiEntryOf(node->data))) equal.push_back(node);
  }
  for (kxListItem* node : equal) {
    kxContainer_deleteItem(map, multiEntryOf(node->data));
    kxList_removeItem(entry->extras, node);
    --map->extraCount;
  }
  dropEmptyExtras(entry);
}

// Moves the key's first extra value into its tree entry, releasing the value the entry held.
void promoteFirstExtra(kxMultiMap* map, kxMultiMapItem* entry) {
  kxListItem* node = entry->extras->first;
  kxMultiMapItem* extra = multiEntryOf(node->data);
  kxList_removeItem(entry->extras, node);
  --map->extraCount;
  kxPtrList* rest = entry->extras;
  entry->extras = nullptr;
  kxContainer_freeItemData(map, entry);
  entry->data = extra->data;
  entry->value = extra->value;
  entry->extras = rest;
  kxContainer_releaseItemData(map, extra);
  kxOOP_release(extra);
  dropEmptyExtras(entry);
}

}  // namespace

bool kxMultiMap::create(kxMultiMap* self) {
  self->extraCount = 0;
  return kxSuper<kxMultiMap>()->create(self) && kxMap_useItems(self, &kxCtorOf<kxMultiMapItem>);
}

// The map's own clone is passed over: its entries are of another class.
kxBaseClass* kxMultiMap::clone(kxMultiMap* self, kxMultiMap* destination) {
  if (destination == self || !kxFields_cloneFresh<kxMap>(self, destination)) return nullptr;
  destination->extraCount = 0;
  return kxMap_cloneEntries(self, destination, &kxCtorOf<kxMultiMapItem>, &kxCtorOf<kxMultiMapIterator>);
}

bool kxMultiMap::read(kxMultiMap*, kxDataStream*, kxUInt32) { return false; }

bool kxMultiMap::write(kxMultiMap*, kxDataStream*) { return false; }

kxMapItem* kxMultiMap::push(kxMultiMap* self, void* key, void* value) {
  if (kxContainer_getSize(self) == INT_MAX) return nullptr;
  kxMultiMapItem* entry = treeEntry(self, key);
  if (!entry) return kxSuper<kxMultiMap>()->push(self, key, value);
  if (!self->valueCompareFunction || kxMultiMap_findKeyValue(self, key, value)) return nullptr;
  return addExtra(self, entry, key, value);
}

// The key's extras leave with it, so they are counted before the tree deletes its entry.
bool kxMultiMap::pop(kxMultiMap* self, const void* key) {
  kxInt32 extras = extrasCount(treeEntry(self, key));
  if (!kxSuper<kxMultiMap>()->pop(self, key)) return false;
  self->extraCount -= extras;
  return true;
}

void kxMultiMap::empty(kxMultiMap* self) {
  kxSuper<kxMultiMap>()->empty(self);
  self->extraCount = 0;
}

kxContainerItem* kxMultiMap::copyItem(kxMultiMap* self, kxContainerItem* destination, kxContainerItem* source) {
  kxMultiMapItem* to = multiEntryOf(kxSuper<kxMultiMap>()->copyItem(self, destination, source));
  kxMultiMapItem* from = multiEntryOf(source);
  if (!to || !from || !from->extras) return destination;
  to->extras = kxPtrList_ctor(nullptr, true);
  for (kxListItem* node = from->extras->first; node && to->extras; node = node->next) {
    kxContainerItem* copy = kxContainer_copyItem(self, kxMultiMapItem_ctor(nullptr, true), multiEntryOf(node->data));
    if (copy && !kxList_pushBack(to->extras, copy)) kxContainer_deleteItem(self, copy);
  }
  return destination;
}

void kxMultiMap::assignItemData(kxMultiMap* self, kxContainerItem* destination, kxContainerItem* source) {
  kxSuper<kxMultiMap>()->assignItemData(self, destination, source);
  kxMultiMapItem* to = multiEntryOf(destination);
  kxMultiMapItem* from = multiEntryOf(source);
  if (to && from) to->extras = from->extras;
}

void kxMultiMap::releaseItemData(kxMultiMap* self, kxContainerItem* item) {
  kxSuper<kxMultiMap>()->releaseItemData(self, item);
  if (kxMultiMapItem* entry = multiEntryOf(item)) entry->extras = nullptr;
}

// The count of extras is kept by the operations that remove keys, so that disposing of an entry
// that is not in the multimap (a copy) leaves it alone.
void kxMultiMap::freeItemData(kxMultiMap* self, kxContainerItem* item) {
  kxSuper<kxMultiMap>()->freeItemData(self, item);
  kxMultiMapItem* entry = multiEntryOf(item);
  if (!entry || !entry->extras) return;
  kxPtrList* extras = entry->extras;
  entry->extras = nullptr;
  for (kxListItem* node = extras->first; node; node = node->next) kxContainer_deleteItem(self, multiEntryOf(node->data));
  kxOOP_release(extras);
}

kxInt32 kxMultiMap::getSize(kxMultiMap* self) { return kxSuper<kxMultiMap>()->getSize(self) + self->extraCount; }

bool kxMultiMap::findValues(kxMultiMap* self, const void* key, kxPtrList* list) {
  kxMultiMapItem* entry = treeEntry(self, key);
  if (!entry || !list) return false;
  bool all = kxList_pushBack(list, entry->value) != nullptr;
  for (kxListItem* node = entry->extras ? entry->extras->first : nullptr; node; node = node->next) {
    all = kxList_pushBack(list, multiEntryOf(node->data)->value) && all;
  }
  return all;
}

bool kxMultiMap::popKeyValue(kxMultiMap* self, const void* key, const void* value) {
  kxMultiMapItem* entry = treeEntry(self, key);
  if (!entry) return false;
  if (!self->valueCompareFunction || (!value && !self->valueStorePointer)) return true;
  bool first = holds(self, value, entry);
  dropEqualExtras(self, entry, value);
  if (!first) return true;
  if (entry->extras) {
    promoteFirstExtra(self, entry);
  } else {
    kxMap_pop(self, entry->data);
  }
  return true;
}

kxMultiMapItem* kxMultiMap::findKeyValue(kxMultiMap* self, const void* key, const void* value) {
  kxMultiMapItem* entry = treeEntry(self, key);
  if (!entry || !self->valueCompareFunction || (!value && !self->valueStorePointer)) return nullptr;
  if (holds(self, value, entry)) return entry;
  for (kxListItem* node = entry->extras ? entry->extras->first : nullptr; node; node = node->next) {
    if (holds(self, value, multiEntryOf(node->data))) return multiEntryOf(node->data);
  }
  return nullptr;
}

kxInt32 kxMultiMap::getKeyValuesCount(kxMultiMap* self, const void* key) {
  kxMultiMapItem* entry = treeEntry(self, key);
  return entry ? 1 + extrasCount(entry) : 0;
}
