// kxTipEvent: a tooltip request at a position. Fields are read directly.
#pragma once

#include "kxPairEvent.h"

#define kxTipEvent_METHODS(X, C)                                                                        \
  /* tipEvent(source, x, y): sets the source and stores the values; the type stays as create set it. */ \
  KX_PAIR_EVENT_METHODS(X, C, tipEvent)
KX_PAIR_EVENT(kxTipEvent, x, y)
