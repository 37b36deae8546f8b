// kxSlotMap: a signal's connections, receiver → kxSlot, visited in ascending receiver address and,
// per receiver, in connection order.
#pragma once

#include "kxMultiMap.h"
#include "kxSlot.h"

KX_SETUP_CLASS(kxSlotMap, kxMultiMap)

// Two receiver pointers as unsigned numbers: 0 equal, 1 greater, -1 smaller.
int kxSlotMap_key_compare_func_ptr(const void* a, const void* b);
// The same for two receiver pointers given by address.
int kxSlotMap_key_compare_func(const void* a, const void* b);
// Two slots: 0 when isEqual, 1 when isMajor, else -1.
int kxSlotMap_value_compare_func(const void* a, const void* b);
