// kxReferenceLink: a strong link that also keeps its target's uid, so it can be stored and
// restored after reading.
#pragma once

#include "kxLink.h"
#include "kxReference.h"

KX_LINK_VT(kxReferenceLink)

struct kxReferenceLink : kxBaseClass {
  kxReference* reference;
  kxUid ptrUid;
};

KX_CLASS(kxReferenceLink, kxBaseClass, kxReferenceLink_VT, kxClassFunctions)

KX_VIRTUAL(kxReferenceLink, setPtr)
KX_VIRTUAL(kxReferenceLink, getPtr)
KX_VIRTUAL(kxReferenceLink, getPtrUid)
