// kxModelNodeTreeElementMap: a tree view's index from model nodes to the rows showing them; both
// are stored pointers ordered by address, neither is owned.
#pragma once

#include "kxMap.h"

KX_TYPED_MAP(kxModelNodeTreeElementMap, kxMap)

// Two stored pointers at the given places, as unsigned addresses: -1, 0 or 1.
int kxModelNodeTreeElementMap_compare_func(const void* a, const void* b);
// Two pointer values, as unsigned addresses: -1, 0 or 1.
int kxModelNodeTreeElementMap_compare_func_ptr(const void* a, const void* b);
