/*
 * Gives slots their life cycle and their comparisons. create starts a slot with the shared unnamed
 * name and null function, invoker and tag. assign copies the receiver, the function, the invoker,
 * the tag and the name's text from another slot. The comparisons look at the name, the receiver
 * and the function only, so slots that differ only in invoker or tag compare equal.
 */
#include "kxSlot.h"

#include "kxSignalNames.h"

KX_DEFINE_CLASS(kxSlot)

bool kxSlot::create(kxSlot* self) {
  if (!kxFields_create(self)) return false;
  self->name = kxSignalNames_unnamed();
  self->function = nullptr;
  self->invoke = nullptr;
  self->tag = nullptr;
  return true;
}

// A shared name is never written to: the slot takes a name of its own for the copy.
bool kxSlot::assign(kxSlot* self, kxSlot* source) {
  if (!kxSuper<kxSlot>()->assign(self, source)) return false;
  if (kxOOP_isKeptForever(self->name)) self->name = kxString_ctor(nullptr, true);
  // Skips the text copy when the slot has no name object at this point.
  if (self->name) kxBaseClass_assign(self->name, source->name);
  self->receiver = source->receiver;
  self->function = source->function;
  self->invoke = source->invoke;
  self->tag = source->tag;
  return true;
}

namespace {
// Gives -1, 0 or 1 from two comparisons rather than a subtraction, so pointers never have to be
// subtracted or fit in an int.
int compareAddresses(const void* a, const void* b) { return (a > b) - (a < b); }
int compareFunctions(kxFuncPtr a, kxFuncPtr b) {
  return compareAddresses(reinterpret_cast<const void*>(a), reinterpret_cast<const void*>(b));
}
// Equality is tested first, so isMajor is only asked about names that differ; any other outcome
// counts as -1.
int compareNames(kxSlot* a, kxSlot* b) {
  if (kxBaseClass_isEqual(a->name, b->name)) return 0;
  return kxBaseClass_isMajor(a->name, b->name) ? 1 : -1;
}
}  // namespace

bool kxSlot::isEqual(kxSlot* self, kxSlot* other) {
  return compareNames(self, other) == 0 && self->receiver == other->receiver && self->function == other->function;
}

bool kxSlot::isLess(kxSlot* self, kxSlot* other) {
  return compareNames(self, other) < 0 && compareAddresses(self->receiver, other->receiver) < 0 &&
         compareFunctions(self->function, other->function) < 0;
}

bool kxSlot::isMajor(kxSlot* self, kxSlot* other) {
  return compareNames(self, other) > 0 && compareAddresses(self->receiver, other->receiver) > 0 &&
         compareFunctions(self->function, other->function) > 0;
}
