// kxByteByteArray: an array of byte arrays held in place, compared as kxPkgFileArray compares.
// Part of the installer's class set; nothing creates it yet.
#pragma once

#include "kxArray.h"
#include "kxTypedArrays.h"

KX_TYPED_ARRAY(kxByteByteArray)

int kxByteByteArray_compare_func(const void* a, const void* b);
