// kxStringList: a list of kxString objects, each a copy owned by the list.
#pragma once

#include "kxList.h"

KX_TYPED_LIST(kxStringList)

// Orders two strings by their bytes: 0 when equal, 1 when the first sorts after the second,
// otherwise -1; a null string ranks first.
int kxStringList_compare_func(const void* a, const void* b);
