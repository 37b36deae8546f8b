/*
 * Defines the pointer-sized class list, whose entries are ordered by the tree pointer array's
 * comparison.
 */
#include "kxClassList.h"

#include "kxTreePtrArray.h"

KX_DEFINE_TYPED_LIST(kxClassList, static_cast<kxInt32>(sizeof(void*)), true, nullptr, &kxClassList_compare_func)

int kxClassList_compare_func(const void* a, const void* b) { return kxTreePtrArray_compare_func(a, b); }
