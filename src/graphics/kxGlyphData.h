// kxGlyphData: one rendered glyph, its placement in device pixels and its coverage image. The
// font that makes it fills the fields directly; the glyph owns its image.
#pragma once

#include "kxBaseClass.h"

struct kxImage;

#define kxGlyphData_METHODS(X, C) X(C, OVERRIDE, create)

#define kxGlyphData_FIELDS(X, C) X(C, LATER, kxImage, image)
struct kxGlyphData : kxBaseClass {
  KX_MEMBERS(kxGlyphData, kxBaseClass)
  KX_FIELDS(kxGlyphData)
  // Offset of the image from the pen position, and from the top of the line.
  kxInt32 xOffset;
  kxInt32 yOffset;
  // Pen advance after the glyph.
  kxInt32 advance;
};

KX_CLASS(kxGlyphData)
