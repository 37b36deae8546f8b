// kxPropertyViewCallBacks: class name -> the names of the editor callback classes registered for
// it, in registration order; keys and values are the map's own kxString copies.
#pragma once

#include "kxMultiMap.h"

KX_TYPED_MAP(kxPropertyViewCallBacks, kxMultiMap)
