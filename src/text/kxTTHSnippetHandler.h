// kxTTHSnippetHandler: the base of the tags whose content is text in the tag's formatting: each run
// is inserted at the cursor, and an open tag's item is a snippet.
#pragma once

#include "kxTextTagHandler.h"

#define kxTTHSnippetHandler_METHODS(X, C) \
  X(C, OVERRIDE, tagData)                 \
  X(C, OVERRIDE, tagEnd)                  \
  X(C, OVERRIDE, newTag)

struct kxTTHSnippetHandler : kxTextTagHandler {
  KX_MEMBERS(kxTTHSnippetHandler, kxTextTagHandler)
};
KX_CLASS(kxTTHSnippetHandler)
