// Field lists: the objects a class owns, holds or points at, declared once beside its operations.
// Each entry declares the member and says how it lives; the class's create, destroy and clone are
// generated from the list, so no owned member is made, released or copied by hand.
//
//   // kxCounter.h (each line of the list but its last ends with a backslash)
//   #define kxCounter_FIELDS(X, C)
//     /* The history of values, oldest first. */
//     X(C, OWN, kxIntList, history)
//     X(C, HOLD, kxFont, font)
//
//   struct kxCounter : kxObject {
//     KX_MEMBERS(kxCounter, kxObject)
//     KX_FIELDS(kxCounter)
//     kxInt32 value;
//   };
//
// The entries of a list, each X(C, KIND, T, member), T being the class of the object:
//   OWN    made in create (T's create), released in destroy; a clone gets a copy of the source's.
//   FRESH  the same, but a clone makes its own anew, as at creation (work storage, holders whose
//          content a copy does not take).
//   LATER  owned, but null at creation until the class makes or takes it; released in destroy; a
//          clone gets a copy of the source's (null stays null).
//   HOLD   one reference counted by the class: null at creation, referenced by whoever stores it,
//          released in destroy; a clone shares it and takes its own reference.
//   WEAK   a weak pointer to an object of class T: the member is a kxObserver made in create and
//          released in destroy; a clone watches the same object.
//   CHILD  a node owned by the object tree (its parent's children list holds it): null at
//          creation and in a clone, never released by the field.
//   LINK   a pointer to an object owned elsewhere, neither counted nor watched: null at creation,
//          copied as it is by a clone.
// The members are made, released and copied in list order, so the list gives the order in which
// a new object makes its parts (their uids and default names follow it).
//
// A class with a field list and no create, destroy or clone of its own gets the generated ones.
// One that writes its own calls, where it would call its parent's:
//   create   kxFields_create(self): the parent's create, then the members made. On failure of the
//            parent's create the members are nulled, so a release finds nothing to release.
//   destroy  kxFields_destroy(self): the members released, then the parent's destroy (or
//            kxSuper<C>()->destroy(self) followed by kxFields_release(self) where the parent's
//            destroy must still see them).
//   clone    kxFields_clone(self, destination): the parent's clone, then the members copied; or
//            kxFields_cloneFresh(self, destination): the members made anew, as at creation. A
//            member that cannot be copied or made stays null; the clone goes on.
#pragma once

#include <type_traits>

#include "kxBaseClass.h"

enum class kxFieldKind { OWN, FRESH, LATER, HOLD, WEAK, CHILD, LINK };

template <class M>
struct kxMemberOf;
template <class C, class T>
struct kxMemberOf<T* C::*> {
  using Owner = C;
  using Type = T;
};

// One entry: the member and its kind.
template <kxFieldKind K, auto Member>
struct kxField {
  using Owner = typename kxMemberOf<decltype(Member)>::Owner;
  using Type = typename kxMemberOf<decltype(Member)>::Type;
  static constexpr bool made = K == kxFieldKind::OWN || K == kxFieldKind::FRESH || K == kxFieldKind::WEAK;
  static constexpr bool released = K != kxFieldKind::CHILD && K != kxFieldKind::LINK;

  static Type*& of(Owner* object) { return object->*Member; }

  // False when an object the kind makes could not be made.
  static bool make(Owner* self) {
    if constexpr (made) {
      of(self) = kxClassDef<Type>::ctor(nullptr, true);
      return of(self) != nullptr;
    } else {
      of(self) = nullptr;
      return true;
    }
  }

  static void release(Owner* self) {
    if constexpr (released) kxOOP_releaseField(of(self));
  }

  // The destination holds the source's member byte for byte. A copy that cannot be made leaves
  // the member null.
  static void copy(Owner* destination) {
    Type*& member = of(destination);
    if constexpr (K == kxFieldKind::HOLD) {
      if (member) kxBaseClass_ref(member);
    } else if constexpr (K == kxFieldKind::FRESH) {
      make(destination);
    } else if constexpr (K == kxFieldKind::CHILD) {
      member = nullptr;
    } else if constexpr (K != kxFieldKind::LINK) {
      member = static_cast<Type*>(kxOOP_copyObject(member));
    }
  }
};

// A class's list: its owner and its entries. Every member is visited, in list order, even after
// one failed, so that a failure does not change which objects are made before the next.
template <class C, class... F>
struct kxFieldSet {
  using Owner = C;
  static void clear(C* self) { ((F::of(self) = nullptr), ...); }
  static bool make(C* self) {
    bool ok = true;
    ((ok = F::make(self) && ok), ...);
    return ok;
  }
  static void release(C* self) { (F::release(self), ...); }
  static void copy(C* destination) { (F::copy(destination), ...); }
  template <class Visit>
  static void forEach(C* self, Visit& visit) {
    (visit(F::of(self)), ...);
  }
};

