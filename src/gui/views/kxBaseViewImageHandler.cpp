/*
 * Default image hook: creation and destruction go straight to the base class, and getImage returns
 * null for every object.
 */
#include "kxBaseViewImageHandler.h"

KX_DEFINE_CLASS(kxBaseViewImageHandler)

bool kxBaseViewImageHandler::create(kxBaseViewImageHandler* self) { return kxSuper<kxBaseViewImageHandler>()->create(self); }

void kxBaseViewImageHandler::destroy(kxBaseViewImageHandler* self) { kxSuper<kxBaseViewImageHandler>()->destroy(self); }

kxImage* kxBaseViewImageHandler::getImage(kxBaseViewImageHandler*, kxModelNode*) { return nullptr; }
