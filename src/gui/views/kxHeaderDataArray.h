// kxHeaderDataArray: the sections of one header, stored by value; new sections get the
// kxHeaderData defaults.
#pragma once

#include "kxArray.h"

KX_TYPED_ARRAY(kxHeaderDataArray)

// Two sections by isEqual, then isMajor: 0, 1 or -1.
int kxHeaderDataArray_compare_func(const void* a, const void* b);
