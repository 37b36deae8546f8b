// kxResourceDataMap: the map of the built-in image registry, from image names (kxString keys, the
// map's own copies) to the addresses of static image records, stored unchanged and never freed.
#pragma once

#include "kxMap.h"

KX_TYPED_MAP(kxResourceDataMap, kxMap)

// Two name strings: 0 when equal, 1 when the first sorts after the second, otherwise -1; a null
// string sorts first. Never fails.
int kxResourceDataMap_key_compare_func(const void* first, const void* second);
// The unsigned 64-bit values at two addresses: 0, 1 or -1; a null address sorts first.
int kxResourceDataMap_value_compare_func(const void* first, const void* second);
// The two addresses themselves as unsigned numbers: 0, 1 or -1. The map's value order.
int kxResourceDataMap_value_compare_func_ptr(const void* first, const void* second);
