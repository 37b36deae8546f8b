#include "kxFocusEvent.h"

KX_DEFINE_CLASS(kxFocusEvent)

void kxClassDef<kxFocusEvent>::ownTable(kxClassRecord*) {}
