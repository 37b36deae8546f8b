/*
 * Defines the package's array of in-place kxPkgFile records, compared as objects.
 */
#include "kxPkgFileArray.h"

#include "kxElement.h"

KX_DEFINE_TYPED_ARRAY(kxPkgFileArray, &kxCtorOf<kxPkgFile>, sizeof(kxPkgFile), false, &kxPkgFileArray_compare_func)

int kxPkgFileArray_compare_func(const void* a, const void* b) { return kxElement_compareObjects(a, b); }