#define KX_FIELD_MEMBER_OWN(T) T*
#define KX_FIELD_MEMBER_FRESH(T) T*
#define KX_FIELD_MEMBER_LATER(T) T*
#define KX_FIELD_MEMBER_HOLD(T) T*
#define KX_FIELD_MEMBER_WEAK(T) kxObserver*
#define KX_FIELD_MEMBER_CHILD(T) T*
#define KX_FIELD_MEMBER_LINK(T) T*
#define KX_FIELD_DECL_(C, kind, T, member) KX_FIELD_MEMBER_##kind(T) member;
#define KX_FIELD_ENTRY_(C, kind, T, member) , kxField<kxFieldKind::kind, &C::member>

// Inside the instance struct of C, after KX_MEMBERS: the members of C##_FIELDS and the list.
#define KX_FIELDS(C)                 \
  C##_FIELDS(KX_FIELD_DECL_, C)      \
  using kxFields = kxFieldSet<C C##_FIELDS(KX_FIELD_ENTRY_, C)>;

// True when C has a field list of its own (not only one inherited).
template <class C>
constexpr bool kxHasOwnFields() {
  if constexpr (requires { typename C::kxFields; }) {
    return std::is_same_v<typename C::kxFields::Owner, C>;
  } else {
    return false;
  }
}

template <class C>
using kxOwnFields = typename C::kxFields;

template <class C>
bool kxFields_create(C* self) {
  static_assert(kxHasOwnFields<C>(), "the class has no field list of its own");
  if (!kxSuper<C>()->create(self)) {
    kxOwnFields<C>::clear(self);
    return false;
  }
  return kxOwnFields<C>::make(self);
}

// Calls visit with each member of C's own list, in list order.
template <class C, class Visit>
void kxFields_forEach(C* self, Visit visit) {
  static_assert(kxHasOwnFields<C>(), "the class has no field list of its own");
  kxOwnFields<C>::forEach(self, visit);
}

template <class C>
void kxFields_release(C* self) {
  static_assert(kxHasOwnFields<C>(), "the class has no field list of its own");
  kxOwnFields<C>::release(self);
}

template <class C>
void kxFields_destroy(C* self) {
  kxFields_release(self);
  kxSuper<C>()->destroy(self);
}

// destination, or null when the parent's clone failed. A member that cannot be copied or made
// stays null, as the clone of an object's other parts goes on.
template <class C>
kxBaseClass* kxFields_clone(C* self, kxBaseClass* destination) {
  static_assert(kxHasOwnFields<C>(), "the class has no field list of its own");
  if (!kxSuper<C>()->clone(self, destination)) return nullptr;
  kxOwnFields<C>::copy(static_cast<C*>(destination));
  return destination;
}

template <class C>
kxBaseClass* kxFields_cloneFresh(C* self, kxBaseClass* destination) {
  static_assert(kxHasOwnFields<C>(), "the class has no field list of its own");
  if (!kxSuper<C>()->clone(self, destination)) return nullptr;
  kxOwnFields<C>::make(static_cast<C*>(destination));
  return destination;
}

// The operations installed for a class whose list does not override them.
template <class C>
struct kxFieldOps {
  static bool create(C* self) { return kxFields_create(self); }
  static void destroy(C* self) { kxFields_destroy(self); }
  static kxBaseClass* clone(C* self, kxBaseClass* destination) { return kxFields_clone(self, destination); }
};

template <class F>
struct kxSelfOf;
template <class R, class S, class... A>
struct kxSelfOf<R (*)(S*, A...)> {
  using type = S;
};
// Whether C implements the operation itself (its implementation takes C as self) rather than
// inheriting it.
template <class C, class Impl>
constexpr bool kxImplementsOwn(Impl) {
  return std::is_same_v<typename kxSelfOf<Impl>::type, C>;
}

template <class C>
void kxFields_install(kxClassRecord* R) {
  if constexpr (kxHasOwnFields<C>()) {
    kxBaseClass_VT* vt = kxVTableOf<kxBaseClass_VT>(R);
    if constexpr (!kxImplementsOwn<C>(&C::create)) {
      kxOverrideMethod<&kxFieldOps<C>::create>(R, "create", &vt->create);
    }
    if constexpr (!kxImplementsOwn<C>(&C::clone)) {
      kxOverrideMethod<&kxFieldOps<C>::clone>(R, "clone", &vt->clone);
    }
    if constexpr (!kxImplementsOwn<C>(&C::destroy)) {
      kxOverrideMethod<&kxFieldOps<C>::destroy>(R, "destroy", &vt->destroy);
    }
  }
}
