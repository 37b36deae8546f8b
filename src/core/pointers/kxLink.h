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
    kxOOP_release((self->*Holder));
    (self->*Holder) = nullptr;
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

// The virtual operations a link adds, in slot order.
#define KX_LINK_VT(L)                              \
  struct L;                                        \
  struct L##_VT : kxBaseClass_VT {                 \
    void (*setPtr)(L * self, kxBaseClass* target); \
    kxBaseClass* (*getPtr)(L * self);              \
    kxUid (*getPtrUid)(L * self);                  \
  };

// Installs a link's operations in a record, in the order the link classes declare them.
#define KX_LINK_TABLE(R, L, H, field)               \
  using Ops = kxLinkOps<L, H, &L::field>;           \
  KX_OVERRIDE_METHOD_FN(R, create, &Ops::create);   \
  KX_OVERRIDE_METHOD_FN(R, destroy, &Ops::destroy); \
  KX_OVERRIDE_METHOD_FN(R, clone, &Ops::clone);     \
  KX_OVERRIDE_METHOD_FN(R, isEqual, &Ops::isEqual); \
  KX_OVERRIDE_METHOD_FN(R, isLess, &Ops::isLess);   \
  KX_OVERRIDE_METHOD_FN(R, isMajor, &Ops::isMajor); \
  KX_OVERRIDE_METHOD_FN(R, read, &Ops::read);       \
  KX_OVERRIDE_METHOD_FN(R, write, &Ops::write);     \
  KX_OVERRIDE_METHOD_FN(R, setPtr, &Ops::setPtr);   \
  KX_OVERRIDE_METHOD_FN(R, getPtr, &Ops::getPtr);   \
  KX_OVERRIDE_METHOD_FN(R, getPtrUid, &Ops::getPtrUid)
