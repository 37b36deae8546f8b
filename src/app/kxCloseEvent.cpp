#include "kxCloseEvent.h"

KX_DEFINE_CLASS(kxCloseEvent)

void kxClassDef<kxCloseEvent>::ownTable(kxClassRecord* R) { KX_OVERRIDE_METHOD(R, create); }

bool kxCloseEvent::create(kxCloseEvent* self) { return kxEvent_createWithType(self, kxEventType_Close); }
