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

#include "kxPropertyAccessors.h"
#include "kxPropertyType.h"
#include "kxSigSlot.h"

struct kxProperty;
struct kxObject;

struct kxProperty_VT : kxSigSlot_VT {
  kxInt32 (*setValue)(kxProperty* self, kxObject* object, const void* value);
  kxInt32 (*getValue)(kxProperty* self, kxObject* object, void* out);
  bool (*compareValueFromObjects)(kxProperty* self, kxObject* first, kxObject* second);
  void (*copyProperty)(kxProperty* self, kxObject* object, kxProperty* source);
  const char* (*getType)(kxProperty* self);
  bool (*isDynamic)(kxProperty* self);
  kxString* (*getName)(kxProperty* self);
  void (*setForceSet)(kxProperty* self, bool flag);
  bool (*getForceSet)(kxProperty* self);
  void (*addDefaultSignalHandlers)(kxProperty* self, kxObject* object);
  kxFuncPtr reserved1;
  kxFuncPtr reserved2;
  kxFuncPtr reserved3;
  bool (*readValue)(kxProperty* self, kxDataStream* stream, kxObject* object);
  bool (*writeValue)(kxProperty* self, kxDataStream* stream, kxObject* object);
  bool (*isProperty)(kxProperty* self, const char* name);
};

struct kxProperty_CT : kxClassFunctions {
  bool (*registerNewType)(kxClassRecord* record, const char* typeClassName);
  kxClassRecord* (*getPropertyTypeClass)(kxClassRecord* record, const char* typeClassName);
  void (*addSetPropertyOverridePair)(kxClassRecord* record, const char* methodName, kxProperty* property);
  void (*setFunctionOverride)(kxClassRecord* record, const char* methodName, kxObject* object, const void* value);
};

inline constexpr int kxPropertyClassNameSize = 256;

struct kxProperty : kxSigSlot {
  // Position among the owner's properties when it was made (declaration order).
  kxInt32 index;
  kxString* name;
  kxString* category;
  // The property type's class record.
  kxClassRecord* type;
  kxPropertyGetter getter;
  // The declaring class's own setter, never the bridge that replaces it in the vtable.
  kxPropertySetter setter;
  // Kept and copied; no operation interprets it.
  std::uintptr_t userData;
  kxString* changingSignal;
  kxString* changedSignal;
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

  static bool create(kxProperty* self);
  static kxBaseClass* clone(kxProperty* self, kxProperty* destination);
  static void destroy(kxProperty* self);
  static kxInt32 setValue(kxProperty* self, kxObject* object, const void* value);
  static kxInt32 getValue(kxProperty* self, kxObject* object, void* out);
  static bool compareValueFromObjects(kxProperty* self, kxObject* first, kxObject* second);
  static void copyProperty(kxProperty* self, kxObject* object, kxProperty* source);
  static const char* getType(kxProperty* self);
  static bool isDynamic(kxProperty* self);
  static kxString* getName(kxProperty* self);
  static void setForceSet(kxProperty* self, bool flag);
  static bool getForceSet(kxProperty* self);
  static void addDefaultSignalHandlers(kxProperty* self, kxObject* object);
  static bool readValue(kxProperty* self, kxDataStream* stream, kxObject* object);
  static bool writeValue(kxProperty* self, kxDataStream* stream, kxObject* object);
  static bool isProperty(kxProperty* self, const char* name);

  static bool registerNewType(kxClassRecord* record, const char* typeClassName);
  static kxClassRecord* getPropertyTypeClass(kxClassRecord* record, const char* typeClassName);
  static void addSetPropertyOverridePair(kxClassRecord* record, const char* methodName, kxProperty* property);
  static void setFunctionOverride(kxClassRecord* record, const char* methodName, kxObject* object, const void* value);
  static void classInit(kxClassRecord* record);
  static void classDestroy(kxClassRecord* record);
};

KX_CLASS(kxProperty, kxSigSlot, kxProperty_VT, kxProperty_CT)

// Runs the change sequence (see above); always 1. Nothing happens for a null object.
KX_VIRTUAL(kxProperty, setValue)
// Writes the value on object into out in the type's form; always 1.
KX_VIRTUAL(kxProperty, getValue)
// True when both objects hold equal values; false without a type.
KX_VIRTUAL(kxProperty, compareValueFromObjects)
// Gives this property on object the value that source (of the same type) has there.
KX_VIRTUAL(kxProperty, copyProperty)
// The type's reported name ("kxInt", "kxChar*", ...); null without a type.
KX_VIRTUAL(kxProperty, getType)
// True when the property holds a value of its own.
KX_VIRTUAL(kxProperty, isDynamic)
// The name string, owned by the property.
KX_VIRTUAL(kxProperty, getName)
// With the flag set, setValue runs its sequence also for an equal value.
KX_VIRTUAL(kxProperty, setForceSet)
KX_VIRTUAL(kxProperty, getForceSet)
// Adds the changed, then the changing signal to the object; existing signals stay.
KX_VIRTUAL(kxProperty, addDefaultSignalHandlers)
// The type's readValue.
KX_VIRTUAL(kxProperty, readValue)
// Adds the change signals to the object, then the type's writeValue.
KX_VIRTUAL(kxProperty, writeValue)
// True when the name equals the text; false for null.
KX_VIRTUAL(kxProperty, isProperty)

// The class functions (the class is registered on first use).

// True when the name was new: it is registered with its class record. False for a name already
// registered (the first record stays) and for a name that no registered class bears (nothing is
// stored).
bool kxProperty_registerNewType(const char* typeClassName);
// The registered type's class record, or null.
kxClassRecord* kxProperty_getPropertyTypeClass(const char* typeClassName);
// Records that calls of the setter operation methodName run property's change sequence; the same
// pair is kept once. The property must outlive the record (it is removed with its class).
void kxProperty_addSetPropertyOverridePair(const char* methodName, kxProperty* property);
// Runs the change sequence for the first property registered under methodName whose class is the
// object's class or an ancestor; nothing when none is, or when the value is equal (unless forced).
void kxProperty_setFunctionOverride(const char* methodName, kxObject* object, const void* value);
// Drops every pair that names this property from the bridge table, before the property dies.
void kxProperty_forgetSetPropertyOverrides(kxProperty* property);

// The body of a set bridge: hands the value on in the form the property's type takes, an object
// as itself and any other value by address.
template <class A>
void kxProperty_bridge(const char* methodName, kxObject* object, A value) {
  using Pointee = std::remove_cv_t<std::remove_pointer_t<A>>;
  if constexpr (std::is_pointer_v<A> && std::is_base_of_v<kxBaseClass, Pointee>) {
    kxProperty_setFunctionOverride(methodName, object, value);
  } else {
    kxProperty_setFunctionOverride(methodName, object, &value);
  }
}
