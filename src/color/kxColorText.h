// The text forms of the colours: four components separated by ",".
#pragma once

#include "kxTypes.h"

struct kxString;

// Splits the text at every "," (empty pieces dropped); true, with the four pieces' toInt values
// in out, when exactly four pieces result; false, out untouched, otherwise or for a null string.
bool kxColorText_splitInts(kxString* text, kxInt32 out[4]);
// The same with the pieces' toFloat values.
bool kxColorText_splitFloats(kxString* text, double out[4]);
