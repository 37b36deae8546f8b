// kxClipBoardBaseHandler: the interface of the objects that write objects of some types into the
// clipboard's store and read them back. Every operation is abstract here.
#pragma once

#include "kxBaseClass.h"

struct kxClipBoardBaseHandler;
struct kxClipBoardData;

struct kxClipBoardBaseHandler_VT : kxBaseClass_VT {
  bool (*copy)(kxClipBoardBaseHandler* self, kxClipBoardData* store, kxBaseClass* object);
  bool (*paste)(kxClipBoardBaseHandler* self, kxClipBoardData* store, kxBaseClass* object);
  bool (*canHandleType)(kxClipBoardBaseHandler* self, const char* typeName);
};

struct kxClipBoardBaseHandler : kxBaseClass {};

KX_CLASS(kxClipBoardBaseHandler, kxBaseClass, kxClipBoardBaseHandler_VT, kxClassFunctions)

// Writes the object into the store's stream; false on failure.
KX_VIRTUAL(kxClipBoardBaseHandler, copy)
// Fills the object from the store's stream; false on failure (the object may be partly filled).
KX_VIRTUAL(kxClipBoardBaseHandler, paste)
// Whether the handler takes objects of the named type.
KX_VIRTUAL(kxClipBoardBaseHandler, canHandleType)
