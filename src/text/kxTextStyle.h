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
  kxString* text;
};

// No font, no colours and a new empty text; false when the string cannot be made.
bool kxTextStyle_init(kxTextStyle* style);
// Copies source's colours and text into fresh ones of style (the font is shared); false when the
// string cannot be made, style then holding no text.
bool kxTextStyle_copy(kxTextStyle* style, const kxTextStyle* source);
// Releases the text and frees both colour copies.
void kxTextStyle_free(kxTextStyle* style);
// Copies text's content into the style's own string; null leaves it unchanged.
void kxTextStyle_setText(kxTextStyle* style, kxString* text);
