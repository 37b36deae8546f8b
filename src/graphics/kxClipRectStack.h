// kxClipRectStack: the painter's stack of kxClipRect entries, stored inline by value and compared
// byte by byte; no serialized block of its own.
#pragma once

#include "kxGeometry.h"
#include "kxStack.h"

KX_SETUP_CLASS(kxClipRectStack, kxStack)
