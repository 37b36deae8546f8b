/*
 * A close event whose type code is fixed to Close at creation.
 */
#include "kxCloseEvent.h"

KX_DEFINE_CLASS(kxCloseEvent)

bool kxCloseEvent::create(kxCloseEvent* self) { return kxEvent_createWithType(self, kxEventType_Close); }
