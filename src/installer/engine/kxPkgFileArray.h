// kxPkgFileArray: the packaged files of a package, kxPkgFile records held in place. Elements
// compare 0 when equal (isEqual), else 1 when the first is the major one (isMajor), else -1.
#pragma once

#include "kxArray.h"
#include "kxPkgFile.h"

KX_TYPED_ARRAY(kxPkgFileArray)

int kxPkgFileArray_compare_func(const void* a, const void* b);
