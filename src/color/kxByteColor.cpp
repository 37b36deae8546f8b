/*
 * Stores each component as its low 8 bits, so out-of-range inputs wrap rather than clamp. rgbToHsv
 * works in doubles from the bytes, and the way back goes through fromSextant, which truncates each
 * ramp to a byte only at the end. darker and lighter change the HSV value and convert back. The
 * text form is four comma-separated integers and the stream form four bytes.
 */
#include "kxByteColor.h"

#include <algorithm>
#include <cmath>

#include "kxColorText.h"
#include "kxCu.h"
#include "kxDataStream.h"
#include "kxString.h"

namespace {

// Example: 300 gives 44, and -1 gives 255.
kxUInt8 lowByte(kxInt32 value) { return static_cast<kxUInt8>(value & 0xFF); }

// The low 8 bits of a component truncated toward zero; any double, however large, is safe.
kxUInt8 lowByte(double value) {
  // NaN and infinities give 0; fmod keeps the sign, so -1.5 truncates to -1 and becomes 255
  // through the integer overload.
  if (!std::isfinite(value)) return 0;
  double wrapped = std::fmod(std::trunc(value), 256.0);
  return lowByte(static_cast<kxInt32>(wrapped));
}

kxByteColor fromDoubles(double r, double g, double b, kxInt32 alpha) {
  return kxByteColor{lowByte(r), lowByte(g), lowByte(b), lowByte(alpha)};
}

// The hue sextant i and the three ramps of the standard conversion, as the shading code expects
// them (truncation happens only at the end).
kxByteColor fromSextant(const kxHsvColor* hsv) {
  // Example: h = 90, s = 1, v = 255 gives hh = 1.5, i = 1, f = 0.5, so case 1 returns (q, v, p)
  // with q = 127.5 truncated, that is (127, 255, 0).
  double hh = hsv->h / 60.0;
  double i = std::floor(hh);
  // Hues below 0, at 360 or above, and NaN fall outside sextants 0..5 and give black with the
  // alpha.
  if (!(i >= 0 && i <= 5)) return fromDoubles(0, 0, 0, hsv->alpha);
  double s = hsv->s, v = hsv->v, f = hh - i;
  double p = (1 - s) * v, q = (1 - s * f) * v, t = (1 - (1 - f) * s) * v;
  switch (static_cast<int>(i)) {
    case 0:
      return fromDoubles(v, t, p, hsv->alpha);
    case 1:
      return fromDoubles(q, v, p, hsv->alpha);
    case 2:
      return fromDoubles(p, v, t, hsv->alpha);
    case 3:
      return fromDoubles(p, q, v, hsv->alpha);
    case 4:
      return fromDoubles(t, p, v, hsv->alpha);
    default:
      return fromDoubles(v, p, q, hsv->alpha);
  }
}

}  // namespace

kxByteColor* kxByteColor_set(kxByteColor* colour, kxInt32 r, kxInt32 g, kxInt32 b, kxInt32 a) {
  *colour = kxByteColor_make(r, g, b, a);
  return colour;
}

kxByteColor* kxByteColor_copy(kxByteColor* dst, const kxByteColor* src) {
  *dst = *src;
  return dst;
}

kxByteColor kxByteColor_make(kxInt32 r, kxInt32 g, kxInt32 b, kxInt32 a) {
  return kxByteColor{lowByte(r), lowByte(g), lowByte(b), lowByte(a)};
}

bool kxByteColor_isEqual(const kxByteColor* c1, const kxByteColor* c2) {
  return c1->r == c2->r && c1->g == c2->g && c1->b == c2->b && c1->a == c2->a;
}

