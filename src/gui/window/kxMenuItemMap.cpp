/*
 * Maps each action, keyed by its pointer value widened to an unsigned 64-bit number, to a copy of
 * the rectangle where it was drawn. The typed setters and getters forward to the plain kxMap
 * versions, so any map built on these same key and value descriptions shares one way of keying
 * actions.
 */
#include "kxMenuItemMap.h"

#include <cstdint>
#include <cstring>

#include "kxSet.h"

namespace {

constexpr kxElementDesc actionKeys = kxMap_plain(static_cast<kxInt32>(sizeof(kxUInt64)));
constexpr kxElementDesc rects = kxMap_plain(static_cast<kxInt32>(sizeof(kxRect)));

// Only the pointer's bits serve as the key: the map orders and finds them, and never turns a key
// back into an action.
kxUInt64 keyOf(kxAction* action) { return static_cast<kxUInt64>(reinterpret_cast<std::uintptr_t>(action)); }

}  // namespace

KX_DEFINE_TYPED_MAP(kxMenuItemMap, actionKeys, rects, &kxMenuItemMap_key_compare_func,
                    &kxMenuItemMap_value_compare_func)

int kxMenuItemMap_key_compare_func(const void* first, const void* second) {
  return kxSet_compareAt<kxUInt64>(first, second);
}

int kxMenuItemMap_value_compare_func(const void* first, const void* second) {
  if (!first || !second) return kxSet_compareNulls(first, second);
  int order = std::memcmp(first, second, sizeof(kxRect));
  // Folds memcmp's result, whose size is unspecified, into -1, 0 or 1.
  return (order > 0) - (order < 0);
}

bool kxMenuItemMap_setRectIn(kxMap* map, kxAction* action, const kxRect* rect) {
  kxUInt64 key = keyOf(action);
  // Key and value are copied into locals so that the map is handed the addresses of a full 8-byte
  // key and 16-byte value; a null result from the push is reported as false.
  kxRect value = *rect;
  return kxMap_push(map, &key, &value) != nullptr;
}

const kxRect* kxMenuItemMap_getRectIn(kxMap* map, kxAction* action) {
  kxUInt64 key = keyOf(action);
  return static_cast<const kxRect*>(kxMap_findValue(map, &key));
}

bool kxMenuItemMap_setRect(kxMenuItemMap* map, kxAction* action, const kxRect* rect) {
  return kxMenuItemMap_setRectIn(map, action, rect);
}

const kxRect* kxMenuItemMap_getRect(kxMenuItemMap* map, kxAction* action) {
  return kxMenuItemMap_getRectIn(map, action);
}

void kxMenuItemMap_forget(kxMenuItemMap* map, kxAction* action) {
  kxUInt64 key = keyOf(action);
  kxMap_pop(map, &key);
}
