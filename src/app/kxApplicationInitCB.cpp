#include "kxApplicationInitCB.h"

KX_DEFINE_CLASS(kxApplicationInitCB)

void kxClassDef<kxApplicationInitCB>::ownTable(kxClassRecord* R) {
  KX_OVERRIDE_METHOD(R, create);
  KX_OVERRIDE_METHOD(R, preInit);
  KX_OVERRIDE_METHOD(R, postInit);
  KX_OVERRIDE_METHOD(R, setApplication);
  KX_OVERRIDE_METHOD(R, setFirstTime);
  KX_OVERRIDE_METHOD(R, getFirstTime);
}

bool kxApplicationInitCB::create(kxApplicationInitCB* self) {
  if (!kxSuper<kxApplicationInitCB>()->create(self)) return false;
  self->firstTime = true;
  self->application = nullptr;
  return true;
}

bool kxApplicationInitCB::preInit(kxApplicationInitCB*) { return true; }

bool kxApplicationInitCB::postInit(kxApplicationInitCB*) { return true; }

void kxApplicationInitCB::setApplication(kxApplicationInitCB* self, kxApplication* application) {
  self->application = application;
}

void kxApplicationInitCB::setFirstTime(kxApplicationInitCB* self, bool firstTime) { self->firstTime = firstTime; }

bool kxApplicationInitCB::getFirstTime(kxApplicationInitCB* self) { return self->firstTime; }
