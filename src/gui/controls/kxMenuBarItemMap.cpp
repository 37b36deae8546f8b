#include "kxMenuBarItemMap.h"

#include <cstdint>

#include "kxMenuItemMap.h"

namespace {

constexpr kxElementDesc barActionKeys = kxMap_plain(static_cast<kxInt32>(sizeof(kxUInt64)));
constexpr kxElementDesc barRects = kxMap_plain(static_cast<kxInt32>(sizeof(kxRect)));

kxUInt64 barKeyOf(kxAction* action) { return static_cast<kxUInt64>(reinterpret_cast<std::uintptr_t>(action)); }

}  // namespace

KX_DEFINE_TYPED_MAP(kxMenuBarItemMap, barActionKeys, barRects, &kxMenuBarItemMap_key_compare_func,
                    &kxMenuBarItemMap_value_compare_func)

int kxMenuBarItemMap_key_compare_func_ptr(const void* a, const void* b) {
  auto x = reinterpret_cast<std::uintptr_t>(a), y = reinterpret_cast<std::uintptr_t>(b);
  return (x > y) - (x < y);
}

// The same orders as a menu's own item map.
int kxMenuBarItemMap_key_compare_func(const void* a, const void* b) { return kxMenuItemMap_key_compare_func(a, b); }

int kxMenuBarItemMap_value_compare_func(const void* a, const void* b) { return kxMenuItemMap_value_compare_func(a, b); }

bool kxMenuBarItemMap_setRect(kxMenuBarItemMap* map, kxAction* action, const kxRect* rect) {
  kxUInt64 key = barKeyOf(action);
  kxRect value = *rect;
  return kxMap_push(map, &key, &value) != nullptr;
}

const kxRect* kxMenuBarItemMap_getRect(kxMenuBarItemMap* map, kxAction* action) {
  kxUInt64 key = barKeyOf(action);
  return static_cast<const kxRect*>(kxMap_findValue(map, &key));
}
