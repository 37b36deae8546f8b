// kxTabBarItemList: a list of tab records, each a copy owned by the list, found by identity.
#pragma once

#include "kxList.h"

KX_TYPED_LIST(kxTabBarItemList)

// 0 for tabs of one identity, 1 when the first is greater, otherwise -1.
int kxTabBarItemList_compare_func(const void* a, const void* b);
