// kxClassList: a list of class record pointers compared by address; the inspector walks a class
// chain with it, root first.
#pragma once

#include "kxList.h"

KX_TYPED_LIST(kxClassList)

// Two stored record pointers as unsigned addresses: 0 equal, 1 when the first is greater, else -1.
int kxClassList_compare_func(const void* a, const void* b);
