#include "kxReferenceLink.h"

KX_DEFINE_CLASS(kxReferenceLink)

void kxClassDef<kxReferenceLink>::ownTable(kxClassRecord* R) {
  KX_LINK_TABLE(R, kxReferenceLink, kxReference, reference);
}
