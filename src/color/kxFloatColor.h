// kxFloatColor: the colour of the 3D renderer and of float colour properties, four doubles r, g,
// b, a (usually 0 to 1), and its helper family: set, copy, text and stream forms.
#pragma once

#include "kxTypes.h"

struct kxString;
struct kxDataStream;

struct kxFloatColor {
  double r;
  double g;
  double b;
  double a;
};

// Stores the four components; returns colour. Never fails.
kxFloatColor* kxFloatColor_set(kxFloatColor* colour, double r, double g, double b, double a);
// The same as kxFloatColor_set.
kxFloatColor* kxFloatColor_make(kxFloatColor* colour, double r, double g, double b, double a);
// Copies src into dst; returns dst. Never fails.
kxFloatColor* kxFloatColor_copy(kxFloatColor* dst, const kxFloatColor* src);
// Sets the caller's string to "%f,%f,%f,%f" of r, g, b, a, never cut short; nothing for null.
void kxFloatColor_toString(kxString* string, const kxFloatColor* colour);
// Parses "r,g,b,a" into colour; all zeros unless exactly four non-empty pieces. Returns colour.
kxFloatColor* kxFloatColor_fromString(kxFloatColor* colour, kxString* string);
// Writes r, g, b, a with writeFloat; false at the first refused component.
bool kxFloatColor_write(kxDataStream* stream, const kxFloatColor* colour);
// Reads r, g, b, a with readFloat; false at the first missing one (earlier ones stay stored).
bool kxFloatColor_read(kxDataStream* stream, kxFloatColor* colour);
