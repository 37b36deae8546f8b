// kxTTHBgHandler: the "bg r,g,b,a" tag: its content on that background colour, which joins the document's colour table
// under "r_g_b_a".
#pragma once

#include "kxTTHSnippetHandler.h"

#define kxTTHBgHandler_METHODS(X, C) \
  X(C, OVERRIDE, tagStart)           \
  X(C, OVERRIDE, getHandledTag)

struct kxTTHBgHandler : kxTTHSnippetHandler {
  KX_MEMBERS(kxTTHBgHandler, kxTTHSnippetHandler)
};
KX_CLASS(kxTTHBgHandler)
