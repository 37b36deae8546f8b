/*
 * Defines the string-to-string-array map, comparing its keys and values with the string map's
 * compare function.
 */
#include "kxStringStringListMap.h"

#include "kxString.h"
#include "kxStringArray.h"
#include "kxTypedMaps.h"

KX_DEFINE_TYPED_MAP(kxStringStringListMap, kxMap_objects<kxString>(), kxMap_objects<kxStringArray>(),
                    &kxStringStringMap_compare_func, &kxStringStringMap_compare_func)
