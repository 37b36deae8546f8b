// kxFontManager: where everything that draws text gets its fonts, by family, size and style
// texts. The manager reads no file itself: it keeps a registry of font handlers, ordered by their
// class names, asks them in that order and offers them the font files of a folder. With the two
// handlers of the framework, image fonts ("kxImageFontHandler") come before TrueType fonts
// ("kxTTFFontHandler") of the same family, size and style. Used through its class functions, on
// the main thread.
#pragma once

#include "kxObject.h"

struct kxAsset;
struct kxFont;

#define kxFontManager_METHODS(X, C)                                                             \
  /* Registers kxImageFontHandler and makes the empty handler registry. */                       \
  X(C, CLASS_HOOK, classInit)                                                                    \
  /* Releases the registry and with it the handlers. */                                          \
  X(C, CLASS_HOOK, classDestroy)                                                                 \
  /* The first font that a handler has for the family, size and style texts; null when none     \
     has. The font is shared: a caller that keeps it takes a reference. */                       \
  X(C, CLASS_FN, kxFont*, getFont, const char* family, const char* size, const char* style)      \
  /* 1 when a handler of that class was created and registered; 0 when the name is registered   \
     already or names no class. */                                                               \
  X(C, CLASS_FN, int, registerFontHandler, const char* className)                                \
  /* Offers every file under dir (subfolders included) whose extension one of the handlers      \
     reads to that handler, handler by handler and extension by extension; always 1. */          \
  X(C, CLASS_FN, int, loadFonts, const char* dir)

struct kxFontManager : kxObject {
  KX_MEMBERS(kxFontManager, kxObject)
};
KX_CLASS(kxFontManager)

// The asset walk's callback of loadFonts: opens the asset in byte mode and, when it opens, offers
// it to the handler (a kxBaseFontHandler) through loadFromAsset. Always 1.
int kxFontManager_loadFonts(kxAsset* asset, void* handler);
