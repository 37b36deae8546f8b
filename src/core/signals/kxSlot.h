// kxSlot: one connection target of a signal: the receiver, the slot's name and the slot function.
#pragma once

#include <type_traits>

#include "kxString.h"

struct kxSigSlot;

// How a slot function is called: its invoker takes the emitted arguments in the normal form the
// tag names (kxSlotCaller of those types). It is kept erased and called back only through the
// type its tag names, so the call is always of the invoker's exact type.
using kxSlotInvoker = kxFuncPtr;

struct kxSlotFunction {
  kxFuncPtr function;
  kxSlotInvoker invoke;
  const void* tag;
};

// Arguments are carried in a normal form: values decayed, and every pointer to a framework object
// as a kxBaseClass pointer, so that emitter and slot need not name the same class.
template <class T>
struct kxSlotArg {
  using type = std::decay_t<T>;
};
template <class T>
requires std::is_base_of_v<kxBaseClass, std::remove_cv_t<T>>
struct kxSlotArg<T*> {
  using type = kxBaseClass*;
};
template <class T>
using kxSlotArgT = typename kxSlotArg<std::decay_t<T>>::type;

template <class... A>
struct kxSlotTagOf {
  static constexpr char id = 0;
};
template <class... A>
constexpr const void* kxSlotTag() {
  return &kxSlotTagOf<kxSlotArgT<A>...>::id;
}

// An object argument reaches a slot parameter of a narrower class only when it is of that class.
template <class P>
bool kxSlotArgFits(const kxSlotArgT<P>& value) {
  if constexpr (std::is_pointer_v<P> && std::is_same_v<kxSlotArgT<P>, kxBaseClass*>) {
    return !value || kxOOP_cast<std::remove_cv_t<std::remove_pointer_t<P>>>(value) != nullptr;
  } else {
    return true;
  }
}

template <class P>
P kxSlotArgCast(const kxSlotArgT<P>& value) {
  if constexpr (std::is_pointer_v<P> && std::is_same_v<kxSlotArgT<P>, kxBaseClass*>) {
    return static_cast<P>(value);
  } else {
    return value;
  }
}

// Emitted arguments reach the invoker as they were given: scalars by value, anything else by
// reference, so no argument is copied once per receiver.
template <class T>
using kxSlotPass = std::conditional_t<std::is_scalar_v<T>, T, const T&>;

template <class... V>
using kxSlotCaller = void (*)(kxFuncPtr function, kxSigSlot* receiver, kxSlotPass<V>... values);

template <class R, class Ret, class... A>
void kxSlotInvoke(kxFuncPtr function, kxSigSlot* receiver, kxSlotPass<kxSlotArgT<A>>... values) {
  if ((kxSlotArgFits<A>(values) && ...)) {
    reinterpret_cast<Ret (*)(R*, A...)>(function)(static_cast<R*>(receiver), kxSlotArgCast<A>(values)...);
  }
}

// The slot form of a function whose first parameter is the receiver.
template <class R, class Ret, class... A>
kxSlotFunction kxSlotFn(Ret (*function)(R*, A...)) {
  static_assert(std::is_base_of_v<kxSigSlot, R>, "a slot's receiver is a kxSigSlot");
  return {reinterpret_cast<kxFuncPtr>(function), reinterpret_cast<kxSlotInvoker>(&kxSlotInvoke<R, Ret, A...>),
          kxSlotTag<A...>()};
}

#define kxSlot_METHODS(X, C)                                  \
  X(C, OVERRIDE, create)                                      \
  X(C, OVERRIDE_AS, bool, assign, kxSlot* source)             \
  X(C, OVERRIDE_AS, bool, isEqual, kxSlot* other)             \
  X(C, OVERRIDE_AS, bool, isLess, kxSlot* other)              \
  X(C, OVERRIDE_AS, bool, isMajor, kxSlot* other)
#define kxSlot_FIELDS(X, C)                                                               \
  /* At creation the shared empty name; a literal name is shared too (kxSignalNames), any \
     other is the slot's own. */                                                          \
  X(C, LATER, kxString, name)                                                             \
  X(C, LINK, kxSigSlot, receiver)
struct kxSlot : kxBaseClass {
  KX_MEMBERS(kxSlot, kxBaseClass)
  KX_FIELDS(kxSlot)
  kxFuncPtr function;
  kxSlotInvoker invoke;
  const void* tag;
};

KX_CLASS(kxSlot)
