#include "kxBaseClass.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include <vector>

#include "kxCloneUnread.h"
#include "kxCu.h"
#include "kxLc.h"
#include "kxOOPStartup.h"
#include "kxObserver.h"
#include "kxPtrSet.h"
#include "kxSetIterator.h"

KX_DEFINE_CLASS(kxBaseClass)

namespace {

// The uid-changed callbacks, which few objects ever have, kept beside the objects rather than in
// each of them. The count lets the objects without one skip the table.
struct UidCallbacks {
  std::mutex lock;
  std::unordered_map<const kxBaseClass*, kxUidChangedCb> byObject;
};

std::atomic<size_t> uidCallbackCount{0};

UidCallbacks& uidCallbacks() {
  static UidCallbacks* const table = new UidCallbacks;
  return *table;
}

bool anyUidCallback() { return uidCallbackCount.load(std::memory_order_acquire) != 0; }

// Sets or (null) forgets the object's callback; answers the previous one.
kxUidChangedCb exchangeUidCallback(const kxBaseClass* object, kxUidChangedCb callback) {
  if (!callback && !anyUidCallback()) return nullptr;
  UidCallbacks& table = uidCallbacks();
  std::lock_guard<std::mutex> hold(table.lock);
  auto found = table.byObject.find(object);
  kxUidChangedCb previous = found == table.byObject.end() ? nullptr : found->second;
  if (callback) {
    table.byObject[object] = callback;
  } else if (found != table.byObject.end()) {
    table.byObject.erase(found);
  }
  uidCallbackCount.store(table.byObject.size(), std::memory_order_release);
  return previous;
}

// Objects are made and freed by the million: without any callback this is one load.
void forgetUidCallback(const kxBaseClass* object) {
  if (anyUidCallback()) exchangeUidCallback(object, nullptr);
}

}  // namespace

void kxBaseClass::classInstanceCreate(kxClassRecord*) {}
void kxBaseClass::classInstanceDestroy(kxClassRecord*) {}

bool kxBaseClass::create(kxBaseClass* self) {
  self->refCount = 0;
  self->uid = 0;
  self->observerSet = nullptr;
  forgetUidCallback(self);
  return true;
}

kxBaseClass* kxBaseClass::clone(kxBaseClass* self, kxBaseClass* destination) {
  if (!destination) return nullptr;
  kxCloneUnread::copy(destination, self, self->classRecord->instanceSize);
  destination->refCount = 0;
  destination->observerSet = nullptr;
  forgetUidCallback(destination);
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
  if (!self->observerSet) return observers;
  kxSetIterator* it = kxSetIterator_ctor(nullptr, true);
  for (kxContainerItem* item = kxIterator_first(it, self->observerSet); item; item = kxIterator_next(it)) {
    observers.push_back(static_cast<kxObserver*>(item->data));
  }
  kxOOP_release(it);
  return observers;
}

// Every weak pointer to the object reads null from now on.
static void tellObservers(kxBaseClass* self) {
  if (!self->observerSet) return;
  for (kxObserver* observer : observersOf(self)) kxObserver_unrefPtr(observer, self);
}

kxUInt32 kxBaseClass::ref(kxBaseClass* self) {
  return self->refCount == kxOOP_keptForever ? kxOOP_keptForever : ++self->refCount;
}

// An object ended in place (inside an array block) never passes through die, so its observers
// are cleared here as well.
void kxBaseClass::destroy(kxBaseClass* self) {
  forgetUidCallback(self);
  if (!self->observerSet) return;
  tellObservers(self);
  kxPtrSet* observers = self->observerSet;
  self->observerSet = nullptr;
  kxOOP_release(observers);
}

// Observers are told first, so that weak pointers already read null while destroy runs.
// A class whose destroy does not reach the root's still drops the callback: the next object made
// at this address must not inherit it.
static void die(kxBaseClass* self) {
  tellObservers(self);
  kxBaseClass_destroy(self);
  forgetUidCallback(self);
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
  if (!self->observerSet) {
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

kxPtrSet* kxBaseClass::getObserverSet(kxBaseClass* self) {
  if (!self->observerSet) self->observerSet = kxPtrSet_ctor(nullptr, true);
  return self->observerSet;
}

kxUidChangedCb kxBaseClass::setUidChangedCb(kxBaseClass* self, kxUidChangedCb callback) {
  return exchangeUidCallback(self, callback);
}

kxUidChangedCb kxBaseClass::getUidChangedCb(kxBaseClass* self) {
  if (!anyUidCallback()) return nullptr;
  UidCallbacks& table = uidCallbacks();
  std::lock_guard<std::mutex> hold(table.lock);
  auto found = table.byObject.find(self);
  return found == table.byObject.end() ? nullptr : found->second;
}

bool kxBaseClass::setClassAlias(kxClassRecord*, const char* name, const char* alias) {
  return kxOOP_setClassAlias(name, alias);
}

const char* kxBaseClass::getClassAlias(kxClassRecord*, const char* name) { return kxOOP_getClassAlias(name); }

