// kxTTHUrlHandler: the link tag, reserved: its tag is the empty one, which no markup names, so it
// is registered but never used.
#pragma once

#include "kxTTHSnippetHandler.h"

KX_SETUP_CLASS(kxTTHUrlHandler, kxTTHSnippetHandler)
