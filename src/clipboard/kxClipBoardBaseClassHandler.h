// kxClipBoardBaseClassHandler: the handler for objects of any registered class, through the
// generic object stream record.
#pragma once

#include "kxClipBoardBaseHandler.h"

#define kxClipBoardBaseClassHandler_METHODS(X, C) \
  X(C, OVERRIDE, copy)                            \
  X(C, OVERRIDE, paste)                           \
  X(C, OVERRIDE, canHandleType)

struct kxClipBoardBaseClassHandler : kxClipBoardBaseHandler {
  KX_MEMBERS(kxClipBoardBaseClassHandler, kxClipBoardBaseHandler)
};

KX_CLASS(kxClipBoardBaseClassHandler)
