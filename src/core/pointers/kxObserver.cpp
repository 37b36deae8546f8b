#include "kxObserver.h"

#include "kxPtrSet.h"

KX_DEFINE_CLASS(kxObserver)

void kxObserver::classInit(kxClassRecord* record) { record->addressBound = 1; }

static void leaveTarget(kxObserver* self) {
  if (self->target && self->target->observerSet) kxSet_pop(self->target->observerSet, self);
}

bool kxObserver::create(kxObserver* self) {
  if (!kxSuper<kxObserver>()->create(self)) return false;
  self->target = nullptr;
  return true;
}

void kxObserver::destroy(kxObserver* self) {
  leaveTarget(self);
  self->target = nullptr;
  kxSuper<kxObserver>()->destroy(self);
}

kxBaseClass* kxObserver::clone(kxObserver* self, kxObserver* destination) {
  if (!kxSuper<kxObserver>()->clone(self, destination)) return nullptr;
  destination->target = nullptr;
  kxObserver_setPtr(destination, self->target);
  return destination;
}

bool kxObserver::assign(kxObserver* self, kxObserver* source) {
  if (!kxSuper<kxObserver>()->assign(self, source)) return false;
  kxObserver_setPtr(self, source->target);
  return true;
}

kxUidChangedCb kxObserver::setUidChangedCb(kxObserver*, kxUidChangedCb) { return nullptr; }

void kxObserver::setPtr(kxObserver* self, kxBaseClass* target) {
  if (target == self->target) return;
  leaveTarget(self);
  self->target = nullptr;
  if (target && kxSet_push(kxBaseClass_getObserverSet(target), self)) self->target = target;
}

kxBaseClass* kxObserver::getPtr(kxObserver* self) { return self->target; }

// The observer leaves the dying target's set at once: the target's destroy may free it (an object
// the target owns watching the target), and the target tells its set once more at the end.
void kxObserver::unrefPtr(kxObserver* self, kxBaseClass*) {
  leaveTarget(self);
  self->target = nullptr;
}
