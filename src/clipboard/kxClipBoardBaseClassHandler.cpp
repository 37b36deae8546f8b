/*
 * Clipboard handler for kxBaseClass objects. copy writes the object into the store's stream and
 * paste reads it back from that stream. Each returns false for a null store, object or stream.
 */
#include "kxClipBoardBaseClassHandler.h"

#include "kxClipBoardData.h"

KX_DEFINE_CLASS(kxClipBoardBaseClassHandler)

bool kxClipBoardBaseClassHandler::copy(kxClipBoardBaseClassHandler*, kxClipBoardData* store, kxBaseClass* object) {
  return store && object && store->stream && kxBaseClass_writeObject(object, store->stream);
}

bool kxClipBoardBaseClassHandler::paste(kxClipBoardBaseClassHandler*, kxClipBoardData* store, kxBaseClass* object) {
  return store && object && store->stream && kxBaseClass_readObject(object, store->stream);
}

bool kxClipBoardBaseClassHandler::canHandleType(kxClipBoardBaseClassHandler*, const char* typeName) {
  return kxOOP_isClassOf(typeName, "kxBaseClass");
}
