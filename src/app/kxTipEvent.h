// kxTipEvent: a tooltip request at a position. Fields are read directly.
#pragma once

#include "kxPairEvent.h"

// tipEvent(source, x, y): sets the source and stores the values; the type stays as create set it.
KX_PAIR_EVENT(kxTipEvent, tipEvent, x, y)
