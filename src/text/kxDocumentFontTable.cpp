/*
 * Configures the font table: string keys copied by the map, font pointers stored as they are and
 * compared as pointers.
 */
#include "kxDocumentFontTable.h"

#include "kxString.h"
#include "kxTypedMaps.h"

KX_DEFINE_CLASS(kxDocumentFontTable)

bool kxDocumentFontTable::create(kxDocumentFontTable* self) {
  return kxSuper<kxDocumentFontTable>()->create(self) &&
         kxMap_describe(self, kxMap_objects<kxString>(), kxMap_pointers(), &kxStringStringMap_compare_func,
                        &kxUidPtrMap_value_compare_func_ptr);
}
