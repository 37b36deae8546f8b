// kxPicture: one image, centred, at its natural size or scaled to fit with its aspect kept.
// Takes no input.
#pragma once

#include "kxWidget.h"

#define kxPicture_METHODS(X, C)                                          \
  X(C, OVERRIDE, create)                                                 \
  /* An image without pixels (zero width or height) draws nothing. */    \
  X(C, OVERRIDE, paint)                                                  \
  /* The image's size; 0 x 0 without one or when it is scaled to fit. */ \
  X(C, OVERRIDE, getPreferredSize)                                       \
  X(C, OVERRIDE, getPreferredMinimumSize)                                \
  /* One reference held on image; null clears it. */                     \
  X(C, NEW, void, setImage, kxImage* image)                              \
  X(C, NEW, void, setAutoResizeImage, bool resize)                       \
  X(C, NEW, bool, getAutoResizeImage)

#define kxPicture_FIELDS(X, C)       \
  /* One reference held, or null. */ \
  X(C, HOLD, kxImage, image)
struct kxPicture : kxWidget {
  KX_MEMBERS(kxPicture, kxWidget)
  KX_FIELDS(kxPicture)
  kxUInt8 autoResizeImage;
};
KX_CLASS(kxPicture)
