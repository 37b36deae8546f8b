/*
 * Formats font keys into caller buffers through a bounded printf wrapper that refuses any result
 * that would not fit.
 */
#include "kxFontKey.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace {

// The formatted text, refused when it does not fit.
__attribute__((format(printf, 3, 4))) bool format(char* out, kxInt32 size, const char* pattern, ...) {
  if (!out || size <= 0) return false;
  va_list args;
  va_start(args, pattern);
  int written = std::vsnprintf(out, static_cast<size_t>(size), pattern, args);
  va_end(args);
  // vsnprintf returns the full length it wanted to write, so a result of size or more means the
  // text was cut, and a negative one means it failed.
  return written >= 0 && written < size;
}

}  // namespace

bool kxFontKey_familyStyle(char* out, kxInt32 size, const char* family, const char* style) {
  return family && style && format(out, size, "%s-%s", family, style);
}

bool kxFontKey_font(char* out, kxInt32 size, const char* family, const char* sizeText, const char* style) {
  return family && sizeText && style && format(out, size, "%s-%s-%s", family, sizeText, style);
}

bool kxFontKey_image(char* out, kxInt32 size, const char* family, const char* sizeText, const char* style,
                     double pixelScale) {
  // Rounds the scale to a whole number first, so 1.6 and 2.4 both give x2.0.
  return family && sizeText && style &&
         format(out, size, "%s-%s-%s-x%.1f", family, sizeText, style, std::floor(pixelScale + 0.5));
}
