// kxColorWheel: an HSV colour wheel. The angle around the centre gives the hue (red at the top,
// yellow to green on the left, cyan at the bottom, blue to magenta on the right), the distance
// from the centre the saturation, and the brightness setting (0 to 255) the value. Pressing and
// dragging picks the colour under the cursor; a point outside the wheel is moved onto its rim.
// The wheel's image is rebuilt at every size event and brightness change; before the first size
// event the wheel has no pixels and picks nothing.
//
// Signal: "sigValueChanged"(const kxByteColor*: the wheel's own value) after every setValue.
#pragma once

#include "kxByteColor.h"
#include "kxWidget.h"

struct kxImage;

#define kxColorWheel_METHODS(X, C)                                              \
  X(C, OVERRIDE, create)                                                        \
  /* 140 x 140. */                                                              \
  X(C, OVERRIDE, getPreferredSize)                                              \
  X(C, OVERRIDE, getPreferredMinimumSize)                                       \
  /* The wheel centred in the widget and the cursor mark. */                    \
  X(C, OVERRIDE, paint)                                                         \
  /* A size event rebuilds the image and puts the cursor at the centre. */      \
  X(C, OVERRIDE, processWidgetEvent)                                            \
  /* Presses and drags pick; then the base handling. */                         \
  X(C, OVERRIDE, processMouseEvent)                                             \
  /* Rebuilds the image and picks again at the cursor. */                       \
  X(C, NEW, void, setBrightness, kxUInt8 brightness)                            \
  /* Copies the colour (null is ignored) and announces it; the cursor stays. */ \
  X(C, NEW, void, setValue, const kxByteColor* color)                           \
  /* The wheel's own value. */                                                  \
  X(C, NEW, kxByteColor*, getValue)                                             \
  /* (colour): the value changed. */                                            \
  X(C, SIGNAL, "sigValueChanged", const kxByteColor*)

#define kxColorWheel_FIELDS(X, C)                                                                    \
  /* Owned; a square RGBA image of side min(width, height), without pixels before the first size. */ \
  X(C, OWN, kxImage, image)
struct kxColorWheel : kxWidget {
  KX_MEMBERS(kxColorWheel, kxWidget)
  KX_FIELDS(kxColorWheel)
  kxUInt8 brightness;
  kxUInt8 pressed;
  kxByteColor value;
  kxInt32 cursorX;
  kxInt32 cursorY;
};
KX_CLASS(kxColorWheel)

// A new wheel image of side s at the brightness, owned by the caller; null when memory runs out.
kxImage* kxColorWheel_buildImage(kxInt32 side, kxUInt8 brightness);
// Picks the colour of the wheel's image at (x, y) in widget coordinates, moving the point onto the
// circle of radius R around the widget's centre when it lies on or outside it; reads stay inside
// the image, and nothing happens while the image has no pixels.
void kxColorWheel_pick(kxColorWheel* wheel, kxInt32 x, kxInt32 y, kxInt32 R);
