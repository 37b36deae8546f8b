// kxPainterAtlas: the one texture that the painter's shapes and small coverage-only glyph images
// share, so that text and the shapes around it draw with one texture and one texturing state. A
// block of white texels in its corner is what shapes are drawn through; glyph images are packed on
// shelves beside it the first time they are drawn, each with a zero texel on every side, and stay
// there. A full atlas takes no more images: they are drawn from textures of their own. There is
// one atlas for the process, as for the one GL context its windows share; it needs that context
// current.
#pragma once

#include "kxGeometry.h"

struct kxImageData;

// The atlas's width and height in texels.
inline constexpr kxInt32 kxPainterAtlas_Side = 1024;
// The largest width and height of an image the atlas takes.
inline constexpr kxInt32 kxPainterAtlas_MaxImageSide = 64;

// The atlas's texture name, made on first use; 0 when it cannot be made.
kxInt32 kxPainterAtlas_texture();
// A texture coordinate (both s and t) inside the white block.
float kxPainterAtlas_whiteCoordinate();
// Copies the pixels of a packed depth-1 record of at most kxPainterAtlas_MaxImageSide a side
// into the atlas, which stays bound, and answers their corner as x + y * 65536; -1 when the
// atlas cannot be made, is full or the record is not such an image.
kxInt32 kxPainterAtlas_place(const kxImageData* record);
