// kxSlider: the value slider: a groove line and a small handle dragged along it, a press beside
// the handle steps a page, the wheel a line. Horizontal by default (value grows to the right);
// vertical sliders grow upwards. Takes the input focus when pressed, handles no keys.
#pragma once

#include "kxBaseSlider.h"

#define kxSlider_METHODS(X, C)                                                                    \
  X(C, OVERRIDE, create)                                                                          \
  X(C, OVERRIDE, destroy)                                                                         \
  X(C, OVERRIDE, paint)                                                                           \
  /* Presses on the handle start a drag, beside it step a page; then the wheel stepping. */       \
  X(C, OVERRIDE, processMouseEvent)                                                               \
  /* One pixel per unit of the maximum, plus 10, by 16. */                                        \
  X(C, OVERRIDE, getPreferredSize)                                                                \
  /* 80 by 16. */                                                                                 \
  X(C, OVERRIDE, getPreferredMinimumSize)                                                         \
  /* The handle's offset along its axis: 0 .. W - 10 across, 0 .. -(H - 16) upwards; 0 for an     \
     empty range. */                                                                              \
  X(C, NEW, kxInt32, getSliderPos)                                                                \
  /* Does nothing: the position follows the value. */                                             \
  X(C, NEW, void, setSliderPos, kxInt32 pos)

struct kxSlider : kxBaseSlider {
  KX_MEMBERS(kxSlider, kxBaseSlider)
  kxInt32 dragOffsetX;
  kxInt32 dragOffsetY;
  kxUInt8 dragging;
};
KX_CLASS(kxSlider)

// The handle's rectangle in the slider's coordinates.
kxRect kxSlider_getHandleRect(kxSlider* slider);
