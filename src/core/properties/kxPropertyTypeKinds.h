// The two shared implementations of property types, and the macro that makes a type class of
// one of them:
// - kxPlainPropertyKind<T>: a value of type T in a cell of sizeof(T) bytes, compared with ==
//   (IEEE equality for double), streamed as its bytes big-endian. Pointer values are written as
//   their 8 bytes; one read back would point nowhere in this process, so it is read as null.
// - kxObjectPropertyKind<C>: a value object of class C held by the record and changed in place
//   by assign; compared by C's isEqual (a null value equals only null); streamed as a nested
//   object.
// Slots of the change signals receive the value itself for plain kinds, a char sign-extended and
// a bool zero-extended to kxInt32, and the object pointer for object kinds. Accessors exchange
// values as kxPropertyAccessors.h describes; a getter's result keeps its low byte for char and
// bool.
//
//   KX_DEFINE_PROPERTY_TYPE(kxIntPropertyType, kxPlainPropertyKind<kxInt32>, "kxInt")
#pragma once

#include <cstring>

#include "kxDataStream.h"
#include "kxObject.h"
#include "kxProperty.h"

template <class T>
struct kxPlainPropertyKind {
  using Held = T;
  using Passed = kxPropertyPassT<T>;
  using Signal = std::conditional_t<std::is_integral_v<T> && sizeof(T) == 1, kxInt32, T>;

  static Passed toPassed(Held value) { return kxPropertyConvert<Passed>(value); }
  static Held fromPassed(Passed value) {
    if constexpr (std::is_same_v<T, bool>) {
      return static_cast<kxUInt8>(value) != 0;
    } else {
      return kxPropertyConvert<Held>(value);
    }
  }
  static Signal toSignal(Held value) { return static_cast<Signal>(value); }

  // A stored bool may come from outside bytes: any non-zero byte is true.
  static Held load(const void* at) {
    if constexpr (std::is_same_v<T, bool>) {
      kxUInt8 byte = 0;
      std::memcpy(&byte, at, 1);
      return byte != 0;
    } else {
      T value;
      std::memcpy(&value, at, sizeof value);
      return value;
    }
  }
  static bool fromArgument(const void* value, Held* out) {
    if (!value) return false;
    *out = load(value);
    return true;
  }
  static Held fromRecord(const kxPropertyData* record) { return record->data ? load(record->data) : Held{}; }
  static void store(kxPropertyData* record, Held value) {
    if (record->data) std::memcpy(record->data, &value, sizeof value);
  }
  static bool equal(Held a, Held b) { return a == b; }
  static void alloc(kxPropertyData* record, const void* initial) {
    record->data = kxm_calloc(static_cast<kxInt32>(sizeof(T)), 1);
    record->size = record->data ? static_cast<kxInt32>(sizeof(T)) : 0;
    if (record->data && initial) store(record, load(initial));
  }
  static void release(kxPropertyData* record) {
    kxm_free(record->data);
    record->data = nullptr;
    record->size = 0;
  }
  // A short read leaves the value and the object's records as they were.
  static bool readValue(kxClassRecord* type, kxProperty* property, kxObject* object, kxDataStream* stream) {
    unsigned char bytes[sizeof(T)];
    if (!property || !property->stored) return false;
    if (kxDataStream_readBytes(stream, bytes, sizeof bytes) != static_cast<kxInt64>(sizeof bytes)) return false;
    kxPropertyData* record = kxPropertyType_getPropertyData(type, property, object);
    if (!record) return false;
    if constexpr (std::is_pointer_v<T>) {
      store(record, nullptr);
    } else {
      store(record, load(bytes));
    }
    return true;
  }
  static bool writeValue(kxClassRecord* type, kxProperty* property, kxObject* object, kxDataStream* stream) {
    if (!property || !property->stored) return false;
    Held value{};
    kxPropertyType_getValue(type, property, object, &value);
    return kxDataStream_writeBytes(stream, &value, static_cast<kxInt64>(sizeof value));
  }
};

template <class C>
struct kxObjectPropertyKind {
  using Held = C*;
  using Passed = C*;
  using Signal = C*;

  static Passed toPassed(Held value) { return value; }
  static Held fromPassed(Passed value) { return value; }
  static Signal toSignal(Held value) { return value; }

  static bool fromArgument(const void* value, Held* out) {
    *out = static_cast<C*>(const_cast<void*>(value));
    return true;
  }
  static Held fromRecord(const kxPropertyData* record) { return static_cast<C*>(record->data); }
  // Another class's assign would read fields the value does not have.
  static void store(kxPropertyData* record, Held value) {
    C* held = fromRecord(record);
    if (held && value && kxOOP_cast<C>(value)) kxBaseClass_assign(held, value);
  }
  // a's isEqual with b.
  static bool equal(Held a, Held b) {
    if (!a || !b) return a == b;
    return kxOOP_cast<C>(a) && kxOOP_cast<C>(b) && kxBaseClass_isEqual(a, b);
  }
  static void alloc(kxPropertyData* record, const void* initial) {
    C* made = kxClassEngine<C>::construct(nullptr, true);
    record->data = made;
    record->size = made ? static_cast<kxInt32>(sizeof(C)) : 0;
    if (made) store(record, static_cast<C*>(const_cast<void*>(initial)));
  }
  static void release(kxPropertyData* record) {
    kxOOP_release(fromRecord(record));
    record->data = nullptr;
    record->size = 0;
  }
  static bool readValue(kxClassRecord* type, kxProperty* property, kxObject* object, kxDataStream* stream) {
    if (!property || !property->stored) return false;
    kxPropertyData* record = kxPropertyType_getPropertyData(type, property, object);
    return record && record->data && kxBaseClass_readObject(fromRecord(record), stream);
  }
  static bool writeValue(kxClassRecord* type, kxProperty* property, kxObject* object, kxDataStream* stream) {
    kxPropertyData* record = kxPropertyType_getPropertyData(type, property, object);
    return record && record->data && kxBaseClass_writeObject(fromRecord(record), stream);
  }
};

