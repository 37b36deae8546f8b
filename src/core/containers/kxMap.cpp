#include "kxMap.h"

#include "kxMapIterator.h"
#include "kxObjectStream.h"

KX_DEFINE_CLASS(kxMap)

namespace {

// Only stored pointers may be null values: every other kind is read through its handle.
bool acceptsValue(kxMap* map, const void* value) { return value || map->valueStorePointer; }

// The map's own copy of a handle. An object is refused unless it has the instance size of the
// constructor's class: its clone copies that many bytes into the instance made for it.
void* makeElement(const kxElementDesc& desc, void* handle) {
  if (!desc.constructor || !handle) return kxElement_make(desc, handle);
  kxBaseClass* memory = desc.constructor(nullptr, false);
  auto* object = static_cast<kxBaseClass*>(handle);
  kxBaseClass* copy = nullptr;
  if (memory && memory->classRecord->instanceSize == object->classRecord->instanceSize) {
    copy = kxBaseClass_clone(object, memory);
  }
  if (!copy) kxOOP_release(memory);
  return copy;
}

// The entry's handle: the object itself held once more, else the entry's own copy. A count of
// zero means one holder, so the first sharing counts both the caller and the entry.
void* takeElement(const kxElementDesc& desc, void* handle, bool shared) {
  if (!shared || !desc.constructor || !handle) return makeElement(desc, handle);
  auto* object = static_cast<kxBaseClass*>(handle);
  if (object->refCount == 0) kxBaseClass_ref(object);
  kxBaseClass_ref(object);
  return object;
}

// Reads one entry and pushes it; an entry whose key is present is dropped.
bool readEntry(kxMap* map, kxDataStream* stream) {
  void* key = kxElement_read(map->key(), stream);
  void* value = key ? kxElement_read(map->value(), stream) : nullptr;
  if (value) kxMap_push(map, key, value);
  kxElement_free(map->key(), key);
  kxElement_free(map->value(), value);
  return value != nullptr;
}

}  // namespace

bool kxMap_describe(kxMap* map, const kxElementDesc& key, const kxElementDesc& value, kxCompareFunc compare,
                    kxCompareFunc valueCompare) {
  if (key.constructor) kxSetContainer_setKeyConstructor(map, key.constructor);
  kxSetContainer_setKeySize(map, key.size, key.storePointer);
  if (value.constructor) kxAssociativeContainer_setValueConstructor(map, value.constructor);
  kxAssociativeContainer_setValueSize(map, value.size, value.storePointer);
  kxContainer_setCompareFunction(map, compare);
  kxAssociativeContainer_setValueCompareFunction(map, valueCompare);
  return true;
}

bool kxMap_useItems(kxMap* map, kxCtorFn itemConstructor) {
  if (!map->tree) return false;
  kxContainer_setItemConstructor(map, itemConstructor);
  kxContainer_setItemManager(map->tree, map);
  return true;
}

kxBaseClass* kxMap_cloneEntries(kxMap* source, kxMap* destination, kxCtorFn itemConstructor, kxCtorFn walker) {
  if (!kxMap_useItems(destination, itemConstructor)) return nullptr;
  kxContainer_setCompareFunction(destination, source->compareFunction);
  auto* walk = kxOOP_cast<kxIterator>(walker(nullptr, true));
  if (!walk) return nullptr;
  for (kxContainerItem* item = kxIterator_first(walk, source); item; item = kxIterator_next(walk)) {
    kxMap_push(destination, item->data, static_cast<kxMapItem*>(item)->value);
  }
  kxOOP_release(walk);
  return destination;
}

bool kxMap::create(kxMap* self) {
  return kxFields_create(self) && kxMap_useItems(self, &kxCtorOf<kxMapItem>);
}

kxBaseClass* kxMap::clone(kxMap* self, kxMap* destination) {
  if (destination == self || !kxFields_cloneFresh(self, destination)) return nullptr;
  return kxMap_cloneEntries(self, destination, &kxCtorOf<kxMapItem>, &kxCtorOf<kxMapIterator>);
}

// The block: the count, then each entry's key and value, in ascending key order.
bool kxMap::write(kxMap* self, kxDataStream* stream) {
  if (!kxDataStream_writeInt(stream, kxContainer_getSize(self))) return false;
  kxMapIterator* walk = kxMapIterator_ctor(nullptr, true);
  bool written = walk != nullptr;
  for (kxContainerItem* item = walk ? kxIterator_first(walk, self) : nullptr; item && written;
       item = kxIterator_next(walk)) {
    written = kxElement_write(self->key(), stream, item->data) &&
              kxElement_write(self->value(), stream, static_cast<kxMapItem*>(item)->value);
  }
  kxOOP_release(walk);
  return written;
}

