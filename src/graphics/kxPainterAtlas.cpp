#include "kxPainterAtlas.h"

#include <GL/gl.h>

#include <algorithm>

#include "kxImageData.h"

namespace {

// The white block's side: sampled at its middle, any filter reads only white texels.
constexpr kxInt32 kWhiteSide = 4;

struct Shelves {
  kxInt32 texture = -1;
  // The free corner of the open shelf and the shelf's height, a zero row below it included.
  kxInt32 x = kWhiteSide;
  kxInt32 y = 0;
  kxInt32 height = kWhiteSide;
};
Shelves atlas;

// The texels are left as GL makes them: only the white block and the placed images with their zero
// frames are ever read, so the atlas costs no megabyte of zeros copied into it before the first
// frame.
kxInt32 makeAtlas() {
  GLuint name = 0;
  glGenTextures(1, &name);
  if (name == 0) return 0;
  glBindTexture(GL_TEXTURE_2D, name);
  // Nearest: shapes read one white texel, glyphs are drawn one texel to a pixel.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, kxPainterAtlas_Side, kxPainterAtlas_Side, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
               nullptr);
  kxUInt8 white[kWhiteSide * kWhiteSide];
  for (kxUInt8& texel : white) texel = 255;
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWhiteSide, kWhiteSide, GL_ALPHA, GL_UNSIGNED_BYTE, white);
  return static_cast<kxInt32>(name);
}

// Finds room for a w x h image with a zero texel on each side; false when the atlas is full.
bool reserve(kxInt32 w, kxInt32 h, kxInt32* x, kxInt32* y) {
  if (atlas.x + w + 2 > kxPainterAtlas_Side) {
    atlas.y += atlas.height;
    atlas.x = 0;
    atlas.height = 0;
  }
  if (atlas.y + h + 2 > kxPainterAtlas_Side) return false;
  *x = atlas.x + 1;
  *y = atlas.y + 1;
  atlas.x += w + 1;
  atlas.height = std::max(atlas.height, h + 1);
  return true;
}

}  // namespace

kxInt32 kxPainterAtlas_texture() {
  if (atlas.texture == -1) atlas.texture = makeAtlas();
  return atlas.texture;
}

float kxPainterAtlas_whiteCoordinate() { return static_cast<float>(kWhiteSide / 2) / kxPainterAtlas_Side; }

kxInt32 kxPainterAtlas_place(const kxImageData* d) {
  if (!d || !d->data || d->depth != kxImageDepth_Single || d->width <= 0 || d->height <= 0) return -1;
  if (d->width > kxPainterAtlas_MaxImageSide || d->height > kxPainterAtlas_MaxImageSide || d->stride != d->width) {
    return -1;
  }
  kxInt32 name = kxPainterAtlas_texture();
  kxInt32 x = 0, y = 0;
  if (name == 0 || !reserve(d->width, d->height, &x, &y)) return -1;
  // The image goes in with its frame of zero texels, which a filter reaching past its edge reads.
  constexpr kxInt32 kFramedSide = kxPainterAtlas_MaxImageSide + 2;
  kxUInt8 framed[kFramedSide * kFramedSide] = {};
  const kxInt32 w = d->width + 2, h = d->height + 2;
  for (kxInt32 row = 0; row < d->height; ++row) {
    std::copy_n(d->data + row * d->width, d->width, framed + (row + 1) * w + 1);
  }
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(name));
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x - 1, y - 1, w, h, GL_ALPHA, GL_UNSIGNED_BYTE, framed);
  return x + y * 65536;
}
