/*
 * Defines the kxObserverLink class, whose methods all come from kxLinkOps.
 */
#include "kxObserverLink.h"

KX_DEFINE_CLASS(kxObserverLink)
