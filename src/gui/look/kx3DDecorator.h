// kx3DDecorator: the toolkit's bevelled drawing style, registered as "kestrix3d". Panels are
// split in a lighter and a darker half and get a raised bevel (sunken when pressed); title bars
// shade from the top. It keeps the images of kxDecorator and its own set of arrows.
#pragma once

#include "kxDecorator.h"

#define kx3DDecorator_METHODS(X, C) \
  X(C, OVERRIDE, create)            \
  X(C, OVERRIDE, drawButtonPanel)   \
  X(C, OVERRIDE, drawScrollButton)  \
  X(C, OVERRIDE, drawSpinButton)    \
  X(C, OVERRIDE, drawTitleBar)      \
  X(C, OVERRIDE, drawBorder)        \
  X(C, CLASS_HOOK, classDestroy)

struct kx3DDecorator : kxDecorator {
  KX_MEMBERS(kx3DDecorator, kxDecorator)
};
KX_CLASS(kx3DDecorator)
