// kxPainterVertexArray: painter vertices (kxPainterVertex, 40 bytes) stored inline and compared
// byte by byte. Serialized only through kxArray's block.
#pragma once

#include "kxArray.h"

// One vertex of a recorded painter element: position and texture coordinates.
struct kxPainterVertex {
  double x;
  double y;
  double z;
  double s;
  double t;
};
static_assert(sizeof(kxPainterVertex) == 40);

KX_TYPED_ARRAY(kxPainterVertexArray)
