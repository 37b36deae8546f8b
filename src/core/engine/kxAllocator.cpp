/*
 * Registers kxAllocator and marks each of its four table methods abstract, leaving their bodies to
 * subclasses.
 */
#include "kxAllocator.h"

KX_DEFINE_CLASS(kxAllocator)

void kxClassDef<kxAllocator>::ownTable(kxClassRecord* R) {
  KX_ABSTRACT_METHOD(R, allocate);
  KX_ABSTRACT_METHOD(R, reallocate);
  KX_ABSTRACT_METHOD(R, deallocate);
  KX_ABSTRACT_METHOD(R, reserved);
}
