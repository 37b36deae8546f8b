// kxRectArray: kxRect records (rectangles) stored inline and compared byte by byte (an order for sort and
// search; equality is field equality). Serialized only through kxArray's block.
#pragma once

#include "kxArray.h"
#include "kxGeometry.h"

KX_TYPED_ARRAY(kxRectArray)
