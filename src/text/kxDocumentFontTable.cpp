#include "kxDocumentFontTable.h"

#include "kxString.h"
#include "kxTypedMaps.h"

KX_DEFINE_TYPED_MAP(kxDocumentFontTable, kxMap_objects<kxString>(), kxMap_pointers(), &kxStringStringMap_compare_func,
                    &kxUidPtrMap_value_compare_func_ptr)
