/*
 * Defines kxPropertyInfoMap over kxString keys and kxPropertyInfo values, ordering keys exactly
 * like the property maps.
 */
#include "kxPropertyInfoMap.h"

#include "kxPropertyContainers.h"

KX_DEFINE_TYPED_MAP(kxPropertyInfoMap, kxMap_objects<kxString>(), kxMap_objects<kxPropertyInfo>(),
                    &kxPropertyInfoMap_compare_func, &kxPropertyInfoMap_compare_func)

int kxPropertyInfoMap_compare_func(const void* a, const void* b) { return kxPropertyMap_compare_func(a, b); }
