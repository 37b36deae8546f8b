/*
 * Defines kxTipEvent as a pair event over x and y, typed kxEventType_Tip.
 */
#include "kxTipEvent.h"

KX_DEFINE_PAIR_EVENT(kxTipEvent, tipEvent, x, y, kxEventType_Tip, 0)
