/*
 * Declares the kxPainterVertexArray class: 40-byte kxPainterVertex records, ordered by comparing
 * their raw bytes.
 */
#include "kxPainterVertexArray.h"

#include "kxByteCompare.h"

KX_DEFINE_TYPED_ARRAY(kxPainterVertexArray, nullptr, sizeof(kxPainterVertex), false,
                      &kxByteCompare<sizeof(kxPainterVertex)>)
