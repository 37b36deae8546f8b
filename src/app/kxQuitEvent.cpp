#include "kxQuitEvent.h"

KX_DEFINE_CLASS(kxQuitEvent)

void kxClassDef<kxQuitEvent>::ownTable(kxClassRecord* R) { KX_OVERRIDE_METHOD(R, create); }

bool kxQuitEvent::create(kxQuitEvent* self) { return kxEvent_createWithType(self, kxEventType_Quit); }
