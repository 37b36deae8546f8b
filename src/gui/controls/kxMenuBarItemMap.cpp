/*
 * Gives a menu bar a map from action pointers to title rectangles by reusing the menu item map's
 * handling. Keys take 64-bit slots and values are plain rectangles. The rectangle setter and
 * getter pass straight to the menu item map's helpers.
 */
#include "kxMenuBarItemMap.h"

#include <cstdint>

#include "kxMenuItemMap.h"

namespace {

constexpr kxElementDesc barActionKeys = kxMap_plain(static_cast<kxInt32>(sizeof(kxUInt64)));
constexpr kxElementDesc barRects = kxMap_plain(static_cast<kxInt32>(sizeof(kxRect)));

}  // namespace

KX_DEFINE_TYPED_MAP(kxMenuBarItemMap, barActionKeys, barRects, &kxMenuBarItemMap_key_compare_func,
                    &kxMenuBarItemMap_value_compare_func)

int kxMenuBarItemMap_key_compare_func_ptr(const void* a, const void* b) {
  auto x = reinterpret_cast<std::uintptr_t>(a), y = reinterpret_cast<std::uintptr_t>(b);
  // Yields -1, 0 or 1 by comparing rather than subtracting, so addresses far apart cannot overflow
  // an int.
  return (x > y) - (x < y);
}

// The same orders as a menu's own item map.
int kxMenuBarItemMap_key_compare_func(const void* a, const void* b) { return kxMenuItemMap_key_compare_func(a, b); }

int kxMenuBarItemMap_value_compare_func(const void* a, const void* b) { return kxMenuItemMap_value_compare_func(a, b); }

bool kxMenuBarItemMap_setRect(kxMenuBarItemMap* map, kxAction* action, const kxRect* rect) {
  return kxMenuItemMap_setRectIn(map, action, rect);
}

const kxRect* kxMenuBarItemMap_getRect(kxMenuBarItemMap* map, kxAction* action) {
  return kxMenuItemMap_getRectIn(map, action);
}
