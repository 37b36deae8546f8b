/*
 * Adds a kxTextStyle to the base class: create sets the style up after the base, clone gives the
 * copy its own colours and string after the base copy, and destroy frees the style before the base
 * is torn down.
 */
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

KX_DEFINE_TEXT_STYLE_METHODS(kxTextSnippet)
