/*
 * Defines the size event through the pair-event macro, with type kxEventType_Size and width and
 * height starting at -1.
 */
#include "kxSizeEvent.h"

KX_DEFINE_PAIR_EVENT(kxSizeEvent, sizeEvent, width, height, kxEventType_Size, -1)
