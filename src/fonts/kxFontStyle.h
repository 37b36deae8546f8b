// kxFontStyle: the style codes with which fonts are asked for ("n", "b", "i", "bi") and the style
// numbers fonts keep as their type (kxFontStyle_Normal ... kxFontStyle_BoldItalic).
#pragma once

#include "kxFont.h"

// The number of a style code: 0 for "n", 1 "b", 2 "i", 3 "bi"; 0 for any other text and for null.
kxUInt8 kxFontStyle_fromCode(const char* code);
// The code of a style number: "b" for 1, "i" for 2, "bi" for 3, "n" for any other value. The text
// is static.
const char* kxFontStyle_code(kxUInt32 style);
