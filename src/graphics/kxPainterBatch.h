// kxPainterBatch: the painter's vertices waiting to be drawn together by one draw call, with the
// texture, texturing and filter they share. The software renderer spends far more on each draw
// call than on the pixels of a widget's few rectangles and glyphs, so the painter gathers the
// primitives of many widgets into one draw while nothing between them needs another GL state.
// Rectangles (fills, glyphs, images) go as quads: four vertices each rather than the six of two
// triangles, a third less for the renderer's vertex stage, which splits each quad into two
// triangles again and lights the same pixels.
#pragma once

#include "kxByteColor.h"
#include "kxGeometry.h"
#include "kxm.h"

struct kxPainterBatchVertex {
  float x, y, s, t;
  kxByteColor color;
};

// What the vertices of a batch share: GL primitive mode, texture name (0: drawn untextured),
// texture environment mode and (for GL_BLEND) colour, and texture filter (-1: any, the texture
// keeps its own).
struct kxPainterBatchKey {
  kxInt32 mode;
  kxInt32 texture;
  kxInt32 env;
  kxByteColor envColor;
  kxInt32 filter;
};

struct kxPainterBatch {
  kxPainterBatchVertex* vertices;
  kxInt32 count;
  kxInt32 capacity;
  kxPainterBatchKey key;
  // The scissor rectangle (device pixels) the vertices are drawn with.
  kxRect scissor;
};

// True when primitives of the key can be added to the batch's: separate quads, triangles, lines
// or points of the same texturing, with filters that agree.
bool kxPainterBatch_accepts(const kxPainterBatch* batch, const kxPainterBatchKey* key);
// Room for n more vertices, counted in; null, nothing counted, when memory runs out.
kxPainterBatchVertex* kxPainterBatch_add(kxPainterBatch* batch, kxInt32 n);
// Draws the vertices with the key's texturing from client arrays, then empties the batch.
void kxPainterBatch_draw(kxPainterBatch* batch);
// Frees the vertex store.
void kxPainterBatch_release(kxPainterBatch* batch);
