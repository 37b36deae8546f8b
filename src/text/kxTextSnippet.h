// kxTextSnippet: a run of text in one style (font, background, foreground), as the markup hands
// it to the cursor inside a paragraph.
#pragma once

#include "kxBaseClass.h"
#include "kxTextStyle.h"

#define kxTextSnippet_METHODS(X, C) \
  X(C, OVERRIDE, create)            \
  X(C, OVERRIDE, clone)             \
  X(C, OVERRIDE, destroy)           \
  kxTextStyle_METHODS(X, C)

struct kxTextSnippet : kxBaseClass {
  KX_MEMBERS(kxTextSnippet, kxBaseClass)
  kxTextStyle style;
};
KX_CLASS(kxTextSnippet)