// The operations every type shares, over a kind's value handling. Accessors are called only when
// their tag is the kind's passing form.
template <class Kind>
struct kxPropertyTypeOps {
  using Held = typename Kind::Held;
  using Passed = typename Kind::Passed;

  // The value from the getter, else from the record; false when there is none.
  static bool current(kxClassRecord* type, kxProperty* property, kxObject* object, Held* out) {
    if (property->getter.function) {
      Passed passed{};
      if (!kxPropertyAccessorFits<Passed>(property->getter.tag) ||
          !property->getter.call(property->getter.function, object, &passed)) {
        return false;
      }
      *out = Kind::fromPassed(passed);
      return true;
    }
    kxPropertyData* record = kxPropertyType_getPropertyData(type, property, object);
    if (record) *out = Kind::fromRecord(record);
    return record != nullptr;
  }

  static void getValue(kxClassRecord* type, kxProperty* property, kxObject* object, void* out) {
    Held value{};
    if (property && out && current(type, property, object, &value)) std::memcpy(out, &value, sizeof value);
  }

  static void setValue(kxClassRecord* type, kxProperty* property, kxObject* object, const void* value) {
    Held held{};
    if (!property || !Kind::fromArgument(value, &held)) return;
    if (property->setter.function) {
      Passed passed = Kind::toPassed(held);
      if (kxPropertyAccessorFits<Passed>(property->setter.tag)) {
        property->setter.call(property->setter.function, object, &passed);
      }
      if (object) kxPropertyType_callObjectSignalByName(type, object, kxString_get(property->changedSignal), value);
      return;
    }
    if (kxPropertyData* record = kxPropertyType_getPropertyData(type, property, object)) Kind::store(record, held);
  }

  static bool compareValue(kxClassRecord* type, kxProperty* property, kxObject* object, const void* value) {
    Held given{};
    Held current{};
    if (!Kind::fromArgument(value, &given)) return false;
    kxPropertyType_getValue(type, property, object, &current);
    return Kind::equal(given, current);
  }

  static bool compareValueFromObjects(kxClassRecord* type, kxProperty* property, kxObject* first, kxObject* second) {
    Held a{};
    Held b{};
    kxPropertyType_getValue(type, property, first, &a);
    kxPropertyType_getValue(type, property, second, &b);
    return Kind::equal(a, b);
  }

  static void copyProperty(kxClassRecord* type, kxProperty* property, kxObject* object, kxProperty* source) {
    if (!property || !source || property->getter.function) return;
    Held value{};
    kxPropertyType_getValue(type, source, object, &value);
    if (kxPropertyData* record = kxPropertyType_getPropertyData(type, property, object)) Kind::store(record, value);
  }

  static void allocDynamicProperty(kxClassRecord*, kxPropertyData* record, const void* initial) {
    if (record) Kind::alloc(record, initial);
  }

  static void freeDynamicProperty(kxClassRecord*, kxPropertyData* record) {
    if (record) Kind::release(record);
  }

  static void callObjectSignalByName(kxClassRecord*, kxObject* object, const char* signalName, const void* value) {
    Held held{};
    if (object && signalName && Kind::fromArgument(value, &held)) {
      kxSigSlot_emit(object, signalName, Kind::toSignal(held));
    }
  }

  static void install(kxClassRecord* R) {
    auto* vt = kxVTableOf<kxPropertyType_VT>(R);
    vt->getValue = &getValue;
    vt->setValue = &setValue;
    vt->readValue = &Kind::readValue;
    vt->writeValue = &Kind::writeValue;
    vt->compareValue = &compareValue;
    vt->compareValueFromObjects = &compareValueFromObjects;
    vt->copyProperty = &copyProperty;
    vt->allocDynamicProperty = &allocDynamicProperty;
    vt->freeDynamicProperty = &freeDynamicProperty;
    vt->callObjectSignalByName = &callObjectSignalByName;
  }
};

// Defines a type class declared with KX_PROPERTY_TYPE: its classInit hook writes the kind's
// eleven operations (getType answering typeName) straight into the class's vtable, before anything
// can use the class, then registers the type.
#define KX_DEFINE_PROPERTY_TYPE(C, Kind, typeName)                                                           \
  static_assert(kxPropertyTypeValueIs<C, Kind::Passed>(), "the declared value type");                          \
  KX_DEFINE_CLASS(C)                                                                                         \
  void C::classInit(kxClassRecord* record) {                                                                 \
    kxPropertyTypeOps<Kind>::install(record);                                                                \
    kxVTableOf<kxPropertyType_VT>(record)->getType = [](kxClassRecord*) -> const char* { return typeName; }; \
    kxPropertyType_registerSelf(record);                                                                     \
  }
