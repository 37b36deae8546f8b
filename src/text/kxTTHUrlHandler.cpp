/*
 * Registers the link handler, which adds nothing to the snippet handler.
 */
#include "kxTTHUrlHandler.h"

KX_DEFINE_SETUP_CLASS(kxTTHUrlHandler, true)
