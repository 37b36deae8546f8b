// kxTreePtrArray: kxTree pointers, not owned, compared by address; the objects an editor of the
// inspector or of a table cell writes to.
#pragma once

#include "kxArray.h"

KX_TYPED_ARRAY(kxTreePtrArray)

// Two stored pointers as unsigned addresses: 0 equal, 1 when the first is greater, else -1.
int kxTreePtrArray_compare_func(const void* a, const void* b);
