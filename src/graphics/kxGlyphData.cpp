#include "kxGlyphData.h"

#include "kxImage.h"

KX_DEFINE_CLASS(kxGlyphData)

void kxClassDef<kxGlyphData>::ownTable(kxClassRecord* R) {
  KX_OVERRIDE_METHOD(R, create);
  KX_OVERRIDE_METHOD(R, destroy);
}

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
