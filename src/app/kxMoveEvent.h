// kxMoveEvent: a widget's new position. Fields are read directly.
#pragma once

#include "kxPairEvent.h"

#define kxMoveEvent_METHODS(X, C)                                                                        \
  /* moveEvent(source, x, y): sets the source and stores the values; the type stays as create set it. */ \
  KX_PAIR_EVENT_METHODS(X, C, moveEvent)
KX_PAIR_EVENT(kxMoveEvent, x, y)
