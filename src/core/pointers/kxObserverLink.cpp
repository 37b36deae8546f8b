#include "kxObserverLink.h"

KX_DEFINE_CLASS(kxObserverLink)

void kxClassDef<kxObserverLink>::ownTable(kxClassRecord* R) { KX_LINK_TABLE(R, kxObserverLink, kxObserver, observer); }
