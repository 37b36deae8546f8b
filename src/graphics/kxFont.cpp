#include "kxFont.h"

#include "kxScreen.h"
#include "kxString.h"

KX_DEFINE_CLASS(kxFont)

void kxClassDef<kxFont>::ownTable(kxClassRecord* R) {
  KX_OVERRIDE_METHOD(R, create);
  KX_OVERRIDE_METHOD(R, destroy);
  KX_ABSTRACT_METHOD(R, calcTextWidth);
  KX_OVERRIDE_METHOD(R, getHeight);
  KX_ABSTRACT_METHOD(R, drawText);
  KX_ABSTRACT_METHOD(R, drawGlyph);
  KX_ABSTRACT_METHOD(R, getGlyphWidth);
  KX_OVERRIDE_METHOD(R, getFace);
  KX_OVERRIDE_METHOD(R, getSize);
  KX_OVERRIDE_METHOD(R, getType);
  KX_ABSTRACT_METHOD(R, getGlyphData);
  KX_ABSTRACT_METHOD(R, getGlyphDataByIndex);
  KX_ABSTRACT_METHOD(R, getNumGlyphs);
}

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
