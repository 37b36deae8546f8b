// kxTextStyle: the run formatting that snippets and paragraphs share: a font (not owned), private
// copies of a background and a foreground colour, and an owned text string.
#pragma once

#include "kxTypes.h"

struct kxByteColor;
struct kxFont;
struct kxString;

struct kxTextStyle {
  kxFont* font;
  kxByteColor* bgColor;
  kxByteColor* fgColor;
  // Made when first asked for: most styles (the markup's open tags) never hold text.
  kxString* text;
};

// No font, no colours and an empty text; always true.
bool kxTextStyle_init(kxTextStyle* style);
// Copies source's colours and text into fresh ones of style (the font is shared); false when the
// string cannot be made, style then holding no text.
bool kxTextStyle_copy(kxTextStyle* style, const kxTextStyle* source);
// Releases the text and frees both colour copies.
void kxTextStyle_free(kxTextStyle* style);
// The style's own string, made when first asked for; null when it cannot be made.
kxString* kxTextStyle_text(kxTextStyle* style);
// Copies text's content into the style's own string; null leaves it unchanged.
void kxTextStyle_setText(kxTextStyle* style, kxString* text);

// The operations of a class with a kxTextStyle field named style, in their slot order.
#define kxTextStyle_METHODS(X, C)                                                     \
  X(C, NEW, void, setFont, kxFont* font)                                              \
  /* The font, not owned; null when none. */                                          \
  X(C, NEW, kxFont*, getFont)                                                         \
  /* Keeps a private copy of the colour; null clears it. */                           \
  X(C, NEW, void, setBgColor, const kxByteColor* color)                               \
  /* The object's own copy; null when none. */                                        \
  X(C, NEW, kxByteColor*, getBgColor)                                                 \
  X(C, NEW, void, setFgColor, const kxByteColor* color)                               \
  X(C, NEW, kxByteColor*, getFgColor)                                                 \
  /* Copies the text's content into the object's own string; null changes nothing. */ \
  X(C, NEW, void, setText, kxString* text)                                            \
  /* The object's own string; the caller must not release it. */                      \
  X(C, NEW, kxString*, getText)

// Defines the operations kxTextStyle_METHODS declares for class C.
#define KX_DEFINE_TEXT_STYLE_METHODS(C)                                                                               \
  void C::setFont(C* self, kxFont* font) { self->style.font = font; }                                                 \
  kxFont* C::getFont(C* self) { return self->style.font; }                                                            \
  void C::setBgColor(C* self, const kxByteColor* color) { kxBaseTextElement_copyColor(&self->style.bgColor, color); } \
  kxByteColor* C::getBgColor(C* self) { return self->style.bgColor; }                                                 \
  void C::setFgColor(C* self, const kxByteColor* color) { kxBaseTextElement_copyColor(&self->style.fgColor, color); } \
  kxByteColor* C::getFgColor(C* self) { return self->style.fgColor; }                                                 \
  void C::setText(C* self, kxString* text) { kxTextStyle_setText(&self->style, text); }                               \
  kxString* C::getText(C* self) { return kxTextStyle_text(&self->style); }
