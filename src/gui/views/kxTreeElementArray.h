// kxTreeElementArray: the cells of one tree row, kxBaseElement objects stored by value; new
// cells get the kxBaseElement defaults.
#pragma once

#include "kxArray.h"

KX_TYPED_ARRAY(kxTreeElementArray)

// Two cells by isEqual, then isMajor: 0, 1 or -1.
int kxTreeElementArray_compare_func(const void* a, const void* b);
