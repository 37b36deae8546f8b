// kxClipBoardBaseClassHandler: the handler for objects of any registered class, through the
// generic object stream record.
#pragma once

#include "kxClipBoardBaseHandler.h"

struct kxClipBoardBaseClassHandler : kxClipBoardBaseHandler {
  static bool copy(kxClipBoardBaseClassHandler* self, kxClipBoardData* store, kxBaseClass* object);
  static bool paste(kxClipBoardBaseClassHandler* self, kxClipBoardData* store, kxBaseClass* object);
  static bool canHandleType(kxClipBoardBaseClassHandler* self, const char* typeName);
};

KX_CLASS_INHERIT(kxClipBoardBaseClassHandler, kxClipBoardBaseHandler)
