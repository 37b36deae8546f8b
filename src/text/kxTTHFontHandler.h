// kxTTHFontHandler: the "f face=…,size=…" tag: its content in the current font with the family and/or size replaced
// (the style stays). One or two pieces are read; other counts leave the arguments as content.
#pragma once

#include "kxTTHSnippetHandler.h"

#define kxTTHFontHandler_METHODS(X, C) \
  X(C, OVERRIDE, tagStart)             \
  X(C, OVERRIDE, getHandledTag)

struct kxTTHFontHandler : kxTTHSnippetHandler {
  KX_MEMBERS(kxTTHFontHandler, kxTTHSnippetHandler)
};
KX_CLASS(kxTTHFontHandler)
