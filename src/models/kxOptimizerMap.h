// kxOptimizerMap: the uid-to-node cache of a model's search optimizer: a 4-byte uid (ordered as a
// signed 32-bit integer) to a node pointer that it does not reference; a key pushed again keeps
// the entry that is there.
#pragma once

#include "kxMap.h"

KX_TYPED_MAP(kxOptimizerMap, kxMap)
