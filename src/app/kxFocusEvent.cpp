/*
 * Registers the focus event class; it adds nothing to kxEvent beyond its class identity.
 */
#include "kxFocusEvent.h"

KX_DEFINE_CLASS(kxFocusEvent)
