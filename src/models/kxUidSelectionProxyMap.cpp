/*
 * Defines the selection proxy map: uid-sized plain keys, and proxy objects as values, which are
 * ordered by their links' uids.
 */
#include "kxUidSelectionProxyMap.h"

#include "kxSelectionProxy.h"
#include "kxSet.h"
#include "kxTypedMaps.h"

KX_DEFINE_TYPED_MAP(kxUidSelectionProxyMap, kxMap_plain(static_cast<kxInt32>(sizeof(kxUid))),
                    kxMap_objects<kxSelectionProxy>(), &kxUidPtrMap_key_compare_func,
                    &kxUidSelectionProxyMap_value_compare_func)

int kxUidSelectionProxyMap_value_compare_func(const void* first, const void* second) {
  // kxSet_compareNulls orders nulls, so a null never reaches the uid getters.
  if (!first || !second) return kxSet_compareNulls(first, second);
  auto* a = static_cast<kxSelectionProxy*>(const_cast<void*>(first));
  auto* b = static_cast<kxSelectionProxy*>(const_cast<void*>(second));
  kxUid sourceA = kxSelectionProxy_getSourceUid(a);
  kxUid sourceB = kxSelectionProxy_getSourceUid(b);
  // Example: sources 5 and 5 with targets 2 and 9 tie on source, so the targets decide and the
  // answer is -1.
  if (sourceA != sourceB) return kxSet_compareValues(sourceA, sourceB);
  return kxSet_compareValues(kxSelectionProxy_getTargetUid(a), kxSelectionProxy_getTargetUid(b));
}
