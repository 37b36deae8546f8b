#include "kxFloatColorArray.h"

#include "kxByteCompare.h"

// Defines the array with inline records, no element constructor and memcmp order.
KX_DEFINE_TYPED_ARRAY(kxFloatColorArray, nullptr, sizeof(kxFloatColor), false, &kxByteCompare<sizeof(kxFloatColor)>)
