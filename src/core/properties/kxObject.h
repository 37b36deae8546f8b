// kxObject: the named object with typed properties, the base of almost every class above the
// containers. Static properties are declared once per class and shared by its objects and its
// subclasses' objects; dynamic properties are made on one object by setProperty with a new name
// and hidden by a static property of the same name. A static property without accessors is
// "stored": each object keeps its value in its property-data table, and the value is written with
// the object. Every object has a name ("<class alias>_<n>" at creation).
//
// A class declares its static properties in its list, one entry each, in declaration order:
//   X(C, PROPERTY, T, name, category, getter, setter)
//                  a property of type T (the type class T##PropertyType, whose value type the
//                  accessors must exchange) read by the operation getter and set by the
//                  operation setter of C. The entry generates the set bridge
//                  name##category##setbridge, of exactly the setter's type: it takes the setter's
//                  place in the class's vtable (and in every subclass's that keeps the setter),
//                  so that a plain call of the setter runs the property's change sequence, which
//                  in turn calls the class's own setter.
//   X(C, STORED_PROPERTY, T, name, category)
//                  a stored property of type T.
// The entries make the class's initProperties; a class may instead write its own initProperties
// with kxObject_addProperty calls. The "name" property of kxObject:
//   X(C, PROPERTY, kxString, name, general, getName, setName)
// declares "name" of type "kxString" in category "general", class "kxObject", with the bridge
// "namegeneralsetbridge".
#pragma once

#include "kxObjectTables.h"
#include "kxPropertyAccessors.h"
#include "kxPropertyTypes.h"
#include "kxSigSlot.h"

struct kxObject;
struct kxProperty;
struct kxPropertyMap;
struct kxPropertyDataMap;
struct kxPropertyPtrArray;
struct kxPropertyInfo;
struct kxPropertyInfoMap;

// ---- the property entries of a class's list ------------------------------------------------

// The operation and value of a setter slot void (*)(S* self, V value).
template <class Slot>
struct kxSetterSlot;
template <class S, class V>
struct kxSetterSlot<void (*)(S*, V)> {
  using Self = S;
  using Value = V;
};

// The body of a set bridge (see kxProperty_bridge); Type is the property's type class when known.
template <class Type = void, class A>
void kxObject_bridge(const char* methodName, kxObject* object, A value);
// Declares the properties of C's list on C's own record; the generated initProperties of C.
template <class C>
void kxObject_declareListed(kxClassRecord* record);
template <class C, class Type, auto getter, auto setter, auto bridge>
bool kxObject_declareProperty(kxClassRecord* record, const char* name, const char* category, const char* typeName,
                              const char* bridgeName);
template <class C, class Type>
bool kxObject_declareStoredProperty(kxClassRecord* record, const char* name, const char* category,
                                    const char* typeName);

#define KX_PROPERTY_SLOT_(C, op) decltype(kxClassDef<C>::VT::op)
#define KX_PROPERTY_ACCESSOR_(C, op) kxAdapt<&C::op, KX_PROPERTY_SLOT_(C, op)>()
#define KX_MEMBER_PROPERTY(C, T, name, category, getter, setter)
#define KX_SLOT_PROPERTY(C, T, name, category, getter, setter)
#define KX_CSLOT_PROPERTY(C, T, name, category, getter, setter)
#define KX_SIGNALS_PROPERTY(C, T, name, category, getter, setter)
#define KX_CALL_PROPERTY(C, T, name, category, getter, setter)
#define KX_WRAP_PROPERTY(C, T, name, category, getter, setter)                                     \
  inline void name##category##setbridge(kxSetterSlot<KX_PROPERTY_SLOT_(C, setter)>::Self* object,  \
                                        kxSetterSlot<KX_PROPERTY_SLOT_(C, setter)>::Value value) { \
    kxObject_bridge<T##PropertyType>(#setter, object, value);                                      \
  }
#define KX_REG_PROPERTIES_(C) \
  kxOverrideMethod<&kxObject_declareListed<C>>(R, "initProperties", KX_REG_SLOT_(C, initProperties));
