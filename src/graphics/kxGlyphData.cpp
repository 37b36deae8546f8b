/*
 * Glyph creation: fields set up, then offsets and advance zeroed.
 */
#include "kxGlyphData.h"

#include "kxImage.h"

KX_DEFINE_CLASS(kxGlyphData)

bool kxGlyphData::create(kxGlyphData* self) {
  if (!kxFields_create(self)) return false;
  self->xOffset = 0;
  self->yOffset = 0;
  self->advance = 0;
  return true;
}
