/*
 * Declares the kxPointArray class: kxPoint records, ordered by comparing their raw bytes.
 */
#include "kxPointArray.h"

#include "kxByteCompare.h"

KX_DEFINE_TYPED_ARRAY(kxPointArray, nullptr, sizeof(kxPoint), false, &kxByteCompare<sizeof(kxPoint)>)
