// kxFontKey: the texts under which font handlers index their files and share their fonts. Every
// key is written into the caller's buffer; one that does not fit is refused, never cut short, so
// that two requests can never meet under a truncated key.
#pragma once

#include "kxTypes.h"

// The size of a buffer for any font key: a key has at most 255 bytes.
inline constexpr kxInt32 kxFontKey_Size = 256;

// family-style ("%s-%s"). False, buffer unspecified, for a null argument or a key of size bytes
// or more.
bool kxFontKey_familyStyle(char* out, kxInt32 size, const char* family, const char* style);
// family-size-style ("%s-%s-%s"), the key of a TrueType font and its face. False as above.
bool kxFontKey_font(char* out, kxInt32 size, const char* family, const char* sizeText, const char* style);
// family-size-style-xS ("%s-%s-%s-x%.1f"), the key of an image font, S being the pixel scale
// rounded to a whole number (halves upward). False as above.
bool kxFontKey_image(char* out, kxInt32 size, const char* family, const char* sizeText, const char* style,
                     double pixelScale);
