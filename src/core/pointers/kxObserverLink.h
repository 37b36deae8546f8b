// kxObserverLink: a weak link that also keeps its target's uid, so it can be stored and restored
// after reading.
#pragma once

#include "kxLink.h"
#include "kxObserver.h"

KX_LINK_VT(kxObserverLink)

struct kxObserverLink : kxBaseClass {
  kxObserver* observer;
  kxUid ptrUid;
};

KX_CLASS(kxObserverLink, kxBaseClass, kxObserverLink_VT, kxClassFunctions)

KX_VIRTUAL(kxObserverLink, setPtr)
KX_VIRTUAL(kxObserverLink, getPtr)
KX_VIRTUAL(kxObserverLink, getPtrUid)
