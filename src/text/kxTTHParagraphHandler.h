// kxTTHParagraphHandler: the "p" tag: a paragraph of text in the enclosing formatting; no
// arguments. Its open tag's item is a paragraph, and its runs are inserted like any other text.
#pragma once

#include "kxTextTagHandler.h"

#define kxTTHParagraphHandler_METHODS(X, C) \
  X(C, OVERRIDE, tagStart)                  \
  X(C, OVERRIDE, tagEnd)                    \
  X(C, OVERRIDE, newTag)                    \
  X(C, OVERRIDE, getHandledTag)

struct kxTTHParagraphHandler : kxTextTagHandler {
  KX_MEMBERS(kxTTHParagraphHandler, kxTextTagHandler)
};
KX_CLASS(kxTTHParagraphHandler)
