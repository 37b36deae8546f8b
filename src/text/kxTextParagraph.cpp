/*
 * Owns the paragraph's style and an array of snippets that destroy releases; clone copies the
 * style and fills the copy's fresh array with clones made through each snippet's own class. Every
 * read of the snippets goes through countSnippets and snippetAt, which treat a missing array as
 * empty.
 */
#include "kxTextParagraph.h"

#include "kxBaseTextElement.h"
#include "kxTextSnippet.h"

KX_DEFINE_CLASS(kxTextParagraph)

namespace {

void releaseSnippets(kxTextParagraph* self) {
  for (kxInt32 i = 0, n = kxTextParagraph_countSnippets(self); i < n; ++i) {
    kxOOP_release(kxTextParagraph_snippetAt(self, i));
  }
  kxArray_empty(self->snippets);
}

}  // namespace

bool kxTextParagraph::create(kxTextParagraph* self) {
  bool made = kxFields_create(self);
  // Both steps run and both results count, so a failed style setup still reports false once the
  // fields exist.
  return kxTextStyle_init(&self->style) && made;
}

// A clone gets its own style copies and clones of the snippets, never the source's.
kxBaseClass* kxTextParagraph::clone(kxTextParagraph* self, kxBaseClass* destination) {
  kxBaseClass* result = kxFields_clone(self, destination);
  if (!result) return nullptr;
  auto* copy = static_cast<kxTextParagraph*>(result);
  if (!kxTextStyle_copy(&copy->style, &self->style) || !copy->snippets) return nullptr;
  for (kxInt32 i = 0, n = kxTextParagraph_countSnippets(self); i < n; ++i) {
    kxTextSnippet* source = kxTextParagraph_snippetAt(self, i);
    // Memory comes from the snippet's own class, so a subclass keeps its type; a failed clone is
    // released and skipped, leaving the copy with fewer snippets.
    kxBaseClass* memory = source->classRecord->classFunctions->newop();
    if (kxBaseClass* snippet = memory ? kxBaseClass_clone(source, memory) : nullptr) {
      kxArray_pushBack(copy->snippets, snippet);
    } else {
      kxOOP_release(memory);
    }
  }
  return result;
}

void kxTextParagraph::destroy(kxTextParagraph* self) {
  kxTextStyle_free(&self->style);
  // A null array holds nothing to release.
  if (self->snippets) releaseSnippets(self);
  kxFields_destroy(self);
}

kxInt32 kxTextParagraph_countSnippets(kxTextParagraph* paragraph) {
  return paragraph->snippets ? kxContainer_getSize(paragraph->snippets) : 0;
}

kxTextSnippet* kxTextParagraph_snippetAt(kxTextParagraph* paragraph, kxInt32 index) {
  return paragraph->snippets ? static_cast<kxTextSnippet*>(kxArray_getAt(paragraph->snippets, index)) : nullptr;
}

KX_DEFINE_TEXT_STYLE_METHODS(kxTextParagraph)

void kxTextParagraph::setParentFrame(kxTextParagraph* self, kxTextFrame* frame) { self->parentFrame = frame; }
kxTextFrame* kxTextParagraph::getParentFrame(kxTextParagraph* self) { return self->parentFrame; }

void kxTextParagraph::addTextSnippet(kxTextParagraph* self, kxTextSnippet* snippet) {
  if (snippet && self->snippets) kxArray_pushBack(self->snippets, snippet);
}
