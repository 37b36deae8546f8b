/*
 * Defines both typed maps with kxString keys, passing each map's compare function for keys and
 * values alike.
 */
#include "kxGuiMaps.h"

#include "kxReference.h"
#include "kxString.h"
#include "kxTypedMaps.h"

KX_DEFINE_TYPED_MAP(kxGlobalImageMap, kxMap_objects<kxString>(), kxMap_objects<kxString>(),
                    &kxStringStringMap_compare_func, &kxStringStringMap_compare_func)
KX_DEFINE_TYPED_MAP(kxStringMouseCursorReferenceMap, kxMap_objects<kxString>(), kxMap_objects<kxReference>(),
                    &kxStringReferenceMap_compare_func, &kxStringReferenceMap_compare_func)
