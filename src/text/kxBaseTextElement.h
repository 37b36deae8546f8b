// kxBaseTextElement: one entry of a rich-text document's flat element list. It knows its own
// size, keeps the position the layout gave it and paints itself. Every operation has a neutral
// answer here (nothing drawn, 0 × 0, no colours, no font); the character and image elements give
// the real ones.
#pragma once

#include "kxBaseClass.h"
#include "kxGeometry.h"

struct kxByteColor;
struct kxFont;
struct kxPainter;

#define kxBaseTextElement_METHODS(X, C)                                                          \
  X(C, OVERRIDE, create)                                                                         \
  /* Paints at (x, y) of the painter with the defaults where the element has no colour. */      \
  X(C, NEW, void, paint, kxPainter* painter, const kxByteColor* fg, const kxByteColor* bg,      \
    kxInt32 x, kxInt32 y)                                                                        \
  /* The measured width; 0 here. Does not change the stored rectangle. */                        \
  X(C, NEW, kxInt32, getWidth)                                                                   \
  /* The measured height; 0 here. */                                                             \
  X(C, NEW, kxInt32, getHeight)                                                                  \
  X(C, NEW, bool, isEof)                                                                         \
  X(C, NEW, bool, isCarriage)                                                                    \
  X(C, NEW, bool, isSpace)                                                                       \
  X(C, NEW, void, setBgColor, const kxByteColor* color)                                          \
  /* The element's own background, owned by it; null when none. */                              \
  X(C, NEW, kxByteColor*, getBgColor)                                                            \
  X(C, NEW, void, setFgColor, const kxByteColor* color)                                          \
  /* The element's own foreground, owned by it; null when none. */                              \
  X(C, NEW, kxByteColor*, getFgColor)                                                            \
  X(C, NEW, void, setFont, kxFont* font)                                                         \
  /* The font, not owned (fonts belong to the font manager); null when none. */                  \
  X(C, NEW, kxFont*, getFont)

struct kxBaseTextElement : kxBaseClass {
  KX_MEMBERS(kxBaseTextElement, kxBaseClass)
  // Position in content coordinates (written by the layout) and stored size.
  kxRect rect;
};
KX_CLASS(kxBaseTextElement)

// Replaces *slot with a fresh copy of color (or nothing), freeing the old copy.
void kxBaseTextElement_copyColor(kxByteColor** slot, const kxByteColor* color);
