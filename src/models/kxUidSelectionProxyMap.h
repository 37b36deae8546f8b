// kxUidSelectionProxyMap: a model's selection proxies by their source's uid (ordered as signed
// 32-bit integers); the map keeps its own copy of every proxy pushed, and a key pushed again keeps
// the entry that is there.
#pragma once

#include "kxMap.h"

KX_TYPED_MAP(kxUidSelectionProxyMap, kxMap)

// Two proxies by source uid, then target uid: 0 equal, 1 when the first is greater, else -1.
int kxUidSelectionProxyMap_value_compare_func(const void* first, const void* second);
