// kxBaseFontHandler: the interface of a font handler, one object per kind of font file. The font
// manager asks its handlers in turn for a font by family, size and style, and offers them the
// files whose extensions they name. Only subclasses are created; the abstract operations answer
// null or false through the engine's handler.
#pragma once

#include "kxObject.h"

struct kxAsset;
struct kxFont;

#define kxBaseFontHandler_METHODS(X, C)                                                              \
  /* The font of the family, size and style texts; null when the handler has none. The font       \
     belongs to the handler: a caller that keeps it takes a reference of its own. */                  \
  X(C, NEW_ABSTRACT, kxFont*, getFont, const char* family, const char* size, const char* style)       \
  /* Slot for a font's "destroyed" signal: forgets the font. Does nothing here. */                    \
  X(C, NEW, void, slotFontDestroyed, kxFont* font)                                                    \
  /* True when the file at path was accepted; false when it cannot be opened or is refused. */        \
  X(C, NEW_ABSTRACT, bool, loadFont, const char* path)                                                \
  /* The same for an opened asset at its start; the asset stays the caller's. */                      \
  X(C, NEW_ABSTRACT, bool, loadFromAsset, kxAsset* asset)                                             \
  /* The file extensions read, without dots, separated by ","; a static text. */                      \
  X(C, NEW_ABSTRACT, const char*, getFontFileExtensions)

struct kxBaseFontHandler : kxObject {
  KX_MEMBERS(kxBaseFontHandler, kxObject)
};
KX_CLASS(kxBaseFontHandler)

// loadFont through loadFromAsset: opens the file at path in byte mode and offers it to the
// handler. False for a null path, a file that cannot be opened, or a refused file.
bool kxBaseFontHandler_loadPath(kxBaseFontHandler* handler, const char* path);
