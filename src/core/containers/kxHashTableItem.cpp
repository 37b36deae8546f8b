#include "kxHashTableItem.h"

KX_DEFINE_CLASS(kxHashTableItem)

void kxClassDef<kxHashTableItem>::ownTable(kxClassRecord*) {}
