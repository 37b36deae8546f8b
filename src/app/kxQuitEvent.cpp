/*
 * Defines the quit event, whose create does nothing but fix its type as kxEventType_Quit.
 */
#include "kxQuitEvent.h"

KX_DEFINE_CLASS(kxQuitEvent)

bool kxQuitEvent::create(kxQuitEvent* self) { return kxEvent_createWithType(self, kxEventType_Quit); }