#define KX_REG_PROPERTY(C, T, name, category, getter, setter) KX_REG_PROPERTIES_(C)
#define KX_DECLARE_PROPERTY(C, T, name, category, getter, setter)                                                  \
  kxObject_declareProperty<C, T##PropertyType, KX_PROPERTY_ACCESSOR_(C, getter), KX_PROPERTY_ACCESSOR_(C, setter), \
                           &name##category##setbridge>(R, #name, #category, #T, #name #category "setbridge");
#define KX_MEMBER_STORED_PROPERTY(C, T, name, category)
#define KX_SLOT_STORED_PROPERTY(C, T, name, category)
#define KX_CSLOT_STORED_PROPERTY(C, T, name, category)
#define KX_SIGNALS_STORED_PROPERTY(C, T, name, category)
#define KX_CALL_STORED_PROPERTY(C, T, name, category)
#define KX_WRAP_STORED_PROPERTY(C, T, name, category)
#define KX_REG_STORED_PROPERTY(C, T, name, category) KX_REG_PROPERTIES_(C)
#define KX_DECLARE_STORED_PROPERTY(C, T, name, category) \
  kxObject_declareStoredProperty<C, T##PropertyType>(R, #name, #category, #T);

#define kxObject_METHODS(X, C)                                                                               \
  X(C, FILL, classInstanceCreate)                                                                            \
  X(C, FILL, classInstanceDestroy)                                                                           \
  X(C, OVERRIDE, read)                                                                                       \
  X(C, OVERRIDE, write)                                                                                      \
  X(C, OVERRIDE, create)                                                                                     \
  X(C, OVERRIDE_AS, kxBaseClass*, clone, kxObject* destination)                                              \
  X(C, NEW_ON_RECORD, bool, addProperty, const char* name, const char* category, const char* typeName,       \
    kxPropertyGetter getter, kxPropertySetter setter, std::uintptr_t userData, const char* className,        \
    const char* bridgeName, kxFuncPtr bridgeFunction, const char* changedSignalName)                         \
  X(C, NEW_ON_RECORD, kxProperty*, getPropertyItem, kxObject* object, const char* name)                      \
  X(C, SLOT_ON_RECORD, void, initProperties)                                                                 \
  /* The object's name: "signameChanging" (new name), "signameChanged" (name) around each change. */         \
  X(C, PROPERTY, kxString, name, general, getName, setName)                                                  \
  X(C, NEW_ON_RECORD, void, getStaticProperties, kxPropertyPtrArray* out)                                    \
  X(C, NEW_ON_RECORD, bool, haveProperty, const char* name)                                                  \
  /* Sets the property of that name (the change sequence), or makes a new dynamic property of the            \
     type named typeName holding a copy of value (no signals). False when a new name comes with an           \
     unknown type, is 117 bytes or longer, or its type or class name is 256 bytes or longer. */              \
  X(C, NEW, bool, setProperty, const char* name, const char* typeName, const void* value)                    \
  /* Writes the value of the property of that name into out in its type's form (typeName is not              \
     used); false when the object has no such property. */                                                   \
  X(C, NEW, bool, getProperty, const char* name, const char* typeName, void* out)                            \
  /* Fills out with the static properties of the object's own class and its dynamic properties, in           \
     declaration order. The properties stay their tables'. */                                                \
  X(C, NEW, void, getProperties, kxPropertyPtrArray* out)                                                    \
  /* Fills out with the object's dynamic properties, in order of creation. */                                \
  X(C, NEW, void, getDynamicProperties, kxPropertyPtrArray* out)                                             \
  /* Copies the text of name into the object's name; nothing for null. Through the bridge of the             \
     property "name", a change runs the property's change sequence. */                                       \
  X(C, NEW, void, setName, kxString* name)                                                                   \
  /* The object's name string, owned by the object. */                                                       \
  X(C, NEW, kxString*, getName)                                                                              \
  /* Does nothing: a setter that ignores its value. */                                                       \
  X(C, NEW, void, nullSet)                                                                                   \
  /* Sets the texts of the class-level information of className's property (made when missing),              \
     to be translated at the next lookup. False for a class that is not registered, not a kxObject           \
     or without that static property. */                                                                     \
  X(C, CLASS_FN, bool, setPropertyInfo, const char* className, const char* propertyName, const char* alias,  \
    const char* categoryAlias, const char* shortDescription, const char* description, const char* unitType)  \
  /* The same for the object's own table, without checking the property; false for a null object. */         \
  X(C, CLASS_FN, bool, setObjectPropertyInfo, kxObject* object, const char* propertyName, const char* alias, \
    const char* categoryAlias, const char* shortDescription, const char* description, const char* unitType)  \
  /* The class-level information (made from the property's defaults when missing), translated once;          \
     the null info for an unknown class or property. */                                                      \
  X(C, CLASS_FN, kxPropertyInfo*, getPropertyInfo, const char* className, const char* propertyName)          \
  /* The object's own information for the property (made from its defaults when missing); the null           \
     info for a null object or a property the object lacks. */                                               \
  X(C, CLASS_FN, kxPropertyInfo*, getObjectPropertyInfo, kxObject* object, const char* propertyName)         \
  /* Sets the visible flag of the class-level information; with subclasses, of className and all its         \
     registered descendants that have the property. False when a class of the set lacks it (or,              \
     without subclasses, when className does); true for an unknown class with subclasses. */                 \
  X(C, CLASS_FN, bool, showHideProperty, const char* className, const char* propertyName, bool visible,      \
    bool withSubclasses)                                                                                     \
  /* Appends the stored properties className itself declares to out and sorts out; true when out             \
     is then not empty. False, out untouched, for an unknown class or one outside kxObject's. */             \
  X(C, CLASS_FN, bool, getClassDynamicProperties, const char* className, kxPropertyPtrArray* out)            \
  X(C, CLASS_HOOK, classInit)                                                                                \
  X(C, CLASS_HOOK, classDestroy)                                                                             \
  /* (property name): a property of the object changed. */                                                   \
  X(C, SIGNAL, "sigPropertyChanged", const char*)                                                            \
  /* The change signals of "name": an object has them from the naming at its creation. */                    \
  X(C, SIGNAL_AT_CREATE, "signameChanged", kxString*)                                                        \
  X(C, SIGNAL_AT_CREATE, "signameChanging", kxString*)
