// kxIndexArray: unsigned 32-bit vertex indices, compared as unsigned values (1 when the first is
// greater, -1 when smaller, 0 when equal). Serialized only through kxArray's block.
#pragma once

#include "kxTypedArrays.h"

KX_PLAIN_ARRAY(kxIndexArray, kxUInt32)