// Adds the stored entries to those the map holds. A count that the rest of the stream cannot hold
// fails before anything is made.
bool kxMap::read(kxMap* self, kxDataStream* stream, kxUInt32) {
  kxInt32 count = 0;
  if (!kxDataStream_readInt(stream, &count)) return false;
  if (count <= 0) return true;
  if (!kxElement_readable(self->key()) || !kxElement_readable(self->value())) return false;
  kxInt64 each = kxElement_streamBytes(self->key()) + kxElement_streamBytes(self->value());
  if (!kxObjectStream_countFits(stream, count, each > 0 ? each : 1)) return false;
  for (kxInt32 i = 0; i < count; ++i) {
    if (!readEntry(self, stream)) return false;
  }
  return true;
}

kxContainerItem* kxMap::newItem(kxMap* self, void* pair) {
  auto* handles = static_cast<kxMapPair*>(pair);
  if (!handles || !handles->key || !acceptsValue(self, handles->value) || !self->itemConstructor) return nullptr;
  kxBaseClass* made = self->itemConstructor(nullptr, true);
  auto* entry = kxOOP_cast<kxMapItem>(made);
  if (!entry) {
    kxOOP_release(made);
    return nullptr;
  }
  entry->data = takeElement(self->key(), handles->key, handles->shared);
  entry->value = takeElement(self->value(), handles->value, handles->shared);
  if (entry->data && (entry->value || !handles->value)) return entry;
  kxContainer_deleteItem(self, entry);
  return nullptr;
}

kxContainerItem* kxMap::copyItem(kxMap* self, kxContainerItem* destination, kxContainerItem* source) {
  auto* to = kxOOP_cast<kxMapItem>(destination);
  auto* from = kxOOP_cast<kxMapItem>(source);
  if (!to || !from) return nullptr;
  to->data = kxElement_copy(self->key(), from->data);
  to->value = kxElement_copy(self->value(), from->value);
  return to;
}

void kxMap::deleteItem(kxMap* self, kxContainerItem* item) {
  if (item) kxItem_delete(self, item);
}

void kxMap::assignItemData(kxMap*, kxContainerItem* destination, kxContainerItem* source) {
  auto* to = kxOOP_cast<kxMapItem>(destination);
  auto* from = kxOOP_cast<kxMapItem>(source);
  if (!to || !from) return;
  to->data = from->data;
  to->value = from->value;
}

void kxMap::releaseItemData(kxMap*, kxContainerItem* item) {
  auto* entry = kxOOP_cast<kxMapItem>(item);
  if (!entry) return;
  entry->data = nullptr;
  entry->value = nullptr;
}

void kxMap::freeItemData(kxMap* self, kxContainerItem* item) {
  auto* entry = kxOOP_cast<kxMapItem>(item);
  if (!entry) return;
  kxItem_freeData(self->key(), entry);
  kxElement_free(self->value(), entry->value);
  entry->value = nullptr;
}

void kxMap::setCompareFunction(kxMap* self, kxCompareFunc compare) {
  kxSuper<kxMap>()->setCompareFunction(self, compare);
  if (self->tree) kxContainer_setCompareFunction(self->tree, compare);
}

kxInt32 kxMap::getSize(kxMap* self) { return self->tree ? kxContainer_getSize(self->tree) : 0; }

kxMapItem* kxMap::push(kxMap* self, void* key, void* value) {
  kxMapPair pair{key, value};
  return static_cast<kxMapItem*>(kxAvlTree_push(self->tree, &pair));
}

// The entry holds the key handed in, so it is placed by it directly.
kxMapItem* kxMap_pushShared(kxMap* map, kxBaseClass* key, kxBaseClass* value) {
  if (!map || !key) return nullptr;
  kxMapPair pair{key, value, true};
  return static_cast<kxMapItem*>(kxAvlTree_pushKeyed(map->tree, key, &pair));
}

bool kxMap::pop(kxMap* self, const void* key) { return key && kxAvlTree_pop(self->tree, key) == 1; }

void kxMap::empty(kxMap* self) { kxAvlTree_empty(self->tree); }

kxMapItem* kxMap::find(kxMap* self, const void* key) {
  return key ? static_cast<kxMapItem*>(kxAvlTree_find(self->tree, key)) : nullptr;
}

void* kxMap::findValue(kxMap* self, const void* key) {
  kxMapItem* entry = kxMap_find(self, key);
  return entry ? entry->value : nullptr;
}
