// kxPropertyViewItemContainerArray: the inspector's category containers, stored by value in the
// order the categories were met; appending stores a clone, so the caller releases its own.
#pragma once

#include "kxArray.h"

KX_TYPED_ARRAY(kxPropertyViewItemContainerArray)

// Two containers by isEqual, then isMajor: 0, 1 or -1.
int kxPropertyViewItemContainerArray_compare_func(const void* a, const void* b);
