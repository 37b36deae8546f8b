// kxModelsInstanceMap: the process-wide registry of models managers: an instance name (a kxString
// held by value) to an embedded kxReference, so the registry keeps each manager alive.
#pragma once

#include "kxMap.h"

KX_TYPED_MAP(kxModelsInstanceMap, kxMap)
