// kxPainterElementArray: recorded painter elements (kxPainterElement, 56 bytes) stored inline and
// compared byte by byte. The painter empties each element's two arrays when it is destroyed.
// Serialized only through kxArray's block.
#pragma once

#include "kxByteColor.h"
#include "kxIndexArray.h"
#include "kxPainterVertexArray.h"

// One recorded draw: its vertices and indices first, then how they are drawn.
struct kxPainterElement {
  kxPainterVertexArray* vertices;
  kxIndexArray* indices;
  // GL primitive and texture name (-1 for none).
  kxInt32 mode;
  kxInt32 texture;
  kxByteColor color;
  kxInt32 imageOp;
  kxInt32 lineWidth;
  kxInt32 pointSize;
  double translateX;
  double translateY;
};
static_assert(sizeof(kxPainterElement) == 56);

KX_TYPED_ARRAY(kxPainterElementArray)
