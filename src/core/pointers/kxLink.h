// The operations shared by the two serializable links (kxObserverLink, kxReferenceLink): each
// owns an inner holder (weak or strong) and remembers its target's uid.
#pragma once

#include "kxBaseClass.h"
#include "kxDataStream.h"

// H is the holder class, Holder the link's field that owns it; L also has a field `ptrUid`.
template <class L, class H, H* L::*Holder>
struct kxLinkOps {
  static bool create(L* self) {
    if (!kxSuper<L>()->create(self)) return false;
    (self->*Holder) = kxClassEngine<H>::construct(nullptr, true);
    self->ptrUid = 0;
    return (self->*Holder) != nullptr;
  }
  static void destroy(L* self) {
    kxOOP_releaseField((self->*Holder));
    kxSuper<L>()->destroy(self);
  }
  static kxBaseClass* clone(L* self, L* destination) {
    if (!kxSuper<L>()->clone(self, destination)) return nullptr;
    (destination->*Holder) = nullptr;
    if ((self->*Holder)) {
      H* copy = kxClassEngine<H>::newop();
      (destination->*Holder) = copy ? static_cast<H*>(kxBaseClass_clone((self->*Holder), copy)) : nullptr;
    }
    return destination;
  }
  static void setPtr(L* self, kxBaseClass* target) {
    self->ptrUid = 0;
    if (!(self->*Holder)) return;
    kxVT((self->*Holder))->setPtr((self->*Holder), target);
    kxBaseClass* held = kxVT((self->*Holder))->getPtr((self->*Holder));
    if (held) self->ptrUid = kxBaseClass_getUid(held);
  }
  static kxBaseClass* getPtr(L* self) {
    return (self->*Holder) ? kxVT((self->*Holder))->getPtr((self->*Holder)) : nullptr;
  }
  static kxUid getPtrUid(L* self) { return self->ptrUid; }
  static kxBaseClass* target(L* self) { return getPtr(self); }
  static bool isEqual(L* self, L* other) { return target(self) == target(other); }
  static bool isLess(L* self, L* other) { return target(self) < target(other); }
  static bool isMajor(L* self, L* other) { return target(self) > target(other); }
  // The block is the target's uid; reading leaves the pointer for the owner to restore.
  static bool write(L* self, kxDataStream* stream) { return kxDataStream_writeUid(stream, self->ptrUid); }
  static bool read(L* self, kxDataStream* stream, kxUInt32) { return kxDataStream_readUid(stream, &self->ptrUid); }
};

// The list of a link C whose holder of class H is its field C::field: the three operations a
// link adds, in slot order, then the shared implementations in the order the links register them
// (the new slots are filled there too).
#define KX_LINK_METHODS(X, C, H, field)                                    \
  X(C, NEW_ABSTRACT, void, setPtr, kxBaseClass* target)                    \
  X(C, NEW_ABSTRACT, kxBaseClass*, getPtr)                                 \
  X(C, NEW_ABSTRACT, kxUid, getPtrUid)                                     \
  X(C, OVERRIDE_WITH, create, (&kxLinkOps<C, H, &C::field>::create))       \
  X(C, OVERRIDE_WITH, destroy, (&kxLinkOps<C, H, &C::field>::destroy))     \
  X(C, OVERRIDE_WITH, clone, (&kxLinkOps<C, H, &C::field>::clone))         \
  X(C, OVERRIDE_WITH, isEqual, (&kxLinkOps<C, H, &C::field>::isEqual))     \
  X(C, OVERRIDE_WITH, isLess, (&kxLinkOps<C, H, &C::field>::isLess))       \
  X(C, OVERRIDE_WITH, isMajor, (&kxLinkOps<C, H, &C::field>::isMajor))     \
  X(C, OVERRIDE_WITH, read, (&kxLinkOps<C, H, &C::field>::read))           \
  X(C, OVERRIDE_WITH, write, (&kxLinkOps<C, H, &C::field>::write))         \
  X(C, OVERRIDE_WITH, setPtr, (&kxLinkOps<C, H, &C::field>::setPtr))       \
  X(C, OVERRIDE_WITH, getPtr, (&kxLinkOps<C, H, &C::field>::getPtr))       \
  X(C, OVERRIDE_WITH, getPtrUid, (&kxLinkOps<C, H, &C::field>::getPtrUid))
