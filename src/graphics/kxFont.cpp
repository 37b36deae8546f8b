#include "kxFont.h"

#include "kxScreen.h"
#include "kxString.h"

KX_DEFINE_CLASS(kxFont)

bool kxFont::create(kxFont* self) {
  if (!kxSuper<kxFont>()->create(self)) return false;
  self->height = 0;
  self->name = kxString_ctor(nullptr, true);
  self->face = kxString_ctor(nullptr, true);
  self->size = 0;
  self->type = kxFontStyle_Normal;
  self->keepGlyphColors = 0;
  return self->name && self->face;
}

void kxFont::destroy(kxFont* self) {
  kxSuper<kxFont>()->destroy(self);
  kxOOP_release(self->name);
  kxOOP_release(self->face);
  self->name = nullptr;
  self->face = nullptr;
}

kxInt32 kxFont::getHeight(kxFont* self) {
  // The scale is at least 1, so the integer part never divides by zero.
  auto scale = static_cast<kxInt32>(kxScreen_getPixelScale());
  return self->height / scale;
}

kxString* kxFont::getFace(kxFont* self) { return self->face; }

kxInt32 kxFont::getSize(kxFont* self) { return self->size; }

kxUInt8 kxFont::getType(kxFont* self) { return self->type; }
