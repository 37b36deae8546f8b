#include "kxFontText.h"

#include "kxScreenSpecs.h"

kxInt32 kxFontText_scale() {
  auto scale = static_cast<kxInt32>(kxScreenSpecs_getPixelScale());
  return scale > 0 ? scale : 1;
}

void kxFontText_drawGlyphImage(kxPainter* painter, kxImage* image, const kxRect* part, kxInt64 left, kxInt32 y,
                               kxInt32 yOffset) {
  const double s = kxFontText_scale();
  kxPainter_drawImagePart(painter, image, part, static_cast<double>(left) / s, y + yOffset / s, part->w / s,
                          part->h / s);
}
