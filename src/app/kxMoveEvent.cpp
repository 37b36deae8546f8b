/*
 * Defines the move event through the pair-event macro, with type kxEventType_Move and x and y
 * starting at 0.
 */
#include "kxMoveEvent.h"

KX_DEFINE_PAIR_EVENT(kxMoveEvent, moveEvent, x, y, kxEventType_Move, 0)
