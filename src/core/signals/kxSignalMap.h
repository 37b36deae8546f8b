// kxSignalMap: an object's signals by name, in text order.
#pragma once

#include "kxMap.h"
#include "kxSignal.h"

KX_SETUP_CLASS(kxSignalMap, kxMap)

// Two strings or two signals: 0 when isEqual, 1 when isMajor, else -1.
int kxSignalMap_compare_func(const void* a, const void* b);
