// How a property reaches the getter and setter of the class that declared it. Each accessor is
// kept erased, together with the call that casts it back to its exact type and a tag naming the
// form in which it exchanges values. A property type calls an accessor only when the tag is that
// of its own passing form, and the call checks that the object is of the accessor's class, so
// neither a declaration naming the wrong type nor an object of another class ever reaches a
// function through a mismatched type.
//
// Accessor shapes, for a class C derived from kxObject:
//   getter  V (*)(C* object)
//   setter  void (*)(C* object, V value)       or   void (*)(C* object)   (ignores the value)
// V is the value's type: any integer type of up to 32 bits (bool and char included) for "kxInt",
// "kxUid", "kxChar" and "kxBool", whose values pass widened to 32 bits; double; the pointer
// (constant or not) for the pointer types; the value object's class pointer (kxString*, ...).
#pragma once

#include <cstring>
#include <type_traits>

#include "kxBaseClass.h"

template <class A, class = void>
struct kxPropertyPassOf {
  using type = std::remove_cv_t<A>;
};
template <class A>
struct kxPropertyPassOf<A, std::enable_if_t<std::is_integral_v<A> && sizeof(A) <= sizeof(kxInt32)>> {
  using type = kxInt32;
};
template <class X>
struct kxPropertyPassOf<const X*> {
  using type = X*;
};
// The form in which values of type A pass between a property type and an accessor.
template <class A>
using kxPropertyPassT = typename kxPropertyPassOf<A>::type;

template <class P>
struct kxPropertyTagOf {
  static constexpr char id = 0;
};
// One distinct address per passing form.
template <class A>
constexpr const void* kxPropertyPassTag() {
  return &kxPropertyTagOf<kxPropertyPassT<A>>::id;
}

// Writes the getter's result, in its passing form, to out; false when the getter was not called.
using kxPropertyGetterCall = bool (*)(kxFuncPtr getter, kxBaseClass* object, void* out);
// Calls the setter with the value, in its passing form, that value points to.
using kxPropertySetterCall = void (*)(kxFuncPtr setter, kxBaseClass* object, const void* value);

struct kxPropertyGetter {
  kxFuncPtr function;
  kxPropertyGetterCall call;
  const void* tag;
};

struct kxPropertySetter {
  kxFuncPtr function;
  kxPropertySetterCall call;
  // Null for a setter that ignores the value: it fits every type.
  const void* tag;
};

// True when an accessor with this tag exchanges values in passing form P.
template <class P>
bool kxPropertyAccessorFits(const void* tag) {
  return !tag || tag == kxPropertyPassTag<P>();
}

// A value converted between its own type and its passing form; never fails.
template <class To, class From>
To kxPropertyConvert(From value) {
  if constexpr (std::is_pointer_v<From>) {
    return const_cast<To>(value);
  } else {
    return static_cast<To>(value);
  }
}

// The call of a getter R (*)(C*); false, out untouched, for an object of another class or a null
// out.
template <class C, class R>
bool kxPropertyGetterInvoke(kxFuncPtr getter, kxBaseClass* object, void* out) {
  C* self = kxOOP_cast<C>(object);
  if (!self || !out) return false;
  auto value = kxPropertyConvert<kxPropertyPassT<R>>(reinterpret_cast<R (*)(C*)>(getter)(self));
  std::memcpy(out, &value, sizeof value);
  return true;
}

// The call of a setter void (*)(C*, A); nothing for an object of another class or a null value.
template <class C, class A>
void kxPropertySetterInvoke(kxFuncPtr setter, kxBaseClass* object, const void* value) {
  C* self = kxOOP_cast<C>(object);
  if (!self || !value) return;
  kxPropertyPassT<A> passed;
  std::memcpy(&passed, value, sizeof passed);
  reinterpret_cast<void (*)(C*, A)>(setter)(self, kxPropertyConvert<A>(passed));
}

// The call of a setter void (*)(C*), which ignores the value; nothing for an object of another
// class.
template <class C>
void kxPropertyNullSetterInvoke(kxFuncPtr setter, kxBaseClass* object, const void*) {
  if (C* self = kxOOP_cast<C>(object)) reinterpret_cast<void (*)(C*)>(setter)(self);
}

// The getter record of a declaration; nullptr (or a null function) gives "no getter".
inline kxPropertyGetter kxPropertyGetterOf(std::nullptr_t) { return {}; }
template <class C, class R>
kxPropertyGetter kxPropertyGetterOf(R (*getter)(C*)) {
  static_assert(!std::is_reference_v<R> && !std::is_void_v<R>, "a getter returns the value");
  if (!getter) return {};
  return {reinterpret_cast<kxFuncPtr>(getter), &kxPropertyGetterInvoke<C, R>, kxPropertyPassTag<R>()};
}

// A setter taking the value, or one ignoring it; nullptr gives "no setter".
inline kxPropertySetter kxPropertySetterOf(std::nullptr_t) { return {}; }
template <class C, class A>
kxPropertySetter kxPropertySetterOf(void (*setter)(C*, A)) {
  static_assert(!std::is_reference_v<A>, "a setter takes the value itself");
  if (!setter) return {};
  return {reinterpret_cast<kxFuncPtr>(setter), &kxPropertySetterInvoke<C, A>, kxPropertyPassTag<A>()};
}
template <class C>
kxPropertySetter kxPropertySetterOf(void (*setter)(C*)) {
  if (!setter) return {};
  return {reinterpret_cast<kxFuncPtr>(setter), &kxPropertyNullSetterInvoke<C>, nullptr};
}

// A set bridge, erased; it must have exactly its setter's type, since it takes the setter's slot.
template <class S>
kxFuncPtr kxPropertyBridgeOf(S, std::type_identity_t<S> bridge) {
  static_assert(std::is_pointer_v<S> && std::is_function_v<std::remove_pointer_t<S>>);
  return reinterpret_cast<kxFuncPtr>(bridge);
}
