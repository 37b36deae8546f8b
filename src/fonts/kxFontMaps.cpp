/*
 * Defines the five typed maps that kxFontMaps.h declares. Each map has kxString keys ordered by
 * the string-reference comparator. Its values are either objects (references or observers) or
 * plain records of fixed size, copied in by value and compared with compareRecords.
 */
#include "kxFontMaps.h"

#include <cstring>

#include "kxImageFontInfo.h"
#include "kxObserver.h"
#include "kxReference.h"
#include "kxString.h"
#include "kxTTFFontInfo.h"
#include "kxTypedMaps.h"

namespace {

template <class Record>
int compareRecords(const void* first, const void* second) {
  // Folds memcmp's result to -1, 0 or 1; for example, a memcmp answer of 37 gives 1.
  int order = std::memcmp(first, second, sizeof(Record));
  return (order > 0) - (order < 0);
}

template <class Record>
constexpr kxElementDesc records() {
  // The element model of a record that is kept as sizeof(Record) plain bytes.
  return kxMap_plain(static_cast<kxInt32>(sizeof(Record)));
}

constexpr kxCompareFunc texts = &kxStringReferenceMap_compare_func;

}  // namespace

KX_DEFINE_TYPED_MAP(kxStringHandlerReferenceMap, kxMap_objects<kxString>(), kxMap_objects<kxReference>(), texts,
                    texts)
KX_DEFINE_TYPED_MAP(kxStringImageFontPathMap, kxMap_objects<kxString>(), records<kxImageFontInfo>(), texts,
                    &compareRecords<kxImageFontInfo>)
KX_DEFINE_TYPED_MAP(kxStringImageFontObserverMap, kxMap_objects<kxString>(), kxMap_objects<kxObserver>(), texts,
                    texts)
KX_DEFINE_TYPED_MAP(kxStringTTFFontInfoMap, kxMap_objects<kxString>(), records<kxTTFFontInfo>(), texts,
                    &compareRecords<kxTTFFontInfo>)
KX_DEFINE_TYPED_MAP(kxStringTTFontObserverMap, kxMap_objects<kxString>(), kxMap_objects<kxObserver>(), texts,
                    texts)
