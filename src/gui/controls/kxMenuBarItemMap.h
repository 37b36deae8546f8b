// kxMenuBarItemMap: where a menu bar placed each title: the action pointer (ordered as an
// unsigned address) to the title's rectangle (compared byte for byte).
#pragma once

#include "kxGeometry.h"
#include "kxMap.h"

struct kxAction;

KX_TYPED_MAP(kxMenuBarItemMap, kxMap)

// Orders two action pointers as unsigned addresses; never fails.
int kxMenuBarItemMap_key_compare_func_ptr(const void* a, const void* b);
// Orders two action keys given by their addresses, as the map stores them; never fails.
int kxMenuBarItemMap_key_compare_func(const void* a, const void* b);
// Orders two rectangles, given by their addresses, by their bytes in memory order.
int kxMenuBarItemMap_value_compare_func(const void* a, const void* b);

// Stores the action's rectangle; false when no memory is left.
bool kxMenuBarItemMap_setRect(kxMenuBarItemMap* map, kxAction* action, const kxRect* rect);
// The action's rectangle, owned by the map; null when it has none.
const kxRect* kxMenuBarItemMap_getRect(kxMenuBarItemMap* map, kxAction* action);
