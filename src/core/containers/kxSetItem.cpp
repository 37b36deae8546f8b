#include "kxSetItem.h"

KX_DEFINE_CLASS(kxSetItem)

void kxClassDef<kxSetItem>::ownTable(kxClassRecord*) {}
