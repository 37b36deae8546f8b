/*
 * Implements kxFont's concrete members: creation zeroes the metrics and picks the normal style,
 * and the accessors return the stored values, with the height turned into logical pixels.
 */
#include "kxFont.h"

#include "kxScreen.h"
#include "kxString.h"

KX_DEFINE_CLASS(kxFont)

bool kxFont::create(kxFont* self) {
  if (!kxFields_create(self)) return false;
  self->height = 0;
  self->size = 0;
  self->type = kxFontStyle_Normal;
  self->keepGlyphColors = 0;
  return true;
}

void kxFont::destroy(kxFont* self) {
  kxSuper<kxFont>()->destroy(self);
  kxFields_release(self);
}

kxInt32 kxFont::getHeight(kxFont* self) {
  // The scale is at least 1, so the integer part never divides by zero.
  auto scale = static_cast<kxInt32>(kxScreen_getPixelScale());
  // Worked example: height 40 at a pixel scale of 2.5 truncates the scale to 2 and returns 20.
  return self->height / scale;
}

kxString* kxFont::getFace(kxFont* self) { return self->face; }

kxInt32 kxFont::getSize(kxFont* self) { return self->size; }

kxUInt8 kxFont::getType(kxFont* self) { return self->type; }
