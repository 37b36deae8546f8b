// kxModelNodePair: a uid-to-node map: a 4-byte uid (ordered as a signed 32-bit integer) to a node
// pointer that it does not reference; a key pushed again keeps the entry that is there. Registered
// the first time one is made. A model read links its nodes through a hash map of the same rule
// instead, an item of this map per node costing more than the rest of the linking.
#pragma once

#include "kxMap.h"

KX_TYPED_MAP(kxModelNodePair, kxMap)
