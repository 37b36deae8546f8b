// kxModelNodePair: the uid-to-node map a model builds while it is read: a 4-byte uid (ordered as
// a signed 32-bit integer) to a node pointer that it does not reference; a key pushed again keeps
// the entry that is there. Registered the first time one is made.
#pragma once

#include "kxMap.h"

KX_TYPED_MAP(kxModelNodePair, kxMap)
