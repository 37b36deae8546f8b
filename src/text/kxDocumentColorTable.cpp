/*
 * Sets up the colour table as a map from string keys the map owns to 4-byte colours stored in each
 * entry, keys ordered by the shared string compare.
 */
#include "kxDocumentColorTable.h"

#include "kxByteColor.h"
#include "kxString.h"
#include "kxTypedMaps.h"

namespace {

// Red is the highest byte: r=1,g=0,b=0,a=0 gives 0x01000000, above any colour with r=0.
kxUInt32 bigEndian(const void* color) {
  const auto* c = static_cast<const kxByteColor*>(color);
  return (kxUInt32{c->r} << 24) | (kxUInt32{c->g} << 16) | (kxUInt32{c->b} << 8) | c->a;
}

}  // namespace

KX_DEFINE_CLASS(kxDocumentColorTable)

bool kxDocumentColorTable::create(kxDocumentColorTable* self) {
  return kxSuper<kxDocumentColorTable>()->create(self) &&
         kxMap_describe(self, kxMap_objects<kxString>(), kxMap_plain(sizeof(kxByteColor)),
                        &kxStringStringMap_compare_func, &kxDocumentColorTable_value_compare_func);
}

int kxDocumentColorTable_value_compare_func(const void* first, const void* second) {
  // A null value sorts before any colour and equals only another null.
  if (!first || !second) return first == second ? 0 : (first ? 1 : -1);
  kxUInt32 a = bigEndian(first), b = bigEndian(second);
  return a == b ? 0 : (a > b ? 1 : -1);
}
