#include "kxViewContainer.h"

KX_DEFINE_CLASS(kxViewContainer)

bool kxViewContainer::create(kxViewContainer* self) {
  if (!kxSuper<kxViewContainer>()->create(self)) return false;
  self->viewManager = nullptr;
  return true;
}

void kxViewContainer::destroy(kxViewContainer* self) { kxSuper<kxViewContainer>()->destroy(self); }

void kxViewContainer::setViewManager(kxViewContainer* self, kxViewContainerManager* manager) { self->viewManager = manager; }

kxViewContainerManager* kxViewContainer::getViewManager(kxViewContainer* self) { return self->viewManager; }

void kxViewContainer::initView(kxViewContainer*) {}

void kxViewContainer::viewLoad(kxViewContainer*) {}
