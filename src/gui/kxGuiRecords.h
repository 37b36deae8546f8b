// The toolkit's class-wide tables of fixed-size records kept by value in a kxArray (colour
// schemes, decorator registrations), each record starting with its NUL-terminated name. Lookups
// walk the table from the start and compare names byte for byte (case matters).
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
