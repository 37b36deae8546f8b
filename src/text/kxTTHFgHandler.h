// kxTTHFgHandler: the "fg r,g,b,a" tag: its content in that text colour, which joins the document's colour table under
// "r_g_b_a".
#pragma once

#include "kxTTHSnippetHandler.h"

#define kxTTHFgHandler_METHODS(X, C) \
  X(C, OVERRIDE, tagStart)           \
  X(C, OVERRIDE, getHandledTag)

struct kxTTHFgHandler : kxTTHSnippetHandler {
  KX_MEMBERS(kxTTHFgHandler, kxTTHSnippetHandler)
};
KX_CLASS(kxTTHFgHandler)
