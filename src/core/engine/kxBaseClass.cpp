#include "kxBaseClass.h"

#include <atomic>
#include <cstring>

#include <vector>

#include "kxCloneUnread.h"
#include "kxCu.h"
#include "kxLc.h"
#include "kxOOPStartup.h"
#include "kxObserver.h"
#include "kxPtrSet.h"
#include "kxSetIterator.h"

KX_DEFINE_CLASS(kxBaseClass)

void kxBaseClass::classInstanceCreate(kxClassRecord*) {}
void kxBaseClass::classInstanceDestroy(kxClassRecord*) {}

bool kxBaseClass::create(kxBaseClass* self) {
  self->refCount = 0;
  self->uid = 0;
  self->extras = nullptr;
  return true;
}

kxBaseClass* kxBaseClass::clone(kxBaseClass* self, kxBaseClass* destination) {
  if (!destination) return nullptr;
  kxCloneUnread::copy(destination, self, self->classRecord->instanceSize);
  destination->refCount = 0;
  destination->extras = nullptr;
  return destination;
}

bool kxBaseClass::assign(kxBaseClass*, kxBaseClass*) { return true; }

kxBaseClass* kxOOP_copyObject(kxBaseClass* source) {
  kxBaseClass* memory = source ? source->classRecord->classFunctions->newop() : nullptr;
  if (!memory) return nullptr;
  kxBaseClass* copy = kxBaseClass_clone(source, memory);
  if (!copy) kxOOP_release(memory);
  return copy;
}

// The observers of an object at this moment, so that callbacks run over them may change the set.
static std::vector<kxObserver*> observersOf(kxBaseClass* self) {
  std::vector<kxObserver*> observers;
  kxPtrSet* set = kxBaseClass_observers(self);
  if (!set) return observers;
  kxSetIterator* it = kxSetIterator_ctor(nullptr, true);
  for (kxContainerItem* item = kxIterator_first(it, set); item; item = kxIterator_next(it)) {
    observers.push_back(static_cast<kxObserver*>(item->data));
  }
  kxOOP_release(it);
  return observers;
}

// Every weak pointer to the object reads null from now on.
static void tellObservers(kxBaseClass* self) {
  if (!kxBaseClass_observers(self)) return;
  for (kxObserver* observer : observersOf(self)) kxObserver_unrefPtr(observer, self);
}

kxUInt32 kxBaseClass::ref(kxBaseClass* self) {
  return self->refCount == kxOOP_keptForever ? kxOOP_keptForever : ++self->refCount;
}

// An object ended in place (inside an array block) never passes through die, so its observers
// are cleared here as well.
void kxBaseClass::destroy(kxBaseClass* self) {
  kxBaseClassExtras* extras = self->extras;
  if (!extras) return;
  tellObservers(self);
  self->extras = nullptr;
  kxOOP_release(extras->observerSet);
  kxm_free(extras);
}

// Observers are told first, so that weak pointers already read null while destroy runs.
// A class whose destroy does not reach the root's still frees the extras.
static void die(kxBaseClass* self) {
  tellObservers(self);
  kxBaseClass_destroy(self);
  if (self->extras) kxBaseClass::destroy(self);
  kxm_free(self);
}

kxUInt32 kxBaseClass::unRef(kxBaseClass* self) {
  if (self->refCount == kxOOP_keptForever) return kxOOP_keptForever;
  if (self->refCount == 0) {
    kxLc_log("kxOOP -> Error: unRef on an unreferenced object of class: %s\n", self->classRecord->name);
    return 0;
  }
  kxUInt32 previous = self->refCount--;
  if (self->refCount != 0) return previous;
  die(self);
  return 1;
}

void kxBaseClass::dealloc(kxBaseClass* self) {
  if (self->refCount == 0) die(self);
}

kxUInt32 kxBaseClass::getRefCount(kxBaseClass* self) { return self->refCount; }

void kxBaseClass::generateUid(kxBaseClass* self) { kxBaseClass_setUid(self, kxCu_genUniqueId()); }

namespace {
std::atomic<kxUInt32> uidChanges{0};
}  // namespace

kxUInt32 kxBaseClass_uidChanges() { return uidChanges.load(std::memory_order_acquire); }

// The uid-changed callback runs once per observer, and not at all without an observer set.
void kxBaseClass::setUid(kxBaseClass* self, kxUid uid) {
  kxUid previous = self->uid;
  if (previous != 0 && previous != uid) uidChanges.fetch_add(1, std::memory_order_acq_rel);
  if (!kxBaseClass_observers(self)) {
    self->uid = uid;
    return;
  }
  for (kxObserver* observer : observersOf(self)) {
    kxBaseClass* target = kxObserver_getPtr(observer);
    kxUidChangedCb callback = target ? kxBaseClass_getUidChangedCb(target) : nullptr;
    if (callback) callback(target, previous, uid);
  }
  self->uid = uid;
}

kxUid kxBaseClass::getUid(kxBaseClass* self) { return self->uid; }

// The object's extras, made when first needed; null when they cannot be made.
static kxBaseClassExtras* extrasOf(kxBaseClass* self) {
  if (!self->extras) {
    self->extras = static_cast<kxBaseClassExtras*>(kxm_alloc(static_cast<kxInt32>(sizeof(kxBaseClassExtras))));
    if (self->extras) *self->extras = {};
  }
  return self->extras;
}

kxPtrSet* kxBaseClass::getObserverSet(kxBaseClass* self) {
  kxBaseClassExtras* extras = extrasOf(self);
  if (!extras) return nullptr;
  if (!extras->observerSet) extras->observerSet = kxPtrSet_ctor(nullptr, true);
  return extras->observerSet;
}

kxUidChangedCb kxBaseClass::setUidChangedCb(kxBaseClass* self, kxUidChangedCb callback) {
  kxUidChangedCb previous = kxBaseClass_getUidChangedCb(self);
  if (callback || self->extras) {
    if (kxBaseClassExtras* extras = extrasOf(self)) extras->uidChangedCb = callback;
  }
  return previous;
}

kxUidChangedCb kxBaseClass::getUidChangedCb(kxBaseClass* self) {
  return self->extras ? self->extras->uidChangedCb : nullptr;
}

bool kxBaseClass::setClassAlias(kxClassRecord*, const char* name, const char* alias) {
  return kxOOP_setClassAlias(name, alias);
}

const char* kxBaseClass::getClassAlias(kxClassRecord*, const char* name) { return kxOOP_getClassAlias(name); }

