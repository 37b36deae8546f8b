// kxCharElement: one byte of a document's text (code 0 is the end element, 10 a line break, 9 a
// tab four spaces wide), measured and drawn with its font in its own or the document's colours.
#pragma once

#include "kxBaseTextElement.h"
#include "kxByteColor.h"

#define kxCharElement_METHODS(X, C)      \
  X(C, OVERRIDE, create)                 \
  X(C, OVERRIDE, clone)                  \
  X(C, OVERRIDE, destroy)                \
  X(C, OVERRIDE, paint)                  \
  X(C, OVERRIDE, getWidth)               \
  X(C, OVERRIDE, getHeight)              \
  X(C, OVERRIDE, isEof)                  \
  X(C, OVERRIDE, isCarriage)             \
  X(C, OVERRIDE, isSpace)                \
  X(C, OVERRIDE, setBgColor)             \
  X(C, OVERRIDE, getBgColor)             \
  X(C, OVERRIDE, setFgColor)             \
  X(C, OVERRIDE, getFgColor)             \
  X(C, OVERRIDE, setFont)                \
  X(C, OVERRIDE, getFont)                \
  X(C, NEW, void, setChar, kxInt32 code) \
  X(C, NEW, kxInt32, getChar)

struct kxCharElement : kxBaseTextElement {
  KX_MEMBERS(kxCharElement, kxBaseTextElement)
  kxInt32 code;
  // The element's own colours: null, or the address of the matching store below, so that an
  // element makes one allocation, not three.
  kxByteColor* bgColor;
  kxByteColor* fgColor;
  kxFont* font;
  kxByteColor bgStore;
  kxByteColor fgStore;
};
KX_CLASS(kxCharElement)

// The advance of code in font: 0 without a font, four spaces for a tab.
kxInt32 kxCharElement_measure(kxFont* font, kxInt32 code);
// Between begin and end (nested pairs count as one), measuring remembers each font's height and
// byte advances on this thread, so that a parse or a layout asks the font once per glyph. The
// fonts must stay loaded and unchanged meanwhile, as they do for the length of a parse or layout.
void kxCharElement_beginMetricsMemo();
void kxCharElement_endMetricsMemo();
// A new element with the font, colours (copied) and code, its size measured; owned by the caller.
// Null when memory runs out.
kxCharElement* kxCharElement_make(kxFont* font, const kxByteColor* bg, const kxByteColor* fg, kxInt32 code);
// Paints what a character element with these fields paints at (x, y): nothing without a font,
// else the background (its own, else bgDefault) over w x h, then the glyph in the foreground (its
// own, else fgDefault), the painter's image operation as it was.
void kxCharElement_paintAs(kxPainter* painter, kxFont* font, kxInt32 code, const kxByteColor* bg, const kxByteColor* fg,
                           const kxByteColor* fgDefault, const kxByteColor* bgDefault, const kxRect& box);
