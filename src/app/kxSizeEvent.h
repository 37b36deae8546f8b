// kxSizeEvent: a widget's new size (-1, -1 until filled). Fields are read directly.
#pragma once

#include "kxPairEvent.h"

// sizeEvent(source, width, height): sets the source and stores the values; the type stays as create set it.
KX_PAIR_EVENT(kxSizeEvent, sizeEvent, width, height)
