// kxProperty: one named, typed value of a kxObject. A static property is declared once by a class
// and lives in that class's static table; a dynamic property is added to one object and keeps its
// value in its own record. Every observed change goes through setValue's sequence:
//   1. the object gets the property's two change signals (when missing);
//   2. an equal value (unless forceSet) ends it here;
//   3. the object emits the changing signal (value);  4. the property "sigPropertyChanging"
//   (object, property);  5. the value is set: through the setter, which is followed by the
//   object's changed signal (value), or into the value record;  6. the object emits the changed
//   signal (value);  7. the object "sigPropertyChanged" (the name text, const char*);
//   8. the property "sigPropertyChanged" (object, property);  9. the property "sigChanged" (object).
// With a setter a receiver of the changed signal therefore hears one change twice.
//
// The class keeps two registries: property types by class name, and set bridges by setter method
// name. A set bridge sits in a class's vtable in place of a setter and runs the same sequence
// (setFunctionOverride), so a setter called directly announces its change too.
#pragma once

#include "kxObject.h"
#include "kxPropertyAccessors.h"
#include "kxPropertyType.h"
#include "kxSigSlot.h"

struct kxProperty;
struct kxObject;

inline constexpr int kxPropertyClassNameSize = 256;

#define kxProperty_METHODS(X, C)                                                                         \
  X(C, OVERRIDE, create)                                                                                 \
  X(C, OVERRIDE_AS, kxBaseClass*, clone, kxProperty* destination)                                        \
  X(C, OVERRIDE, destroy)                                                                                \
  /* (object, property) around a change of the property's value on object; (object) after it. */         \
  X(C, SIGNAL, "sigPropertyChanging", kxObject*, kxProperty*)                                            \
  X(C, SIGNAL, "sigPropertyChanged", kxObject*, kxProperty*)                                             \
  X(C, SIGNAL, "sigChanged", kxObject*)                                                                  \
  /* Runs the change sequence (see above); always 1. Nothing happens for a null object. */               \
  X(C, NEW, kxInt32, setValue, kxObject* object, const void* value)                                      \
  /* Writes the value on object into out in the type's form; always 1. */                                \
  X(C, NEW, kxInt32, getValue, kxObject* object, void* out)                                              \
  /* True when both objects hold equal values; false without a type. */                                  \
  X(C, NEW, bool, compareValueFromObjects, kxObject* first, kxObject* second)                            \
  /* Gives this property on object the value that source (of the same type) has there. */                \
  X(C, NEW, void, copyProperty, kxObject* object, kxProperty* source)                                    \
  /* The type's reported name ("kxInt", "kxChar*", ...); null without a type. */                         \
  X(C, NEW, const char*, getType)                                                                        \
  /* True when the property holds a value of its own. */                                                 \
  X(C, NEW, bool, isDynamic)                                                                             \
  /* The name string, owned by the property. */                                                          \
  X(C, NEW, kxString*, getName)                                                                          \
  /* With the flag set, setValue runs its sequence also for an equal value. */                           \
  X(C, NEW, void, setForceSet, bool flag)                                                                \
  X(C, NEW, bool, getForceSet)                                                                           \
  /* Adds the changed, then the changing signal to the object; existing signals stay. */                 \
  X(C, NEW, void, addDefaultSignalHandlers, kxObject* object)                                            \
  X(C, RESERVED, reserved1)                                                                              \
  X(C, RESERVED, reserved2)                                                                              \
  X(C, RESERVED, reserved3)                                                                              \
  /* The type's readValue. */                                                                            \
  X(C, NEW, bool, readValue, kxDataStream* stream, kxObject* object)                                     \
  /* Adds the change signals to the object, then the type's writeValue. */                               \
  X(C, NEW, bool, writeValue, kxDataStream* stream, kxObject* object)                                    \
  /* True when the name equals the text; false for null. */                                              \
  X(C, NEW, bool, isProperty, const char* name)                                                          \
  /* True when the name was new: it is registered with its class record. False for a name already        \
     registered (the first record stays) and for a name that no registered class bears (nothing is       \
     stored). */                                                                                         \
  X(C, CLASS_FN, bool, registerNewType, const char* typeClassName)                                       \
  /* The registered type's class record, or null. */                                                     \
  X(C, CLASS_FN, kxClassRecord*, getPropertyTypeClass, const char* typeClassName)                        \
  /* Records that calls of the setter operation methodName run property's change sequence; the same      \
     pair is kept once. The property must outlive the record (it is removed with its class). */          \
  X(C, CLASS_FN, void, addSetPropertyOverridePair, const char* methodName, kxProperty* property)         \
  /* Runs the change sequence for the first property registered under methodName whose class is the      \
     object's class or an ancestor; nothing when none is, or when the value is equal (unless forced). */ \
  X(C, CLASS_FN, void, setFunctionOverride, const char* methodName, kxObject* object, const void* value) \
  X(C, CLASS_HOOK, classInit)                                                                            \
  X(C, CLASS_HOOK, classDestroy)
#define kxProperty_FIELDS(X, C)       \
  X(C, OWN, kxString, name)           \
  X(C, OWN, kxString, category)       \
  X(C, OWN, kxString, changingSignal) \
  X(C, OWN, kxString, changedSignal)
struct kxProperty : kxSigSlot {
  KX_MEMBERS(kxProperty, kxSigSlot)
  KX_FIELDS(kxProperty)
  // Position among the owner's properties when it was made (declaration order).
  kxInt32 index;
  // The property type's class record.
  kxClassRecord* type;
  kxPropertyGetter getter;
  // The declaring class's own setter, never the bridge that replaces it in the vtable.
  kxPropertySetter setter;
  // Kept and copied; no operation interprets it.
  std::uintptr_t userData;
  // The declaring class (static) or the object's class (dynamic).
  char className[kxPropertyClassNameSize];
  kxPropertyData ownData;
  kxUInt8 forceSet;
  // The function name recorded in the setter's signature entry, and the bridge installed there.
  const char* bridgeName;
  kxFuncPtr setBridge;
  // No getter and no setter: the value lives in a record and goes into object streams.
  kxUInt8 stored;
  // Made on one object by setProperty.
  kxUInt8 perObject;
};

KX_CLASS(kxProperty)

// Drops every pair that names this property from the bridge table, before the property dies.
void kxProperty_forgetSetPropertyOverrides(kxProperty* property);

// The body of a set bridge: hands the value on in the form the property's type takes, an object
// as itself and any other value by address.
template <class A>
void kxProperty_bridge(const char* methodName, kxObject* object, A value) {
  kxObject_bridge(methodName, object, value);
}
