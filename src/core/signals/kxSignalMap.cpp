/*
 * Signal maps key on strings and hold signals, both compared by the shared object comparison.
 */
#include "kxSignalMap.h"

KX_DEFINE_SETUP_CLASS(kxSignalMap, kxMap_describe(self, kxMap_objects<kxString>(), kxMap_objects<kxSignal>(),
                                                  &kxSignalMap_compare_func, &kxSignalMap_compare_func))

int kxSignalMap_compare_func(const void* a, const void* b) { return kxElement_compareObjects(a, b); }
