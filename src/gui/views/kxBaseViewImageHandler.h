// kxBaseViewImageHandler: the hook through which an application gives each object shown in a
// view its own image; applications derive from it and override getImage.
#pragma once

#include "kxBaseClass.h"

struct kxImage;
struct kxModelNode;

#define kxBaseViewImageHandler_METHODS(X, C) \
  X(C, OVERRIDE, create)                     \
  X(C, OVERRIDE, destroy)                    \
  /* The object's image, or null (here always null); a new image is the receiver's to hold. */ \
  X(C, NEW, kxImage*, getImage, kxModelNode* object)

struct kxBaseViewImageHandler : kxBaseClass {
  KX_MEMBERS(kxBaseViewImageHandler, kxBaseClass)
};
KX_CLASS(kxBaseViewImageHandler)
