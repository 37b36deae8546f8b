/*
 * set and make store the four doubles as given, with no clamping; the text form is four "%f"
 * fields joined by commas, and the stream form is four writeFloat values in r, g, b, a order.
 */
#include "kxFloatColor.h"

#include <cstdio>

#include "kxColorText.h"
#include "kxDataStream.h"
#include "kxString.h"

namespace {

// "%f" of the largest double is 317 characters, so four of them and three commas always fit.
constexpr int kTextSize = 4 * 320;

}  // namespace

kxFloatColor* kxFloatColor_set(kxFloatColor* colour, double r, double g, double b, double a) {
  *colour = kxFloatColor{r, g, b, a};
  return colour;
}

kxFloatColor* kxFloatColor_make(kxFloatColor* colour, double r, double g, double b, double a) {
  return kxFloatColor_set(colour, r, g, b, a);
}

kxFloatColor* kxFloatColor_copy(kxFloatColor* dst, const kxFloatColor* src) {
  *dst = *src;
  return dst;
}

void kxFloatColor_toString(kxString* string, const kxFloatColor* colour) {
  if (!string) return;
  char text[kTextSize];
  // "%f" keeps six decimals, so a component such as 1e-7 prints as 0.000000 and the text round
  // trip loses it.
  std::snprintf(text, sizeof text, "%f,%f,%f,%f", colour->r, colour->g, colour->b, colour->a);
  kxString_set(string, text);
}

kxFloatColor* kxFloatColor_fromString(kxFloatColor* colour, kxString* string) {
  // parts starts at zero because splitFloats leaves it untouched on failure, so a bad text yields
  // all zeros.
  double parts[4] = {0, 0, 0, 0};
  kxColorText_splitFloats(string, parts);
  return kxFloatColor_set(colour, parts[0], parts[1], parts[2], parts[3]);
}

bool kxFloatColor_write(kxDataStream* stream, const kxFloatColor* colour) {
  return kxDataStream_writeFloat(stream, colour->r) && kxDataStream_writeFloat(stream, colour->g) &&
         kxDataStream_writeFloat(stream, colour->b) && kxDataStream_writeFloat(stream, colour->a);
}

bool kxFloatColor_read(kxDataStream* stream, kxFloatColor* colour) {
  return kxDataStream_readFloat(stream, &colour->r) && kxDataStream_readFloat(stream, &colour->g) &&
         kxDataStream_readFloat(stream, &colour->b) && kxDataStream_readFloat(stream, &colour->a);
}
