/*
 * Defines the kxModelsInstanceMap type: kxString keys, kxReference values, both ordered by
 * kxStringReferenceMap_compare_func.
 */
#include "kxModelsInstanceMap.h"

#include "kxReference.h"
#include "kxString.h"
#include "kxTypedMaps.h"

KX_DEFINE_TYPED_MAP(kxModelsInstanceMap, kxMap_objects<kxString>(), kxMap_objects<kxReference>(),
                    &kxStringReferenceMap_compare_func, &kxStringReferenceMap_compare_func)
