// kxPropertyType: the abstract base of property value types, and kxPropertyData, the record that
// holds one property value. A type is never instantiated for use: a property holds the type's
// class record, and every operation is called with that record as its receiver (the wrappers
// below). Value arguments come in two forms: for plain kinds (integers, characters, booleans,
// doubles, pointers) a pointer to the value; for object kinds (kxString, kxReference, kxObserver,
// kxStringSequence) the value object itself.
//
// A new type derives from kxPropertyType (KX_PROPERTY_TYPE), is named "<type name>PropertyType",
// provides the eleven operations other than getPropertyData, and registers itself from its
// classInit hook (kxPropertyType_registerSelf).
#pragma once

#include <type_traits>

#include "kxBaseClass.h"
#include "kxPropertyAccessors.h"

struct kxProperty;
struct kxObject;

// One property value. `data` is a separately allocated cell of `size` bytes for plain values,
// the value object for object values. A size of -1 (only in a property's own record) means that
// each object keeps the value in its property-data table; `type` is set in those per-object
// records, which are released through it.
struct kxPropertyData {
  kxClassRecord* type;
  kxInt32 size;
  void* data;
};

#define kxPropertyType_METHODS(X, C)                                                                              \
  X(C, NEW_ON_RECORD, void, getValue, kxProperty* property, kxObject* object, void* out)                          \
  X(C, NEW_ON_RECORD, void, setValue, kxProperty* property, kxObject* object, const void* value)                  \
  X(C, SLOT_ON_RECORD, bool, readValue, kxProperty* property, kxObject* object, kxDataStream* stream)             \
  X(C, SLOT_ON_RECORD, bool, writeValue, kxProperty* property, kxObject* object, kxDataStream* stream)            \
  X(C, NEW_ON_RECORD, kxPropertyData*, getPropertyData, kxProperty* property, kxObject* object)                   \
  X(C, SLOT_ON_RECORD, bool, compareValue, kxProperty* property, kxObject* object, const void* value)             \
  X(C, SLOT_ON_RECORD, bool, compareValueFromObjects, kxProperty* property, kxObject* first, kxObject* second)    \
  X(C, SLOT_ON_RECORD, void, copyProperty, kxProperty* property, kxObject* object, kxProperty* source)            \
  X(C, SLOT_ON_RECORD, void, allocDynamicProperty, kxPropertyData* record, const void* initial)                   \
  X(C, SLOT_ON_RECORD, void, freeDynamicProperty, kxPropertyData* record)                                         \
  X(C, SLOT_ON_RECORD, const char*, getType)                                                                      \
  X(C, SLOT_ON_RECORD, void, callObjectSignalByName, kxObject* object, const char* signalName, const void* value)
struct kxPropertyType : kxBaseClass {
  KX_MEMBERS(kxPropertyType, kxBaseClass)
};

KX_CLASS(kxPropertyType)

// Declares a property type class C: no fields; its only entry is the classInit hook, which
// KX_DEFINE_PROPERTY_TYPE defines. A type that names the value its accessors exchange,
// KX_PROPERTY_TYPE(C, Value), can be named by the PROPERTY entries of a class's list, which are
// checked against it.
#define KX_PROPERTY_TYPE_METHODS(X, C) X(C, CLASS_HOOK, classInit)
#define KX_PROPERTY_TYPE(C, ...)                                 \
  struct C : kxPropertyType {                                    \
    KX_MEMBERS_LIST(C, kxPropertyType, KX_PROPERTY_TYPE_METHODS) \
    __VA_OPT__(using kxValue = __VA_ARGS__;)                     \
  };                                                             \
  KX_CLASS_LIST(C, KX_PROPERTY_TYPE_METHODS)

// True for a type whose values are records handed over by their address (KX_RECORD_PROPERTY_TYPE):
// a set bridge passes its setter's pointer on as the value itself, not the pointer's address.
template <class Type>
inline constexpr bool kxPropertyPassesRecord = false;

// Declares a property type class C whose values are T records handed over by pointer.
#define KX_RECORD_PROPERTY_TYPE(C, T) \
  KX_PROPERTY_TYPE(C, T*)             \
  template <>                         \
  inline constexpr bool kxPropertyPassesRecord<C> = true;

// True when the type's declared value (if any) passes in the form Passed.
template <class C, class Passed>
constexpr bool kxPropertyTypeValueIs() {
  if constexpr (requires { typename C::kxValue; }) {
    return std::is_same_v<kxPropertyPassT<typename C::kxValue>, Passed>;
  } else {
    return true;
  }
}

// The classInit hook of every property type: registers the class under its own name with
// kxProperty's type registry.
void kxPropertyType_registerSelf(kxClassRecord* record);

