// Helpers shared by the map and multimap tests: strings to hand in, and the entries a walk yields.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "kxMapIterator.h"
#include "kxString.h"

namespace kxTestMaps {

inline kxString* text(const char* value) {
  kxString* s = kxString_ctor(nullptr, true);
  kxString_set(s, value);
  return s;
}

inline std::string textOf(void* handle) { return kxString_get(static_cast<kxString*>(handle)); }

inline kxInt32 intAt(void* handle) { return *static_cast<kxInt32*>(handle); }

using IntPairs = std::vector<std::pair<kxInt32, kxInt32>>;

// The (key, value) pairs that a fresh iterator of class Walker yields in the given direction, each
// read by the two functions given.
template <class Walker, class K, class V>
std::vector<std::pair<K, V>> entries(kxMap* map, K (*key)(void*), V (*value)(void*), bool ascending = true) {
  std::vector<std::pair<K, V>> result;
  auto* walk = static_cast<kxIterator*>(kxCtorOf<Walker>(nullptr, true));
  kxContainerItem* item = ascending ? kxIterator_first(walk, map) : kxIterator_last(walk, map);
  for (; item; item = ascending ? kxIterator_next(walk) : kxIterator_prev(walk)) {
    result.emplace_back(key(item->data), value(static_cast<kxMapItem*>(item)->value));
  }
  kxOOP_release(walk);
  return result;
}

}  // namespace kxTestMaps
