// Helpers for the tests of record-valued properties (vectors, colours): raw bytes of records,
// big-endian doubles as streams hold them, and access to an object's properties by name.
#pragma once

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "kxObject.h"
#include "kxProperty.h"

using kxTestBytes = std::vector<kxUInt8>;

template <class T>
kxTestBytes kxTestRawBytes(const T& value) {
  kxTestBytes out(sizeof value);
  std::memcpy(out.data(), &value, sizeof value);
  return out;
}

// The eight bytes of each double, most significant first.
inline kxTestBytes kxTestBigEndianDoubles(std::initializer_list<double> values) {
  kxTestBytes out;
  for (double value : values) {
    kxTestBytes one = kxTestRawBytes(value);
    out.insert(out.end(), one.rbegin(), one.rend());
  }
  return out;
}

// True when block holds the run exactly once.
inline bool kxTestHoldsOnce(const kxTestBytes& block, const kxTestBytes& run) {
  auto first = std::search(block.begin(), block.end(), run.begin(), run.end());
  return first != block.end() && std::search(first + 1, block.end(), run.begin(), run.end()) == block.end();
}

inline kxProperty* kxTestPropertyOf(kxObject* object, const char* name) {
  return kxObject_getPropertyItem(object->classRecord, object, name);
}

// Sets the named property (the change sequence) to a copy of value.
template <class T>
bool kxTestSetRecord(kxObject* object, const char* name, T value) {
  return kxObject_setProperty(object, name, nullptr, &value);
}

// The bytes of the record the named property hands out; none when it hands out nothing.
template <class T>
kxTestBytes kxTestRecordBytes(kxObject* object, const char* name) {
  T* at = nullptr;
  kxObject_getProperty(object, name, nullptr, &at);
  return at ? kxTestRawBytes(*at) : kxTestBytes{};
}
