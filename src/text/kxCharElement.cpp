/*
 * Implements the character element. kxCharElement_make builds one with its size measured through
 * kxGlyphMeasure. paint and kxCharElement_paintAs draw it by filling the background and then
 * tinting the glyph. Each element keeps its colours in its own bgStore and fgStore fields, and
 * keepColor points bgColor or fgColor at them or sets it to null. So make, clone and the setters
 * copy a colour in rather than keep the caller's pointer. getWidth and getHeight measure again on
 * every call, from the memo when one is open.
 */
#include "kxCharElement.h"

#include "kxByteColor.h"
#include "kxFont.h"
#include "kxGlyphMeasure.h"
#include "kxPainter.h"

KX_DEFINE_CLASS(kxCharElement)

namespace {

// Copies color into store and points slot at it; a null color only nulls slot, and store keeps its
// old bytes unused.
void keepColor(kxByteColor** slot, kxByteColor* store, const kxByteColor* color) {
  if (color) *store = *color;
  *slot = color ? store : nullptr;
}

}  // namespace

kxInt32 kxCharElement_measure(kxFont* font, kxInt32 code) { return kxGlyphMeasure(font).width(code); }

void kxCharElement_beginMetricsMemo() { kxGlyphMeasure_beginMemo(); }
void kxCharElement_endMetricsMemo() { kxGlyphMeasure_endMemo(); }

kxCharElement* kxCharElement_make(kxFont* font, const kxByteColor* bg, const kxByteColor* fg, kxInt32 code) {
  kxCharElement* e = kxCharElement_ctor(nullptr, true);
  if (!e) return nullptr;
  kxGlyphMeasure measure(font);
  e->font = font;
  e->code = code;
  keepColor(&e->bgColor, &e->bgStore, bg);
  keepColor(&e->fgColor, &e->fgStore, fg);
  // Uses the same rule as getWidth, so a tab (code 9) is four space advances wide, and both width
  // and height are 0 without a font.
  e->rect.w = measure.width(code);
  e->rect.h = measure.height();
  return e;
}

void kxCharElement_paintAs(kxPainter* painter, kxFont* font, kxInt32 code, const kxByteColor* bg, const kxByteColor* fg,
                           const kxByteColor* fgDefault, const kxByteColor* bgDefault, const kxRect& box) {
  // Without a font nothing at all is drawn, not even the background.
  if (!font) return;
  // The image operation is saved first, so the Tint set for the glyph does not stay on the painter
  // for later drawing.
  kxInt32 savedOp = kxPainter_getImageOp(painter);
  const kxByteColor* background = bg ? bg : bgDefault;
  if (background) {
    kxPainter_setColor(painter, background);
    kxPainter_fillRect(painter, &box);
  }
  // Tint makes the glyph take the painter's colour. When neither fg nor fgDefault is given, the
  // colour last set on the painter stays.
  kxPainter_setImageOp(painter, kxImageOp_Tint);
  const kxByteColor* foreground = fg ? fg : fgDefault;
  if (foreground) kxPainter_setColor(painter, foreground);
  kxFont_drawGlyph(font, painter, code, box.x, box.y);
  kxPainter_setImageOp(painter, savedOp);
}

bool kxCharElement::create(kxCharElement* self) {
  // The fields are reset only after the base create succeeds; a false return leaves them unset.
  if (!kxSuper<kxCharElement>()->create(self)) return false;
  self->code = 0;
  self->bgColor = self->fgColor = nullptr;
  self->font = nullptr;
  return true;
}

kxBaseClass* kxCharElement::clone(kxCharElement* self, kxBaseClass* destination) {
  kxBaseClass* result = kxSuper<kxCharElement>()->clone(self, destination);
  if (!result) return nullptr;
  auto* copy = static_cast<kxCharElement*>(result);
  // The copy's colour pointers are aimed at its own stores, so the copy never refers to self's
  // storage.
  keepColor(&copy->bgColor, &copy->bgStore, self->bgColor);
  keepColor(&copy->fgColor, &copy->fgStore, self->fgColor);
  return result;
}

void kxCharElement::destroy(kxCharElement* self) {
  // Only the pointers are cleared: the colours are fields of the element and need no freeing.
  self->bgColor = self->fgColor = nullptr;
  kxSuper<kxCharElement>()->destroy(self);
}

void kxCharElement::paint(kxCharElement* self, kxPainter* painter, const kxByteColor* fg, const kxByteColor* bg,
                          kxInt32 x, kxInt32 y) {
  // The caller's fg and bg go in as the defaults, used only where the element has no colour of its
  // own; note that paintAs takes fgDefault before bgDefault.
  kxCharElement_paintAs(painter, self->font, self->code, self->bgColor, self->fgColor, fg, bg,
                        kxRect{x, y, self->rect.w, self->rect.h});
}

// Measured anew on each call rather than read from rect, so a changed font or code shows at once.
kxInt32 kxCharElement::getWidth(kxCharElement* self) { return kxCharElement_measure(self->font, self->code); }
kxInt32 kxCharElement::getHeight(kxCharElement* self) { return kxGlyphMeasure(self->font).height(); }
bool kxCharElement::isEof(kxCharElement* self) { return self->code == 0; }
// A line break is code 10 (line feed); 13 is not treated as one.
bool kxCharElement::isCarriage(kxCharElement* self) { return self->code == 10; }
bool kxCharElement::isSpace(kxCharElement* self) { return self->code == 32; }
void kxCharElement::setBgColor(kxCharElement* self, const kxByteColor* c) {
  keepColor(&self->bgColor, &self->bgStore, c);
}
kxByteColor* kxCharElement::getBgColor(kxCharElement* self) { return self->bgColor; }
void kxCharElement::setFgColor(kxCharElement* self, const kxByteColor* c) {
  keepColor(&self->fgColor, &self->fgStore, c);
}
kxByteColor* kxCharElement::getFgColor(kxCharElement* self) { return self->fgColor; }
void kxCharElement::setFont(kxCharElement* self, kxFont* font) { self->font = font; }
kxFont* kxCharElement::getFont(kxCharElement* self) { return self->font; }
void kxCharElement::setChar(kxCharElement* self, kxInt32 code) { self->code = code; }
kxInt32 kxCharElement::getChar(kxCharElement* self) { return self->code; }
