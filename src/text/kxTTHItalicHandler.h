// kxTTHItalicHandler: the "i" tag: its content in the italic variant of the current font (bold italic inside a bold
// tag); no arguments.
#pragma once

#include "kxTTHSnippetHandler.h"

#define kxTTHItalicHandler_METHODS(X, C) \
  X(C, OVERRIDE, tagStart)               \
  X(C, OVERRIDE, getHandledTag)

struct kxTTHItalicHandler : kxTTHSnippetHandler {
  KX_MEMBERS(kxTTHItalicHandler, kxTTHSnippetHandler)
};
KX_CLASS(kxTTHItalicHandler)