// The vtable of a property type's class record; null for null or a class that is no property type.
kxPropertyType_VT* kxPropertyType_table(kxClassRecord* type);

// Calls one operation of a type; answers `failure` when the record is no property type or the
// operation is empty.
template <auto Slot, class R, class... A>
R kxPropertyType_call(R failure, kxClassRecord* type, A... args) {
  kxPropertyType_VT* vt = kxPropertyType_table(type);
  auto operation = vt ? vt->*Slot : nullptr;
  return operation ? operation(type, args...) : failure;
}

// Runs one operation of a type that has no result; nothing when there is no such operation.
template <auto Slot, class... A>
void kxPropertyType_run(kxClassRecord* type, A... args) {
  kxPropertyType_VT* vt = kxPropertyType_table(type);
  auto operation = vt ? vt->*Slot : nullptr;
  if (operation) operation(type, args...);
}

// Stores the current value into out (plain kinds: the value; object kinds: a pointer to the held
// object, which stays the holder's). Nothing for an unknown type.
inline void kxPropertyType_getValue(kxClassRecord* type, kxProperty* property, kxObject* object, void* out) {
  kxPropertyType_run<&kxPropertyType_VT::getValue>(type, property, object, out);
}
// Makes value the current value through the setter or the value record; no comparison.
inline void kxPropertyType_setValue(kxClassRecord* type, kxProperty* property, kxObject* object, const void* value) {
  kxPropertyType_run<&kxPropertyType_VT::setValue>(type, property, object, value);
}
// Reads one value in the type's stream form; false when not stored or the stream fails.
inline bool kxPropertyType_readValue(kxClassRecord* type, kxProperty* property, kxObject* object,
                                     kxDataStream* stream) {
  return kxPropertyType_call<&kxPropertyType_VT::readValue>(false, type, property, object, stream);
}
// Writes the value in the type's stream form; false when the stream refuses it (plain kinds also
// when the property is not stored).
inline bool kxPropertyType_writeValue(kxClassRecord* type, kxProperty* property, kxObject* object,
                                      kxDataStream* stream) {
  return kxPropertyType_call<&kxPropertyType_VT::writeValue>(false, type, property, object, stream);
}
// The record holding the value, made on first use; owned by the property or the object. Null only
// for a property of another type, an object without tables, or when memory runs out.
inline kxPropertyData* kxPropertyType_getPropertyData(kxClassRecord* type, kxProperty* property, kxObject* object) {
  return kxPropertyType_call<&kxPropertyType_VT::getPropertyData>(static_cast<kxPropertyData*>(nullptr), type, property,
                                                                  object);
}
// True when value equals the object's current value.
inline bool kxPropertyType_compareValue(kxClassRecord* type, kxProperty* property, kxObject* object,
                                        const void* value) {
  return kxPropertyType_call<&kxPropertyType_VT::compareValue>(false, type, property, object, value);
}
// True when both objects hold equal values of the property.
inline bool kxPropertyType_compareValueFromObjects(kxClassRecord* type, kxProperty* property, kxObject* first,
                                                   kxObject* second) {
  return kxPropertyType_call<&kxPropertyType_VT::compareValueFromObjects>(false, type, property, first, second);
}
// Gives property on object the value that source has on the same object.
inline void kxPropertyType_copyProperty(kxClassRecord* type, kxProperty* property, kxObject* object,
                                        kxProperty* source) {
  kxPropertyType_run<&kxPropertyType_VT::copyProperty>(type, property, object, source);
}
// Fills record with a new value copied from initial (or the default); the record owns it.
inline void kxPropertyType_allocDynamicProperty(kxClassRecord* type, kxPropertyData* record, const void* initial) {
  kxPropertyType_run<&kxPropertyType_VT::allocDynamicProperty>(type, record, initial);
}
// Releases the record's value; its size becomes 0.
inline void kxPropertyType_freeDynamicProperty(kxClassRecord* type, kxPropertyData* record) {
  kxPropertyType_run<&kxPropertyType_VT::freeDynamicProperty>(type, record);
}
// The name the type reports (static text); null for an unknown type.
inline const char* kxPropertyType_getType(kxClassRecord* type) {
  return kxPropertyType_call<&kxPropertyType_VT::getType>(static_cast<const char*>(nullptr), type);
}
// Emits the object's signal of that name with the value as its one argument.
inline void kxPropertyType_callObjectSignalByName(kxClassRecord* type, kxObject* object, const char* signalName,
                                                  const void* value) {
  kxPropertyType_run<&kxPropertyType_VT::callObjectSignalByName>(type, object, signalName, value);
}
