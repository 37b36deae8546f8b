// kxSizeEvent: a widget's new size (-1, -1 until filled). Fields are read directly.
#pragma once

#include "kxPairEvent.h"

#define kxSizeEvent_METHODS(X, C)                                                                      \
  /* sizeEvent(source, width, height): sets the source and stores the values; the type stays as create \
     set it. */                                                                                        \
  KX_PAIR_EVENT_METHODS(X, C, sizeEvent)
KX_PAIR_EVENT(kxSizeEvent, width, height)
