// kxFloatColorArray: per-vertex colours, kxFloatColor records stored inline and compared byte by
// byte (an order for sort and search only).
#pragma once

#include "kxArray.h"
#include "kxFloatColor.h"

KX_TYPED_ARRAY(kxFloatColorArray)
