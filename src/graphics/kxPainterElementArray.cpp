/*
 * Defines kxPainterElementArray's functions, with elements stored inline and compared byte by
 * byte.
 */
#include "kxPainterElementArray.h"

#include "kxByteCompare.h"

KX_DEFINE_TYPED_ARRAY(kxPainterElementArray, nullptr, sizeof(kxPainterElement), false,
                      &kxByteCompare<sizeof(kxPainterElement)>)
