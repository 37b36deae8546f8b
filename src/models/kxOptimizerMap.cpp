/*
 * Defines the optimizer map: uid-sized plain keys, compared as uids, and raw node pointers as
 * values.
 */
#include "kxOptimizerMap.h"

#include "kxTypedMaps.h"

// The key width is sizeof(kxUid), so keys are copied as raw uid bytes.
KX_DEFINE_TYPED_MAP(kxOptimizerMap, kxMap_plain(static_cast<kxInt32>(sizeof(kxUid))), kxMap_pointers(),
                    &kxUidPtrMap_key_compare_func, &kxUidPtrMap_value_compare_func_ptr)
