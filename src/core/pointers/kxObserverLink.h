// kxObserverLink: a weak link that also keeps its target's uid, so it can be stored and restored
// after reading.
#pragma once

#include "kxLink.h"
#include "kxObserver.h"

#define kxObserverLink_METHODS(X, C) KX_LINK_METHODS(X, C, kxObserver, observer)
struct kxObserverLink : kxBaseClass {
  KX_MEMBERS(kxObserverLink, kxBaseClass)
  kxObserver* observer;
  kxUid ptrUid;
};

KX_CLASS(kxObserverLink)