kxHsvColor* kxByteColor_rgbToHsv(kxHsvColor* hsv, const kxByteColor* colour) {
  int r = colour->r, g = colour->g, b = colour->b;
  hsv->alpha = colour->a;
  hsv->v = std::max({r, g, b});
  if (hsv->v == 0) {
    hsv->h = 0;
    hsv->s = 0;
    return hsv;
  }
  double delta = hsv->v - std::min({r, g, b});
  hsv->s = delta / hsv->v;
  // With v above 0, s is 0 only when all three components are equal; that grey gets hue -1.
  if (hsv->s == 0) {
    hsv->h = -1;
    return hsv;
  }
  // Ties go to red over green, and to red or green over blue.
  if (b > g && b > r) {
    hsv->h = (r - g) / delta + 4;
  } else if (g > r) {
    hsv->h = (b - r) / delta + 2;
  } else {
    hsv->h = (g - b) / delta;
  }
  hsv->h *= 60;
  // Example: r = 255, g = 0, b = 128 takes the red branch with delta 255: -128 / 255 * 60 is about
  // -30.1, wrapped to about 329.9.
  if (hsv->h < 0) hsv->h += 360;
  return hsv;
}

kxByteColor kxByteColor_hsvToRgb(const kxHsvColor* hsv) {
  // v = 0 gives black whatever the hue, and s = 0 copies v into all three components, so the grey
  // hue -1 never reaches fromSextant.
  if (hsv->v == 0) return fromDoubles(0, 0, 0, hsv->alpha);
  if (hsv->s == 0) return fromDoubles(hsv->v, hsv->v, hsv->v, hsv->alpha);
  return fromSextant(hsv);
}

kxByteColor kxByteColor_darker(const kxByteColor* colour, kxInt32 amount) {
  kxHsvColor hsv;
  kxByteColor_rgbToHsv(&hsv, colour);
  // Example: v = 200 and amount = 300 lower v by 44, the low byte, to 156; v never drops below 0.
  hsv.v = std::max(0.0, hsv.v - lowByte(amount));
  return kxByteColor_hsvToRgb(&hsv);
}

kxByteColor kxByteColor_lighter(const kxByteColor* colour, kxInt32 amount) {
  kxHsvColor hsv;
  kxByteColor_rgbToHsv(&hsv, colour);
  int step = lowByte(amount);
  hsv.v += step;
  // Past 255 the value is held at 255 and saturation drops by step / 255 hundredths: a step of 100
  // takes about 0.0039 off s.
  if (hsv.v > 255) {
    hsv.s = std::max(0.0, hsv.s + (step / -255.0) * 0.01);
    hsv.v = 255;
  }
  return kxByteColor_hsvToRgb(&hsv);
}

void kxByteColor_toString(kxString* string, const kxByteColor* colour) {
  if (!string) return;
  char text[128];
  kxString_set(string, kxCu_sfmt(text, "%d,%d,%d,%d", colour->r, colour->g, colour->b, colour->a));
}

kxByteColor kxByteColor_fromString(kxString* string) {
  kxInt32 parts[4];
  // A text that does not split into exactly four pieces gives all-zero bytes, not a partial
  // colour.
  if (!kxColorText_splitInts(string, parts)) return kxByteColor{0, 0, 0, 0};
  return kxByteColor_make(parts[0], parts[1], parts[2], parts[3]);
}

bool kxByteColor_write(kxDataStream* stream, const kxByteColor* colour) {
  return kxDataStream_writeUInt8(stream, colour->r) && kxDataStream_writeUInt8(stream, colour->g) &&
         kxDataStream_writeUInt8(stream, colour->b) && kxDataStream_writeUInt8(stream, colour->a);
}

bool kxByteColor_read(kxDataStream* stream, kxByteColor* colour) {
  // Reading into a local keeps the caller's colour unchanged on a short stream.
  kxByteColor read;
  if (!kxDataStream_readUInt8(stream, &read.r) || !kxDataStream_readUInt8(stream, &read.g) ||
      !kxDataStream_readUInt8(stream, &read.b) || !kxDataStream_readUInt8(stream, &read.a)) {
    return false;
  }
  *colour = read;
  return true;
}
