/*
 * The base of the init callbacks. create starts with firstTime true and no application, preInit
 * and postInit succeed without doing anything, and the setters store their values unchecked.
 */
#include "kxApplicationInitCB.h"

KX_DEFINE_CLASS(kxApplicationInitCB)

bool kxApplicationInitCB::create(kxApplicationInitCB* self) {
  if (!kxSuper<kxApplicationInitCB>()->create(self)) return false;
  self->firstTime = true;
  self->application = nullptr;
  return true;
}

bool kxApplicationInitCB::preInit(kxApplicationInitCB*) { return true; }

bool kxApplicationInitCB::postInit(kxApplicationInitCB*) { return true; }

void kxApplicationInitCB::setApplication(kxApplicationInitCB* self, kxApplication* application) {
  // Kept without a reference, so it stays valid only as long as the application lives.
  self->application = application;
}

void kxApplicationInitCB::setFirstTime(kxApplicationInitCB* self, bool firstTime) { self->firstTime = firstTime; }

bool kxApplicationInitCB::getFirstTime(kxApplicationInitCB* self) { return self->firstTime; }
