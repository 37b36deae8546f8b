// kxFontText: what the fonts share of measuring and drawing single-byte text. Text is taken byte
// by byte, each byte as a signed value, so bytes from 0x80 on are negative codes. Fonts keep
// their metrics in device pixels and divide by the display's whole pixel scale.
#pragma once

#include "kxPainter.h"
#include "kxString.h"

// The display pixel scale cut to a whole number, at least 1.
kxInt32 kxFontText_scale();

// The code of the text byte at index i.
inline kxInt32 kxFontText_code(const char* bytes, kxInt32 i) { return static_cast<signed char>(bytes[i]); }

// The sum of advance(code) (device pixels) over the text's bytes, divided once by the scale; 0 for
// a null text.
template <class Advance>
kxInt32 kxFontText_width(kxString* text, Advance&& advance) {
  if (!text) return 0;
  const char* bytes = kxString_get(text);
  kxInt64 sum = 0;
  for (kxInt32 i = 0, n = kxString_length(text); i < n; ++i) sum += advance(kxFontText_code(bytes, i));
  return static_cast<kxInt32>(sum / kxFontText_scale());
}

// Draws the text's bytes from pen (x, y) with drawGlyph(code, x, y), which answers the logical
// advance, under the painter's image operation op; the painter's operation is restored after.
template <class DrawGlyph>
void kxFontText_draw(kxPainter* painter, kxString* text, kxInt32 x, kxInt32 y, kxInt32 op, DrawGlyph&& drawGlyph) {
  if (!painter || !text) return;
  kxInt32 previous = kxPainter_getImageOp(painter);
  kxPainter_setImageOp(painter, op);
  const char* bytes = kxString_get(text);
  for (kxInt32 i = 0, n = kxString_length(text); i < n; ++i) x += drawGlyph(kxFontText_code(bytes, i), x, y);
  kxPainter_setImageOp(painter, previous);
}
