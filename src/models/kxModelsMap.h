// kxModelsMap: a models manager's models by id: a kxString key held by value (byte order of the
// ids) to a raw model pointer that the map neither references nor releases.
#pragma once

#include "kxMap.h"

KX_TYPED_MAP(kxModelsMap, kxMap)
