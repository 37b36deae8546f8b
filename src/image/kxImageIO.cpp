#include "kxImageIO.h"

KX_DEFINE_CLASS(kxImageIO)

void kxClassDef<kxImageIO>::ownTable(kxClassRecord* R) {
  KX_ABSTRACT_METHOD(R, canRead);
  KX_ABSTRACT_METHOD(R, canSave);
  KX_ABSTRACT_METHOD(R, loadImage);
  KX_ABSTRACT_METHOD(R, saveImage);
  KX_OVERRIDE_METHOD(R, getHandledFileExtesions);
}

void kxImageIO::getHandledFileExtesions(kxImageIO*, kxStringArray*) {}
