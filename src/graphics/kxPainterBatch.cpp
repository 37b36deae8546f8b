/*
 * Gathers painter vertices into one growable block and draws them with a single glDrawArrays call.
 * kxPainterBatch_accepts decides whether new primitives may join the open batch, and
 * kxPainterBatch_add reserves their room. kxPainterBatch_draw applies the key's texturing, points
 * the client arrays at the interleaved vertices, draws them and empties the batch while keeping
 * the block for reuse. kxPainterBatch_release frees the block.
 */
#include "kxPainterBatch.h"

#include <GL/gl.h>

#include <algorithm>
#include <limits>

namespace {

// Only these primitives stay apart when drawn from one array; fans and loops would join up.
bool separable(kxInt32 mode) {
  // Each of these modes takes a fixed number of vertices per primitive, so arrays joined end to
  // end still draw as separate shapes.
  return mode == GL_QUADS || mode == GL_TRIANGLES || mode == GL_LINES || mode == GL_POINTS;
}

void useTexture(const kxPainterBatchKey& k) {
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(k.texture));
  // A filter of -1 leaves the texture's own filter parameters untouched.
  if (k.filter != -1) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, k.filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, k.filter);
  }
  glEnable(GL_TEXTURE_2D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, k.env);
  // The environment colour only takes effect in GL_BLEND mode, so it is set only then.
  if (k.env == GL_BLEND) {
    const kxByteColor& c = k.envColor;
    const float env[4] = {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, env);
  }
}

}  // namespace

bool kxPainterBatch_accepts(const kxPainterBatch* batch, const kxPainterBatchKey* key) {
  const kxPainterBatchKey& k = batch->key;
  if (k.mode != key->mode || !separable(k.mode) || k.texture != key->texture || k.env != key->env) return false;
  if (k.env == GL_BLEND && !kxByteColor_isEqual(&k.envColor, &key->envColor)) return false;
  // A filter of -1 on either side agrees with any filter.
  return k.filter == -1 || key->filter == -1 || k.filter == key->filter;
}

kxPainterBatchVertex* kxPainterBatch_add(kxPainterBatch* batch, kxInt32 n) {
  // Rejects a negative n and keeps count + n below half the kxInt32 range; on failure nothing is
  // counted.
  if (n < 0 || batch->count > std::numeric_limits<kxInt32>::max() / 2 - n) return nullptr;
  kxInt32 needed = batch->count + n;
  if (needed > batch->capacity) {
    // Grows to at least double the capacity or 256: with capacity 256 and count 200, adding 100
    // needs 300 and the block grows to 512.
    kxInt32 capacity = std::max(needed, std::max(batch->capacity * 2, 256));
    kxInt64 bytes = kxInt64{capacity} * static_cast<kxInt64>(sizeof(kxPainterBatchVertex));
    // The byte size must fit kxm_realloc's kxInt32 size; on failure the batch's fields are left
    // unchanged.
    if (bytes > std::numeric_limits<kxInt32>::max()) return nullptr;
    void* grown = kxm_realloc(batch->vertices, static_cast<kxInt32>(bytes));
    if (!grown) return nullptr;
    batch->vertices = static_cast<kxPainterBatchVertex*>(grown);
    batch->capacity = capacity;
  }
  kxPainterBatchVertex* room = batch->vertices + batch->count;
  batch->count = needed;
  return room;
}

void kxPainterBatch_draw(kxPainterBatch* batch) {
  // An empty batch changes no GL state.
  if (batch->count == 0) return;
  const kxPainterBatchKey& k = batch->key;
  if (k.texture == 0) {
    glDisable(GL_TEXTURE_2D);
  } else {
    useTexture(k);
  }
  const kxPainterBatchVertex* v = batch->vertices;
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  // The stride is one whole vertex, so the position, texture coordinate and colour arrays
  // interleave within the same block.
  glVertexPointer(2, GL_FLOAT, sizeof *v, &v->x);
  glTexCoordPointer(2, GL_FLOAT, sizeof *v, &v->s);
  glColorPointer(4, GL_UNSIGNED_BYTE, sizeof *v, &v->color);
  glDrawArrays(static_cast<GLenum>(k.mode), 0, batch->count);
  // The client arrays are turned off again so that later draws do not read this block.
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  // Only the count is reset; the block and its capacity stay for the next frame.
  batch->count = 0;
}

void kxPainterBatch_release(kxPainterBatch* batch) {
  kxm_free(batch->vertices);
  batch->vertices = nullptr;
  batch->count = batch->capacity = 0;
}
