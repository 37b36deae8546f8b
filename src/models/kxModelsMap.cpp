/*
 * Defines the models map: kxString keys stored as objects, compared by string reference, and raw
 * model pointers as values.
 */
#include "kxModelsMap.h"

#include "kxString.h"
#include "kxTypedMaps.h"

KX_DEFINE_TYPED_MAP(kxModelsMap, kxMap_objects<kxString>(), kxMap_pointers(), &kxStringReferenceMap_compare_func,
                    &kxUidPtrMap_value_compare_func_ptr)
