// The toolkit's arrays of fixed-size records kept by value in a kxArray (colour schemes, decorator
// registrations, splitter panes). Named tables start each record with its NUL-terminated name;
// lookups walk the table from the start and compare names byte for byte (case matters).
#pragma once

#include <cstring>

#include "kxArray.h"
#include "kxString.h"
#include "kxStringArray.h"

// The record at index, owned by the table; null for a null table or an index outside it.
template <class R>
const R* kxGuiRecords_at(kxArray* table, kxInt32 index) {
  if (!table || index < 0 || index >= kxContainer_getSize(table)) return nullptr;
  return static_cast<const R*>(kxArray_getAt(table, index));
}

// The index of the first record of that name, or -1 (also for a null name or table).
template <class R>
kxInt32 kxGuiRecords_indexOf(kxArray* table, const char* name) {
  for (kxInt32 i = 0; const R* record = name ? kxGuiRecords_at<R>(table, i) : nullptr; ++i) {
    if (std::strcmp(record->name, name) == 0) return i;
  }
  return -1;
}

// Appends the records in order to a table just made; the table, null when it could not be made.
template <class T, class R, size_t N>
T* kxGuiRecords_fill(T* table, const R (&records)[N]) {
  if (!table) return nullptr;
  for (const R& record : records) kxArray_pushBack(table, &record);
  return table;
}

// Empties the list and appends every record's name in table order; true when the list is not
// empty. False for a null list.
template <class R>
bool kxGuiRecords_names(kxArray* table, kxStringArray* list) {
  if (!list) return false;
  kxArray_empty(list);
  for (kxInt32 i = 0; const R* record = kxGuiRecords_at<R>(table, i); ++i) {
    kxArray_pushBack(list, kxString_newString(record->name));
  }
  return kxContainer_getSize(list) > 0;
}

// Two records of size bytes, byte for byte: 0 when equal, 1 when the first sorts after, else -1.
inline int kxGuiRecords_compare(const void* a, const void* b, size_t size) {
  int order = std::memcmp(a, b, size);
  return order == 0 ? 0 : (order > 0 ? 1 : -1);
}

// An array of records R by value, compared byte for byte over the whole record and never
// serialised: read and write do nothing and succeed. KX_RECORD_ARRAY(C) declares it in a header,
// KX_DEFINE_RECORD_ARRAY(C, R) defines it in the source.
#define KX_RECORD_ARRAY_METHODS(X, C) X(C, OVERRIDE, create) X(C, OVERRIDE, read) X(C, OVERRIDE, write)
#define KX_RECORD_ARRAY(C)                           \
  struct C : kxArray {                               \
    KX_MEMBERS_LIST(C, kxArray, KX_RECORD_ARRAY_METHODS) \
  };                                                 \
  KX_CLASS_LIST(C, KX_RECORD_ARRAY_METHODS)          \
  int C##_compare_func(const void* a, const void* b);

#define KX_DEFINE_RECORD_ARRAY(C, R)                                                                 \
  KX_DEFINE_CLASS(C)                                                                                 \
  bool C::create(C* self) {                                                                          \
    return kxSuper<C>()->create(self) && kxArray_describe(self, nullptr, sizeof(R), false, &C##_compare_func); \
  }                                                                                                  \
  bool C::read(C*, kxDataStream*, kxUInt32) { return true; }                                         \
  bool C::write(C*, kxDataStream*) { return true; }                                                  \
  int C##_compare_func(const void* a, const void* b) { return kxGuiRecords_compare(a, b, sizeof(R)); }