#define kxObject_FIELDS(X, C)                              \
  /* Made on first use (getName, setName, a write, read or \
     clone), with the default name when it is not set. */  \
  X(C, LATER, kxString, name)                              \
  /* Made with the first stored value, dynamic property or \
     own property information. */                          \
  X(C, LATER, kxObjectTables, tables)
struct kxObject : kxSigSlot {
  KX_MEMBERS(kxObject, kxSigSlot)
  // The <n> of the default name, drawn at creation; the alias is the class's at the name's first
  // use. First, so that it fills the word after kxSigSlot's bookkeeping.
  kxInt32 nameNumber;
  KX_FIELDS(kxObject)
};

KX_CLASS(kxObject)

// The operations that take a class record first; each answers its failure value (false, null,
// nothing) for a record outside kxObject's hierarchy.

// Declares a static property of record's class; false for a name the class chain has already, an
// unknown type or class, a name of 117 bytes or more, or a type or class name of 256 or more.
bool kxObject_addProperty(kxClassRecord* record, const char* name, const char* category, const char* typeName,
                          kxPropertyGetter getter, kxPropertySetter setter, std::uintptr_t userData,
                          const char* className, const char* bridgeName, kxFuncPtr bridgeFunction,
                          const char* changedSignalName);
// The static property of that name along the class chain, else object's dynamic one (when given);
// null when none. Owned by its table.
kxProperty* kxObject_getPropertyItem(kxClassRecord* record, kxObject* object, const char* name);
// Declares the class's static properties; run once when the class is initialised.
void kxObject_initProperties(kxClassRecord* record);
// Fills out with the properties the class itself declares, in declaration order.
void kxObject_getStaticProperties(kxClassRecord* record, kxPropertyPtrArray* out);
// True when the class chain declares a static property of that name.
bool kxObject_haveProperty(kxClassRecord* record, const char* name);

