#include "kxScreen.h"

#include <cmath>

namespace {

// Main-thread state: the first call happens during start-up before any worker exists.
kxScreenScaleQuery platformQuery = nullptr;
bool cached = false;
double cachedScale = 1.0;

// Callers divide by the integer part, so anything below 1 (or not a number) counts as 1.
double sane(double scale) { return std::isfinite(scale) && scale >= 1.0 ? scale : 1.0; }

}  // namespace

void kxScreen_setPlatformQuery(kxScreenScaleQuery query) { platformQuery = query; }

double kxScreen_getPixelScale() {
  if (cached) return cachedScale;
  cachedScale = sane(platformQuery ? platformQuery() : 1.0);
  cached = true;
  return cachedScale;
}
