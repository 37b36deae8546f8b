// kxStringArray: the array of strings, the common list of texts. The strings live inside the
// array's block; the array keeps its own copies of what it is given.
#pragma once

#include "kxString.h"

KX_TYPED_ARRAY(kxStringArray)

// Two strings: 0 when their texts are equal, 1 when the first sorts after the second (byte
// order, as strcmp), otherwise -1.
int kxStringArray_compare_func(const void* a, const void* b);
