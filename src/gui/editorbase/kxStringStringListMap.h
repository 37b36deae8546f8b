// kxStringStringListMap: a map from a string to a string array, both held as the map's own
// copies; keys in text order.
#pragma once

#include "kxMap.h"

KX_TYPED_MAP(kxStringStringListMap, kxMap)
