/*
 * Defines the kxReferenceLink class, whose methods all come from kxLinkOps.
 */
#include "kxReferenceLink.h"

KX_DEFINE_CLASS(kxReferenceLink)
