// kxTTHBoldHandler: the "b" tag: its content in the bold variant of the current font (bold italic inside an italic
// tag); no arguments.
#pragma once

#include "kxTTHSnippetHandler.h"

#define kxTTHBoldHandler_METHODS(X, C) \
  X(C, OVERRIDE, tagStart)             \
  X(C, OVERRIDE, getHandledTag)

struct kxTTHBoldHandler : kxTTHSnippetHandler {
  KX_MEMBERS(kxTTHBoldHandler, kxTTHSnippetHandler)
};
KX_CLASS(kxTTHBoldHandler)
