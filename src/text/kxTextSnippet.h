// kxTextSnippet: a run of text in one style (font, background, foreground), as the markup hands
// it to the cursor inside a paragraph.
#pragma once

#include "kxBaseClass.h"
#include "kxTextStyle.h"

#define kxTextSnippet_METHODS(X, C)                                                      \
  X(C, OVERRIDE, create)                                                                 \
  X(C, OVERRIDE, clone)                                                                  \
  X(C, OVERRIDE, destroy)                                                                \
  X(C, NEW, void, setFont, kxFont* font)                                                 \
  /* The font, not owned; null when none. */                                             \
  X(C, NEW, kxFont*, getFont)                                                            \
  /* Keeps a private copy of the colour; null clears it. */                              \
  X(C, NEW, void, setBgColor, const kxByteColor* color)                                  \
  /* The snippet's own copy; null when none. */                                          \
  X(C, NEW, kxByteColor*, getBgColor)                                                    \
  X(C, NEW, void, setFgColor, const kxByteColor* color)                                  \
  X(C, NEW, kxByteColor*, getFgColor)                                                    \
  /* Copies the text's content into the snippet's own string; null changes nothing. */   \
  X(C, NEW, void, setText, kxString* text)                                               \
  /* The snippet's own string; the caller must not release it. */                        \
  X(C, NEW, kxString*, getText)

struct kxTextSnippet : kxBaseClass {
  KX_MEMBERS(kxTextSnippet, kxBaseClass)
  kxTextStyle style;
};
KX_CLASS(kxTextSnippet)
