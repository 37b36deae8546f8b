/*
 * Declares the kxRectArray class: kxRect records, ordered by comparing their raw bytes.
 */
#include "kxRectArray.h"

#include "kxByteCompare.h"

KX_DEFINE_TYPED_ARRAY(kxRectArray, nullptr, sizeof(kxRect), false, &kxByteCompare<sizeof(kxRect)>)
