// kxClipBoardBaseHandler: the interface of the objects that write objects of some types into the
// clipboard's store and read them back. Every operation is abstract here.
#pragma once

#include "kxBaseClass.h"

struct kxClipBoardData;

#define kxClipBoardBaseHandler_METHODS(X, C)                                                          \
  /* Writes the object into the store's stream; false on failure. */                                  \
  X(C, NEW_ABSTRACT, bool, copy, kxClipBoardData* store, kxBaseClass* object)                         \
  /* Fills the object from the store's stream; false on failure (the object may be partly filled). */ \
  X(C, NEW_ABSTRACT, bool, paste, kxClipBoardData* store, kxBaseClass* object)                        \
  /* Whether the handler takes objects of the named type. */                                          \
  X(C, NEW_ABSTRACT, bool, canHandleType, const char* typeName)

struct kxClipBoardBaseHandler : kxBaseClass {
  KX_MEMBERS(kxClipBoardBaseHandler, kxBaseClass)
};

KX_CLASS(kxClipBoardBaseHandler)
