/*
 * Supplies the whole-number pixel scale and the glyph run buffer. add queues a glyph piece
 * converted from device to logical units; flush hands every queued piece to the painter in one
 * call.
 */
#include "kxFontText.h"

#include "kxScreenSpecs.h"

kxInt32 kxFontText_scale() {
  auto scale = static_cast<kxInt32>(kxScreenSpecs_getPixelScale());
  // A scale below 1, such as 0.75 cut to 0, becomes 1, so callers never divide by zero.
  return scale > 0 ? scale : 1;
}

void kxFontTextRun_add(kxFontTextRun* run, kxImage* image, const kxRect* part, kxInt64 left, kxInt32 y,
                       kxInt32 yOffset) {
  // Flushing before the write keeps count at most kxFontTextRun_Size.
  if (run->count == kxFontTextRun_Size) kxFontTextRun_flush(run);
  const double s = kxFontText_scale();
  // Positions are doubles, so half pixels survive. At scale 2, left 101 gives x 50.5, and yOffset
  // 7 gives y + 3.5.
  run->pieces[run->count++] = {image, *part, static_cast<double>(left) / s, y + yOffset / s, part->w / s, part->h / s};
}

void kxFontTextRun_flush(kxFontTextRun* run) {
  kxPainter_drawGlyphs(run->painter, run->pieces, run->count);
  run->count = 0;
}
