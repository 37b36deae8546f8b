// kxImageFontHandler: the font handler of image fonts (kff files). Offered files are indexed
// cheaply by the name inside them (magic and name only); the first request for a font builds a
// kxImageFont from its file and every later request with the same texts shares it. A font is
// found under the key family-size-style-xS (S the display scale, rounded), which must equal the
// name inside its file. The path map, the font cache and the pixel scale are class-wide; main
// thread only.
#pragma once

#include "kxBaseFontHandler.h"

struct kxAsset;

#define kxImageFontHandler_METHODS(X, C)                                                          \
  /* Registers kxFont and kxScreenSpecs, takes the display's pixel scale, makes the maps. */      \
  X(C, CLASS_HOOK, classInit)                                                                     \
  /* Gives back the handler's references on its fonts and releases the maps. */                   \
  X(C, CLASS_HOOK, classDestroy)                                                                  \
  X(C, OVERRIDE, getFont)                                                                         \
  /* Lowers the use count of the font's file and drops the font from the cache. */                \
  X(C, OVERRIDE, slotFontDestroyed)                                                               \
  X(C, OVERRIDE, loadFont)                                                                        \
  X(C, OVERRIDE, loadFromAsset)                                                                   \
  /* "kff". */                                                                                    \
  X(C, OVERRIDE, getFontFileExtensions)

struct kxImageFontHandler : kxBaseFontHandler {
  KX_MEMBERS(kxImageFontHandler, kxBaseFontHandler)
};
KX_CLASS(kxImageFontHandler)

// Indexes the kff file of an opened asset (at its start) under the name inside it; a name indexed
// before keeps its first file. False for a wrong magic, a name that is not 1 to 127 bytes or not
// four '-' fields, a short read, or a path of 1280 bytes or more.
bool kxImageFontHandler_preLoadFont(kxAsset* asset);
