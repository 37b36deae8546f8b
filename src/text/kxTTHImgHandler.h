// kxTTHImgHandler: the "img name" tag: inserts the image (built in under that name, else the file) at the cursor when
// the tag opens; its content follows as text. Names that load nothing insert nothing.
#pragma once

#include "kxTTHSnippetHandler.h"

#define kxTTHImgHandler_METHODS(X, C) \
  X(C, OVERRIDE, tagStart)            \
  X(C, OVERRIDE, getHandledTag)

struct kxTTHImgHandler : kxTTHSnippetHandler {
  KX_MEMBERS(kxTTHImgHandler, kxTTHSnippetHandler)
};
KX_CLASS(kxTTHImgHandler)
