// kxGlyphData: one rendered glyph, its placement in device pixels and its coverage image. The
// font that makes it fills the fields directly; the glyph owns its image.
#pragma once

#include "kxBaseClass.h"

struct kxImage;

struct kxGlyphData : kxBaseClass {
  // Offset of the image from the pen position, and from the top of the line.
  kxInt32 xOffset;
  kxInt32 yOffset;
  // Pen advance after the glyph.
  kxInt32 advance;
  kxImage* image;

  static bool create(kxGlyphData* self);
  static void destroy(kxGlyphData* self);
};

KX_CLASS_INHERIT(kxGlyphData, kxBaseClass)
