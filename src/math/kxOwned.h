// kxOwned_: the lifecycle of the work objects a numerics class owns, listed once per class as an
// array of member pointers: created together, released together, sized together.
#pragma once

#include <cstddef>

#include "kxBaseClass.h"

// True when every member received a new, created object (owned by self); false at the first
// that could not be made (those made before stay owned).
template <class S, class C, std::size_t N>
bool kxOwned_create(S* self, C* S::*const (&members)[N]) {
  for (C* S::*member : members) {
    self->*member = kxClassEngine<C>::construct(nullptr, true);
    if (!(self->*member)) return false;
  }
  return true;
}

// Releases every member and clears it; null members are passed over.
template <class S, class C, std::size_t N>
void kxOwned_release(S* self, C* S::*const (&members)[N]) {
  for (C* S::*member : members) {
    kxOOP_release(self->*member);
    self->*member = nullptr;
  }
}

// Calls init(n) on every member; false at the first that refuses or is missing.
template <class S, class C, std::size_t N>
bool kxOwned_init(S* self, C* S::*const (&members)[N], kxInt32 n) {
  for (C* S::*member : members) {
    C* object = self->*member;
    if (!object || !kxVT(object)->init(object, n)) return false;
  }
  return true;
}

// The create of a class that owns the listed members: its parent's create, then the members.
template <class C, class... L>
bool kxOwned_createWith(C* self, const L&... lists) {
  return kxSuper<C>()->create(self) && (kxOwned_create(self, lists) && ...);
}

// The clone of such a class: its parent's clone (every field copied), then new, empty members of
// the destination's own. Null when the parent's clone fails.
template <class C, class... L>
kxBaseClass* kxOwned_cloneWith(C* self, C* destination, const L&... lists) {
  if (!kxSuper<C>()->clone(self, destination)) return nullptr;
  (kxOwned_create(destination, lists), ...);
  return destination;
}

// The destroy of such a class: its parent's destroy, then the members released.
template <class C, class... L>
void kxOwned_destroyWith(C* self, const L&... lists) {
  kxSuper<C>()->destroy(self);
  (kxOwned_release(self, lists), ...);
}

// The list entries of the create, clone and destroy of a class C whose only own work is its
// member lists.
#define KX_OWNED_OPERATIONS(X, C)                        \
  X(C, OVERRIDE, create)                                 \
  X(C, OVERRIDE_AS, kxBaseClass*, clone, C* destination) \
  X(C, OVERRIDE, destroy)

// Defines them over the member lists given after C.
#define KX_DEFINE_OWNED_OPERATIONS(C, ...)                                                                     \
  bool C::create(C* self) { return kxOwned_createWith(self, __VA_ARGS__); }                                    \
  kxBaseClass* C::clone(C* self, C* destination) { return kxOwned_cloneWith(self, destination, __VA_ARGS__); } \
  void C::destroy(C* self) { kxOwned_destroyWith(self, __VA_ARGS__); }
