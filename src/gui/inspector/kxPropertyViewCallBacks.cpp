/*
 * Defines the class-name-to-callback-names multimap, comparing keys and values with the same
 * string compare function.
 */
#include "kxPropertyViewCallBacks.h"

#include "kxString.h"
#include "kxTypedMaps.h"

KX_DEFINE_TYPED_MAP(kxPropertyViewCallBacks, kxMap_objects<kxString>(), kxMap_objects<kxString>(),
                    &kxStringStringMap_compare_func, &kxStringStringMap_compare_func)
