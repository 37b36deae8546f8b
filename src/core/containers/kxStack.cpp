#include "kxStack.h"

#include "kxSequenceAdapter.h"

KX_DEFINE_CLASS(kxStack)

void kxClassDef<kxStack>::ownTable(kxClassRecord* R) {
  kxSequenceAdapter<kxStack, kxDeque, &kxStack::deque>::install(R);
  KX_OVERRIDE_METHOD(R, push);
  KX_OVERRIDE_METHOD(R, pop);
  KX_OVERRIDE_METHOD(R, getTop);
  KX_OVERRIDE_METHOD(R, isEmpty);
  KX_OVERRIDE_METHOD(R, empty);
}

kxListItem* kxStack::push(kxStack* self, void* value) {
  return self->deque ? kxDeque_pushBack(self->deque, value) : nullptr;
}

kxListItem* kxStack::pop(kxStack* self) { return self->deque ? kxDeque_popBack(self->deque) : nullptr; }

void* kxStack::getTop(kxStack* self) { return self->deque ? kxDeque_getBack(self->deque) : nullptr; }

bool kxStack::isEmpty(kxStack* self) { return kxContainer_getSize(self) == 0; }

void kxStack::empty(kxStack* self) {
  if (self->deque) kxDeque_empty(self->deque);
}
