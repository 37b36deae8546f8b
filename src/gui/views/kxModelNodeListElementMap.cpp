/*
 * Sets up the list map with plain pointer keys and values, both ordered by the tree map's pointer
 * comparison.
 */
#include "kxModelNodeListElementMap.h"

#include "kxModelNodeTreeElementMap.h"

KX_DEFINE_TYPED_MAP(kxModelNodeListElementMap, kxMap_pointers(), kxMap_pointers(),
                    &kxModelNodeTreeElementMap_compare_func_ptr, &kxModelNodeTreeElementMap_compare_func_ptr)
