// The operations shared by the containers that keep their elements in one inner sequence
// container of their own: a deque over its list, a queue and a stack over their deque. The inner
// container is made by create, released by destroy and cloned by clone, and every descriptor
// setting is passed down to it, so the elements always follow the outer container's descriptor.
//
// The outer class lists them all with KX_SEQUENCE_ADAPTER(X, C, Inner, field) in its list, then
// its own operations.
#pragma once

#include "kxSequenceContainer.h"

template <class Outer, class Inner, Inner* Outer::*Field>
struct kxSequenceAdapter {
  static bool create(Outer* self) {
    self->*Field = nullptr;
    if (!kxSuper<Outer>()->create(self)) return false;
    self->*Field = kxClassEngine<Inner>::construct(nullptr, true);
    return self->*Field != nullptr;
  }

  // The elements are copied by the inner containers (down to the list's assign), so a source of
  // another descriptor is refused there, before anything changes.
  static bool assign(Outer* self, kxBaseClass* source) {
    Outer* from = kxOOP_cast<Outer>(source);
    if (!from || !(self->*Field) || !(from->*Field)) return false;
    if (!kxSuper<Outer>()->assign(self, source)) return false;
    return kxBaseClass_assign(self->*Field, from->*Field);
  }

  // The destination's inner container is cleared first: after the byte copy it is the source's,
  // and a failed clone must never release that.
  static kxBaseClass* clone(Outer* self, Outer* destination) {
    if (destination == self || !kxSuper<Outer>()->clone(self, destination)) return nullptr;
    destination->*Field = nullptr;
    if (!(self->*Field)) return destination;
    destination->*Field = cloneOf(self->*Field);
    return destination->*Field ? destination : nullptr;
  }

  static void destroy(Outer* self) {
    Inner* inner = self->*Field;
    self->*Field = nullptr;
    kxOOP_release(inner);
    kxSuper<Outer>()->destroy(self);
  }

  static void setCompareFunction(Outer* self, kxCompareFunc compare) {
    kxSuper<Outer>()->setCompareFunction(self, compare);
    if (self->*Field) kxContainer_setCompareFunction(self->*Field, compare);
  }

  static kxInt32 getSize(Outer* self) { return self->*Field ? kxContainer_getSize(self->*Field) : 0; }

  static void setElementSize(Outer* self, kxInt32 size, bool storePointer) {
    kxSuper<Outer>()->setElementSize(self, size, storePointer);
    if (self->*Field) kxSequenceContainer_setElementSize(self->*Field, size, storePointer);
  }

  static void setElementConstructor(Outer* self, kxCtorFn constructor) {
    kxSuper<Outer>()->setElementConstructor(self, constructor);
    if (self->*Field) kxSequenceContainer_setElementConstructor(self->*Field, constructor);
  }

 private:
  // A copy of inner in a new instance of inner's own class; null (nothing left behind) on failure.
  static Inner* cloneOf(Inner* inner) {
    kxBaseClass* memory = inner->classRecord->classFunctions->newop();
    if (!memory) return nullptr;
    if (kxBaseClass_clone(inner, memory)) return static_cast<Inner*>(memory);
    kxOOP_release(memory);
    return nullptr;
  }
};

// The list entries of an adapter C over its inner container C::field of class Inner.
#define KX_SEQUENCE_ADAPTER(X, C, Inner, field)                                                                \
  X(C, OVERRIDE_WITH, create, (&kxSequenceAdapter<C, Inner, &C::field>::create))                               \
  X(C, OVERRIDE_WITH, assign, (&kxSequenceAdapter<C, Inner, &C::field>::assign))                               \
  X(C, OVERRIDE_WITH, clone, (&kxSequenceAdapter<C, Inner, &C::field>::clone))                                 \
  X(C, OVERRIDE_WITH, destroy, (&kxSequenceAdapter<C, Inner, &C::field>::destroy))                             \
  X(C, OVERRIDE_WITH, setCompareFunction, (&kxSequenceAdapter<C, Inner, &C::field>::setCompareFunction))       \
  X(C, OVERRIDE_WITH, getSize, (&kxSequenceAdapter<C, Inner, &C::field>::getSize))                             \
  X(C, OVERRIDE_WITH, setElementSize, (&kxSequenceAdapter<C, Inner, &C::field>::setElementSize))               \
  X(C, OVERRIDE_WITH, setElementConstructor, (&kxSequenceAdapter<C, Inner, &C::field>::setElementConstructor))

// Fixes a typed adapter's element descriptor and compare function through its setters (which
// pass them down), in the order typed containers use. Always true, so a typed create can end
// with it.
inline bool kxSequenceAdapter_describe(kxSequenceContainer* container, const kxElementDesc& desc,
                                       kxCompareFunc compare) {
  if (desc.constructor) kxSequenceContainer_setElementConstructor(container, desc.constructor);
  kxSequenceContainer_setElementSize(container, desc.size, desc.storePointer);
  kxContainer_setCompareFunction(container, compare);
  return true;
}

// Defines a typed adapter declared with KX_SETUP_CLASS(C, parent): the parent's create, then the
// element descriptor and the compare function.
#define KX_DEFINE_TYPED_ADAPTER(C, size, storePointer, constructor, compare)                             \
  KX_DEFINE_SETUP_CLASS(C, kxSequenceAdapter_describe(self, {size, storePointer, constructor}, compare))
