// kxByteColor: the 2D drawing colour, four bytes r, g, b, a (straight alpha, 255 opaque), and its
// helper family: HSV conversions, lighter and darker shades, text and stream forms. Passed by
// value it is one 32-bit word with r in the lowest byte.
#pragma once

#include "kxTypes.h"

struct kxString;
struct kxDataStream;

struct kxByteColor {
  kxUInt8 r;
  kxUInt8 g;
  kxUInt8 b;
  kxUInt8 a;
};

// The HSV form: h in degrees (0 <= h < 360, -1 for a non-black grey), s 0..1, v 0..255.
struct kxHsvColor {
  double h;
  double s;
  double v;
  kxInt32 alpha;
};

// Stores the low 8 bits of each argument; returns colour. Never fails.
kxByteColor* kxByteColor_set(kxByteColor* colour, kxInt32 r, kxInt32 g, kxInt32 b, kxInt32 a);
// Copies src into dst; returns dst. Never fails.
kxByteColor* kxByteColor_copy(kxByteColor* dst, const kxByteColor* src);
// The colour of the four components (low 8 bits each); never fails.
kxByteColor kxByteColor_make(kxInt32 r, kxInt32 g, kxInt32 b, kxInt32 a);
// True when all four bytes are equal; never fails.
bool kxByteColor_isEqual(const kxByteColor* c1, const kxByteColor* c2);
// Fills hsv from colour; returns hsv. Never fails.
kxHsvColor* kxByteColor_rgbToHsv(kxHsvColor* hsv, const kxByteColor* colour);
// The colour of an HSV record; a hue outside 0..360 (exclusive) gives black with the alpha.
kxByteColor kxByteColor_hsvToRgb(const kxHsvColor* hsv);
// The colour with its value lowered by the low 8 bits of amount; colour unchanged. Never fails.
kxByteColor kxByteColor_darker(const kxByteColor* colour, kxInt32 amount);
// The colour with its value raised by the low 8 bits of amount (saturation drops past white).
kxByteColor kxByteColor_lighter(const kxByteColor* colour, kxInt32 amount);
// Sets the caller's string to "r,g,b,a"; nothing for a null string.
void kxByteColor_toString(kxString* string, const kxByteColor* colour);
// The colour of an "r,g,b,a" text; all zeros unless the text has exactly four non-empty pieces.
kxByteColor kxByteColor_fromString(kxString* string);
// Writes r, g, b, a as bytes; false at the first byte the stream refuses.
bool kxByteColor_write(kxDataStream* stream, const kxByteColor* colour);
// Reads r, g, b, a; false, colour unchanged, unless all four arrived.
bool kxByteColor_read(kxDataStream* stream, kxByteColor* colour);
