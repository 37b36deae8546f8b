// The fonts module: the font manager, its two font handlers (image fonts from kff files and
// TrueType fonts over stb_truetype) and the fonts they make.
#pragma once

// Registers kxTTFFontHandler, kxFontManager, kxImageFontHandler, kxTTFFont,
// kxIntGlyphDataHashTable, kxBaseFontHandler and kxImageFont, each unless registered already;
// never fails.
void kxfontsClassInit();
// Unregisters the same classes by name in the same order; unknown names are ignored.
void kxfontsClassFree();
// The module's start-up work: none. Always 1.
int kxfontsMain();
