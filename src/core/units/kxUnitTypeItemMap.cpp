#include "kxUnitTypeItemMap.h"

#include "kxString.h"

// The values are compared like the keys: the same object compare, which only a value search uses.
KX_DEFINE_TYPED_MAP(kxUnitTypeItemMap, kxMap_objects<kxString>(), kxMap_objects<kxUnitTypeItem>(),
                    &kxStringStringMap_compare_func, &kxStringStringMap_compare_func)
