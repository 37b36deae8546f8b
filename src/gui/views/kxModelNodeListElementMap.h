// kxModelNodeListElementMap: a list view's index from model nodes to the list elements showing
// them; both are stored pointers ordered by address, neither is owned.
#pragma once

#include "kxMap.h"

KX_TYPED_MAP(kxModelNodeListElementMap, kxMap)
