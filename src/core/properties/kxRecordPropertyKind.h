// kxRecordPropertyKind<T>: the shared implementation of property types whose value is a plain
// record (vectors, colours). Values travel by pointer: getValue yields a pointer to the current
// record, setValue and compareValue take a pointer to a record, and the change signals carry that
// pointer. The record's bytes are compared bitwise (so 0.0 and -0.0 differ) and streamed as one
// run written last byte first, which stores each double big-endian.
//
//   KX_DEFINE_PROPERTY_TYPE(kxVector3PropertyType, kxRecordPropertyKind<kxVector3>, "kxVector3")
#pragma once

#include <cstring>

#include "kxPropertyTypeKinds.h"

// Cell handling, allocation and reading are the plain kind's over sizeof(T) bytes.
template <class T>
struct kxRecordPropertyKind : kxPlainPropertyKind<T> {
  static_assert(std::is_trivially_copyable_v<T> && !std::is_pointer_v<T>);
  using Held = T*;
  using Passed = T*;
  using Signal = T*;

  static Passed toPassed(Held value) { return value; }
  static Held fromPassed(Passed value) { return value; }
  static Signal toSignal(Held value) { return value; }

  // A null pointer is no value.
  static bool fromArgument(const void* value, Held* out) {
    *out = static_cast<T*>(const_cast<void*>(value));
    return value != nullptr;
  }
  static Held fromRecord(const kxPropertyData* record) { return static_cast<T*>(record->data); }
  // The value may be the record's own cell (a property copied onto itself).
  static void store(kxPropertyData* record, Held value) {
    if (record->data && value) std::memmove(record->data, value, sizeof(T));
  }
  static bool equal(Held a, Held b) {
    if (!a || !b) return a == b;
    return std::memcmp(a, b, sizeof(T)) == 0;
  }
  static bool writeValue(kxClassRecord* type, kxProperty* property, kxObject* object, kxDataStream* stream) {
    if (!property || !property->stored) return false;
    Held value = nullptr;
    kxPropertyType_getValue(type, property, object, &value);
    return value && kxDataStream_writeBytes(stream, value, static_cast<kxInt64>(sizeof(T)));
  }
};
