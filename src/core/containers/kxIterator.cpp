#include "kxIterator.h"

KX_DEFINE_CLASS(kxIterator)

void kxClassDef<kxIterator>::ownTable(kxClassRecord* R) {
  KX_ABSTRACT_METHOD(R, start);
  KX_ABSTRACT_METHOD(R, move);
  KX_ABSTRACT_METHOD(R, first);
  KX_ABSTRACT_METHOD(R, last);
  KX_ABSTRACT_METHOD(R, next);
  KX_ABSTRACT_METHOD(R, prev);
}
