// kxReferenceLink: a strong link that also keeps its target's uid, so it can be stored and
// restored after reading.
#pragma once

#include "kxLink.h"
#include "kxReference.h"

#define kxReferenceLink_METHODS(X, C) KX_LINK_METHODS(X, C, kxReference, reference)
struct kxReferenceLink : kxBaseClass {
  KX_MEMBERS(kxReferenceLink, kxBaseClass)
  kxReference* reference;
  kxUid ptrUid;
};

KX_CLASS(kxReferenceLink)
