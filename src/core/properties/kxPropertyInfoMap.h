// kxPropertyInfoMap: property information by key (a kxString), both cloned in. The class-level
// table is keyed by "<class>::<property>", an object's own table by the property name.
#pragma once

#include "kxMap.h"
#include "kxPropertyInfo.h"

KX_TYPED_MAP(kxPropertyInfoMap, kxMap)

// Two keys (or two infos, which the map never compares): 0 when isEqual, 1 when isMajor, else -1;
// null first.
int kxPropertyInfoMap_compare_func(const void* a, const void* b);
