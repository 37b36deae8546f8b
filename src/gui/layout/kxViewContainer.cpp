/*
 * Keeps the page's link to its stack. Both switch hooks are empty here, so a page that does not
 * override them does nothing on a switch.
 */
#include "kxViewContainer.h"

KX_DEFINE_CLASS(kxViewContainer)

void kxViewContainer::destroy(kxViewContainer* self) { kxFields_destroy(self); }

void kxViewContainer::setViewManager(kxViewContainer* self, kxViewContainerManager* manager) {
  self->viewManager = manager;
}

kxViewContainerManager* kxViewContainer::getViewManager(kxViewContainer* self) { return self->viewManager; }

void kxViewContainer::initView(kxViewContainer*) {}

void kxViewContainer::viewLoad(kxViewContainer*) {}
