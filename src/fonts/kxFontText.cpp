#include "kxFontText.h"

#include "kxScreenSpecs.h"

kxInt32 kxFontText_scale() {
  auto scale = static_cast<kxInt32>(kxScreenSpecs_getPixelScale());
  return scale > 0 ? scale : 1;
}
