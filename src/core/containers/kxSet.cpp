#include "kxSet.h"

#include "kxDataStream.h"
#include "kxObjectStream.h"
#include "kxSetIterator.h"

KX_DEFINE_CLASS(kxSet)

namespace {

// Only stored pointers may be null: every other kind of key is read through its handle.
bool acceptsSetKey(kxSet* set, const void* key) { return key || set->keyStorePointer; }

// An object key must have the size of the set's own key objects, which its clone fills byte for
// byte.
bool fitsKey(kxSet* set, void* key) {
  return !set->keyConstructor ||
         static_cast<kxBaseClass*>(key)->classRecord->instanceSize == static_cast<kxUInt32>(set->keySize);
}

// Keys of one set can be pushed into the other: the same kind and size of key.
bool sameKeys(kxSet* a, kxSet* b) {
  return a->keySize == b->keySize && a->keyStorePointer == b->keyStorePointer &&
         (a->keyConstructor != nullptr) == (b->keyConstructor != nullptr);
}

// Makes the set's new, empty tree take items the set makes. False when the tree could not be
// made.
bool attachTree(kxSet* set) {
  if (!set->tree) return false;
  kxContainer_setItemConstructor(set, &kxCtorOf<kxSetItem>);
  kxContainer_setItemManager(set->tree, set);
  return true;
}

// Pushes every key of source, in ascending order, into destination. False when the walk cannot
// start.
bool pushAll(kxSet* destination, kxSet* source) {
  return kxIterator_forEachElement<kxSetIterator>(source, [&](void* key) { kxSet_push(destination, key); });
}

}  // namespace

bool kxSet_describeKeys(kxSet* set, kxInt32 keySize, bool storePointer, kxCtorFn keyConstructor,
                        kxCompareFunc compare) {
  kxSetContainer_setKeyConstructor(set, keyConstructor);
  kxSetContainer_setKeySize(set, keySize, storePointer);
  kxContainer_setCompareFunction(set, compare);
  return true;
}

bool kxSet::create(kxSet* self) { return kxFields_create(self) && attachTree(self); }

bool kxSet::assign(kxSet* self, kxBaseClass* source) {
  kxSet* from = kxOOP_cast<kxSet>(source);
  if (!from || !sameKeys(self, from) || !kxSuper<kxSet>()->assign(self, source)) return false;
  if (from == self) return true;
  kxSet_empty(self);
  return pushAll(self, from);
}

kxBaseClass* kxSet::clone(kxSet* self, kxSet* destination) {
  if (destination == self || !kxFields_cloneFresh(self, destination)) return nullptr;
  if (!attachTree(destination)) return nullptr;
  kxContainer_setCompareFunction(destination, self->compareFunction);
  return pushAll(destination, self) ? destination : nullptr;
}

kxContainerItem* kxSet::newItem(kxSet* self, void* key) { return kxItem_new(self, self->key(), key); }

kxContainerItem* kxSet::copyItem(kxSet* self, kxContainerItem* destination, kxContainerItem* source) {
  if (!destination || !source) return nullptr;
  return kxItem_copy(self->key(), destination, source);
}

void kxSet::deleteItem(kxSet* self, kxContainerItem* item) {
  if (item) kxItem_delete(self, item);
}

void kxSet::assignItemData(kxSet*, kxContainerItem* destination, kxContainerItem* source) {
  if (destination && source) destination->data = source->data;
}

void kxSet::releaseItemData(kxSet*, kxContainerItem* item) {
  if (item) item->data = nullptr;
}

void kxSet::freeItemData(kxSet* self, kxContainerItem* item) {
  if (item) kxItem_freeData(self->key(), item);
}

void kxSet::setCompareFunction(kxSet* self, kxCompareFunc compare) {
  kxSuper<kxSet>()->setCompareFunction(self, compare);
  if (self->tree) kxContainer_setCompareFunction(self->tree, compare);
}

kxInt32 kxSet::getSize(kxSet* self) { return kxContainer_getSize(self->tree); }

kxSetItem* kxSet::push(kxSet* self, void* key) {
  if (!acceptsSetKey(self, key) || !fitsKey(self, key)) return nullptr;
  return static_cast<kxSetItem*>(kxAvlTree_push(self->tree, key));
}

kxInt32 kxSet::pop(kxSet* self, const void* key) { return acceptsSetKey(self, key) ? kxAvlTree_pop(self->tree, key) : 0; }

void kxSet::empty(kxSet* self) { kxAvlTree_empty(self->tree); }

kxSetItem* kxSet::find(kxSet* self, const void* key) {
  if (!acceptsSetKey(self, key)) return nullptr;
  return static_cast<kxSetItem*>(kxAvlTree_find(self->tree, key));
}

namespace {

// Reads one key and pushes it; an equal key already present is skipped.
bool readKey(kxSet* set, kxDataStream* stream) {
  void* key = kxElement_read(set->key(), stream);
  if (key) kxSet_push(set, key);
  kxElement_free(set->key(), key);
  return key != nullptr;
}

}  // namespace

// The block: the count, then the keys in ascending order.
bool kxSet::write(kxSet* self, kxDataStream* stream) {
  if (!kxDataStream_writeInt(stream, kxContainer_getSize(self))) return false;
  kxSetIterator* walk = kxSetIterator_ctor(nullptr, true);
  bool written = walk != nullptr;
  for (kxContainerItem* item = walk ? kxIterator_first(walk, self) : nullptr; item && written;
       item = kxIterator_next(walk)) {
    written = kxElement_write(self->key(), stream, item->data);
  }
  kxOOP_release(walk);
  return written;
}

// Adds the stored keys to those the set holds. Pointers from a stream would point nowhere, so a
// set of stored pointers reads only an empty block.
bool kxSet::read(kxSet* self, kxDataStream* stream, kxUInt32) {
  kxInt32 count = 0;
  if (!kxDataStream_readInt(stream, &count)) return false;
  if (count <= 0) return true;
  if (!kxElement_readable(self->key())) return false;
  kxInt64 each = kxElement_streamBytes(self->key());
  if (!kxObjectStream_countFits(stream, count, each > 0 ? each : 1)) return false;
  for (kxInt32 i = 0; i < count; ++i) {
    if (!readKey(self, stream)) return false;
  }
  return true;
}
