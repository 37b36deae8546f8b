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

// The glyphs of a text run, drawn with one painter call when the run is flushed.
inline constexpr kxInt32 kxFontTextRun_Size = 64;
struct kxFontTextRun {
  kxPainter* painter;
  kxInt32 count;
  kxGlyphPiece pieces[kxFontTextRun_Size];
};

inline void kxFontTextRun_start(kxFontTextRun* run, kxPainter* painter) {
  run->painter = painter;
  run->count = 0;
}
// Adds the part of a glyph image made for the display's scale, to be drawn one to one on device
// pixels: its corner at device x left (the pen plus the glyph's offset) and at logical y plus
// yOffset device pixels down. A full run is flushed first.
void kxFontTextRun_add(kxFontTextRun* run, kxImage* image, const kxRect* part, kxInt64 left, kxInt32 y,
                       kxInt32 yOffset);
// Draws the run's glyphs and empties it.
void kxFontTextRun_flush(kxFontTextRun* run);

// Draws the text's bytes from pen (x, y) under the painter's image operation op, restored after.
// The pen moves across in the font's device pixels, from x times the scale: drawGlyph(run, code,
// penX, y) adds the glyph with its pen at device x penX to the run and answers its advance in
// device pixels, so that every glyph stands where the font's advances put it and the line is as
// wide as measured. The run is drawn at the end, or whenever it fills.
template <class DrawGlyph>
void kxFontText_draw(kxPainter* painter, kxString* text, kxInt32 x, kxInt32 y, kxInt32 op, DrawGlyph&& drawGlyph) {
  if (!painter || !text) return;
  kxInt32 previous = kxPainter_getImageOp(painter);
  kxPainter_setImageOp(painter, op);
  const char* bytes = kxString_get(text);
  kxInt64 pen = static_cast<kxInt64>(x) * kxFontText_scale();
  kxFontTextRun run;
  kxFontTextRun_start(&run, painter);
  for (kxInt32 i = 0, n = kxString_length(text); i < n; ++i) {
    pen += drawGlyph(&run, kxFontText_code(bytes, i), pen, y);
  }
  kxFontTextRun_flush(&run);
  kxPainter_setImageOp(painter, previous);
}

// Draws the glyph of code alone with its pen at logical (x, y), as kxFontText_draw would draw it
// in a text, and answers its advance in logical pixels.
template <class DrawGlyph>
kxInt32 kxFontText_drawOne(kxPainter* painter, kxInt32 code, kxInt32 x, kxInt32 y, DrawGlyph&& drawGlyph) {
  const kxInt32 s = kxFontText_scale();
  kxFontTextRun run;
  kxFontTextRun_start(&run, painter);
  kxInt32 advance = drawGlyph(&run, code, static_cast<kxInt64>(x) * s, y) / s;
  kxFontTextRun_flush(&run);
  return advance;
}
