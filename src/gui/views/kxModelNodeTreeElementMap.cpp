/*
 * Defines the tree map and its two comparisons, which hand off to the pointer list's comparisons
 * so that both maps order pointers the same way.
 */
#include "kxModelNodeTreeElementMap.h"

#include "kxPtrList.h"

int kxModelNodeTreeElementMap_compare_func(const void* a, const void* b) { return kxPtrList_compare_func(a, b); }

int kxModelNodeTreeElementMap_compare_func_ptr(const void* a, const void* b) { return kxPtrList_compare_func_ptr(a, b); }

KX_DEFINE_TYPED_MAP(kxModelNodeTreeElementMap, kxMap_pointers(), kxMap_pointers(),
                    &kxModelNodeTreeElementMap_compare_func_ptr, &kxModelNodeTreeElementMap_compare_func_ptr)