// The class functions of property information (the class is registered on first use). The
// infos returned belong to their tables: callers read them and may change their flags.

// Translates the info's four texts once after they were set; the unit type stays.
void kxObject_updatePropertyInfoTranslation(kxPropertyInfo* info);

// Two elements of a property pointer array (their addresses, as sort hands them) by declaration
// index: -1, 0 or 1.
int kxObject_propertiesSortFunc(const void* a, const void* b);

// True when the class is kxObject or derives from it; false for null.
bool kxObject_isObjectClass(kxClassRecord* record);
// The class's own static property table, owned by the class; null outside kxObject's hierarchy or
// before the class is initialised.
kxPropertyMap* kxObject_staticTable(kxClassRecord* record);
// The object's table of stored values, ready to take a new value; null for a null object or when
// it cannot be made. Owned by the object.
kxPropertyDataMap* kxObject_ownValues(kxObject* object);
// The object's stored values, owned by it; null while it has stored none. Objects without any are
// told by one load.
inline kxPropertyDataMap* kxObject_values(const kxObject* object) {
  return object->tables ? object->tables->values : nullptr;
}
// The object's own property information table, made on first use; null for a null object or when
// it cannot be made. Owned by the object.
kxPropertyInfoMap* kxObject_ownPropertyInfo(kxObject* object);
// The global class-level property information table, owned by the kxObject class; null before the
// class is initialised.
kxPropertyInfoMap* kxObject_classPropertyInfoTable();

// Hands a set bridge's value on to kxProperty's setFunctionOverride, in the form the property's
// type takes: an object or a record as itself, any other value by address.
void kxObject_runBridge(const char* methodName, kxObject* object, const void* value);

template <class Type, class A>
void kxObject_bridge(const char* methodName, kxObject* object, A value) {
  using Pointee = std::remove_cv_t<std::remove_pointer_t<A>>;
  if constexpr (kxPropertyPassesRecord<Type> || (std::is_pointer_v<A> && std::is_base_of_v<kxBaseClass, Pointee>)) {
    kxObject_runBridge(methodName, object, value);
  } else {
    kxObject_runBridge(methodName, object, &value);
  }
}

template <class C>
void kxObject_declareListed(kxClassRecord* record) {
  if (record == kxClassDef<C>::record()) kxClassDef<C>::declare(record);
}

// The declaration a PROPERTY entry makes: the accessors are what C's vtable holds for the
// operations, and they must exchange the type's values.
template <class C, class Type, auto getter, auto setter, auto bridge>
bool kxObject_declareProperty(kxClassRecord* record, const char* name, const char* category, const char* typeName,
                              const char* bridgeName) {
  using Value = typename kxSetterSlot<decltype(setter)>::Value;
  using Passed = kxPropertyPassT<typename Type::kxValue>;
  static_assert(std::is_same_v<kxPropertyPassT<Value>, Passed>, "the setter takes the property type's value");
  static_assert(std::is_same_v<kxPropertyPassT<decltype(getter(nullptr))>, Passed>,
                "the getter answers the property type's value");
  kxClassEngine<Type>::ensureRegistered();
  return kxObject_addProperty(record, name, category, typeName, kxPropertyGetterOf(getter), kxPropertySetterOf(setter),
                              0, kxClassDef<C>::name, bridgeName, kxPropertyBridgeOf(setter, bridge), nullptr);
}

template <class C, class Type>
bool kxObject_declareStoredProperty(kxClassRecord* record, const char* name, const char* category,
                                    const char* typeName) {
  kxClassEngine<Type>::ensureRegistered();
  return kxObject_addProperty(record, name, category, typeName, {}, {}, 0, kxClassDef<C>::name, nullptr, nullptr,
                              nullptr);
}
