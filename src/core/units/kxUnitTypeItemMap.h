// kxUnitTypeItemMap: unit type name (a kxString) to unit type (a kxUnitTypeItem), both held as the
// map's own clones; keys ordered by text.
#pragma once

#include "kxUnitTypeItem.h"

KX_TYPED_MAP(kxUnitTypeItemMap, kxMap)
