#include "kxClipBoardBaseHandler.h"

KX_DEFINE_CLASS(kxClipBoardBaseHandler)

void kxClassDef<kxClipBoardBaseHandler>::ownTable(kxClassRecord* R) {
  KX_ABSTRACT_METHOD(R, copy);
  KX_ABSTRACT_METHOD(R, paste);
  KX_ABSTRACT_METHOD(R, canHandleType);
}
