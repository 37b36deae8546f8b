#include "kxGlyphData.h"

#include "kxImage.h"

KX_DEFINE_CLASS(kxGlyphData)

bool kxGlyphData::create(kxGlyphData* self) {
  if (!kxSuper<kxGlyphData>()->create(self)) return false;
  self->xOffset = 0;
  self->yOffset = 0;
  self->advance = 0;
  self->image = nullptr;
  return true;
}

void kxGlyphData::destroy(kxGlyphData* self) {
  kxOOP_release(self->image);
  self->image = nullptr;
  kxSuper<kxGlyphData>()->destroy(self);
}
