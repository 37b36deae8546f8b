/*
 * Shows a text document whose layout is redone only when needed: paint calls layOut, which lays
 * the document out again when the widget's font or size differs from what it last used, and
 * setText forces a redo by clearing laidOutFont. The document is made in create, word-wrapped on a
 * non-opaque widget, and released in destroy; the getters answer null for a null view.
 */
#include "kxPkgRichText.h"

#include "kxControls.h"
#include "kxPalette.h"
#include "kxString.h"
#include "kxTextDocument.h"

KX_DEFINE_CLASS(kxPkgRichText)

namespace {

// The layout follows the widget's font and width, which may change between frames.
void layOut(kxPkgRichText* self) {
  kxFont* font = kxWidget_getFont(self);
  const kxSize size{self->rect.w, self->rect.h};
  const kxSize viewport = kxTextDocument_getViewportSize(self->document);
  // Example: the same font with the width going from 400 to 300 differs in w, so the layout is
  // redone; a repaint with nothing changed returns here.
  if (font == self->laidOutFont && viewport.w == size.w && viewport.h == size.h) return;
  self->laidOutFont = font;
  if (const kxByteColor* fg = kxControls_color(self, kxPaletteRole_Foreground)) kxTextDocument_setFgColor(self->document, fg);
  kxTextDocument_setFont(self->document, font);
  kxTextDocument_setViewportSize(self->document, size);
  // The text is handed back as a new string with the same contents, so the document takes it again
  // under the new font and viewport.
  kxTextDocument_setText(self->document, kxString_newString(kxString_get(kxTextDocument_getText(self->document))));
}

}  // namespace

bool kxPkgRichText::create(kxPkgRichText* self) {
  if (!kxSuper<kxPkgRichText>()->create(self)) return false;
  self->laidOutFont = nullptr;
  self->document = kxTextDocument_ctor(nullptr, true);
  if (!self->document) return false;
  kxTextDocument_setWrapMode(self->document, kxTextWrap_Word);
  kxWidget_setOpaque(self, false);
  return true;
}

void kxPkgRichText::destroy(kxPkgRichText* self) {
  kxOOP_release(self->document);
  self->document = nullptr;
  kxSuper<kxPkgRichText>()->destroy(self);
}

void kxPkgRichText::paint(kxPkgRichText* self, kxPainter* painter) {
  layOut(self);
  kxTextDocument_paint(self->document, painter, nullptr);
}

void kxPkgRichText_setText(kxPkgRichText* view, kxString* text) {
  if (!view) return;
  view->laidOutFont = nullptr;
  kxTextDocument_setText(view->document, text);
}

kxString* kxPkgRichText_getText(kxPkgRichText* view) { return view ? kxTextDocument_getText(view->document) : nullptr; }

kxTextDocument* kxPkgRichText_document(kxPkgRichText* view) { return view ? view->document : nullptr; }
