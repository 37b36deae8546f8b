#include "kxTextSnippet.h"

#include "kxBaseTextElement.h"

KX_DEFINE_CLASS(kxTextSnippet)

bool kxTextSnippet::create(kxTextSnippet* self) {
  return kxSuper<kxTextSnippet>()->create(self) && kxTextStyle_init(&self->style);
}

// The byte copy shares the source's colours and string; the copy gets its own.
kxBaseClass* kxTextSnippet::clone(kxTextSnippet* self, kxBaseClass* destination) {
  kxBaseClass* result = kxSuper<kxTextSnippet>()->clone(self, destination);
  if (!result) return nullptr;
  auto* copy = static_cast<kxTextSnippet*>(result);
  return kxTextStyle_copy(&copy->style, &self->style) ? result : nullptr;
}

void kxTextSnippet::destroy(kxTextSnippet* self) {
  kxTextStyle_free(&self->style);
  kxSuper<kxTextSnippet>()->destroy(self);
}

void kxTextSnippet::setFont(kxTextSnippet* self, kxFont* font) { self->style.font = font; }
kxFont* kxTextSnippet::getFont(kxTextSnippet* self) { return self->style.font; }
void kxTextSnippet::setBgColor(kxTextSnippet* self, const kxByteColor* color) {
  kxBaseTextElement_copyColor(&self->style.bgColor, color);
}
kxByteColor* kxTextSnippet::getBgColor(kxTextSnippet* self) { return self->style.bgColor; }
void kxTextSnippet::setFgColor(kxTextSnippet* self, const kxByteColor* color) {
  kxBaseTextElement_copyColor(&self->style.fgColor, color);
}
kxByteColor* kxTextSnippet::getFgColor(kxTextSnippet* self) { return self->style.fgColor; }
void kxTextSnippet::setText(kxTextSnippet* self, kxString* text) { kxTextStyle_setText(&self->style, text); }
kxString* kxTextSnippet::getText(kxTextSnippet* self) { return self->style.text; }
