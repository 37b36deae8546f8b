// kxDecorator: the toolkit's flat drawing style, registered as "kestrix". It fills button panels,
// scroll and spin buttons and title bars with shades of the role's colour from the application's
// default palette, outlines borders, and serves the built-in decorator images from
// "@/images/kxdecorator". The first decorator made loads the class's four arrow images.
#pragma once

#include "kxBaseDecorator.h"
#include "kxByteColor.h"

#define kxDecorator_METHODS(X, C)   \
  X(C, OVERRIDE, create)            \
  X(C, OVERRIDE, drawButtonPanel)   \
  X(C, OVERRIDE, drawScrollButton)  \
  X(C, OVERRIDE, drawSpinButton)    \
  X(C, OVERRIDE, drawTitleBar)      \
  X(C, OVERRIDE, drawBorder)        \
  /* The image from getImagePath's folder, else the built-in one of that name. */ \
  X(C, OVERRIDE, getImage)          \
  /* "@/images/kxdecorator". */     \
  X(C, OVERRIDE, getImagePath)      \
  X(C, CLASS_HOOK, classDestroy)

struct kxDecorator : kxBaseDecorator {
  KX_MEMBERS(kxDecorator, kxBaseDecorator)
};
KX_CLASS(kxDecorator)

// A decorator class's four arrow images (any may be null when missing), loaded once.
struct kxDecoratorArrows {
  kxImage* left;
  kxImage* right;
  kxImage* up;
  kxImage* down;
  bool loaded;
};

// Loads the arrows through the decorator's own getImage on the first call; later calls do nothing.
void kxDecorator_loadArrows(kxDecorator* decorator, kxDecoratorArrows* arrows);
// Releases the arrows and marks them unloaded.
void kxDecorator_releaseArrows(kxDecoratorArrows* arrows);
// The colour of the role in the application's default palette; null for a role outside 0..12.
const kxByteColor* kxDecorator_roleColor(kxInt32 role);
// The flat face and arrow of a scroll button, drawn clipped to rect; the clip stays pushed for the
// caller to draw more in the button's coordinates and pop. False, nothing pushed, for a bad role.
bool kxDecorator_drawScrollFace(kxPainter* painter, kxInt32 role, const kxRect* rect, kxInt32 direction,
                                kxInt32 orientation, bool highlighted, bool pressed, const kxDecoratorArrows* arrows);
// The arrow of a spin button, right-aligned and centred in rect.
void kxDecorator_drawSpinArrow(kxPainter* painter, const kxRect* rect, kxInt32 direction,
                               const kxDecoratorArrows* arrows);
