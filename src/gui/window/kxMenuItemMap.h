// kxMenuItemMap: where a menu drew each of its items: the action pointer (8 bytes, ordered as an
// unsigned number) to the item's rectangle (16 bytes, compared byte for byte).
#pragma once

#include "kxGeometry.h"
#include "kxMap.h"

struct kxAction;

KX_TYPED_MAP(kxMenuItemMap, kxMap)

// Orders two action keys, given by their addresses, as unsigned 64-bit numbers; never fails.
int kxMenuItemMap_key_compare_func(const void* first, const void* second);
// Orders two rectangles, given by their addresses, by their 16 bytes in memory order.
int kxMenuItemMap_value_compare_func(const void* first, const void* second);

// Stores the action's rectangle; false when no memory is left. A present action keeps its first
// rectangle: the map is emptied before each layout.
bool kxMenuItemMap_setRect(kxMenuItemMap* map, kxAction* action, const kxRect* rect);
// The action's rectangle, owned by the map; null when the action has none.
const kxRect* kxMenuItemMap_getRect(kxMenuItemMap* map, kxAction* action);
// The two above over any map of these keys and values: the menu bar's item map shares them.
bool kxMenuItemMap_setRectIn(kxMap* map, kxAction* action, const kxRect* rect);
const kxRect* kxMenuItemMap_getRectIn(kxMap* map, kxAction* action);
// Forgets the action's rectangle; nothing when it has none.
void kxMenuItemMap_forget(kxMenuItemMap* map, kxAction* action);
