// kxScrollBar: a slider model drawn as a back arrow, a track with a slider sized by the page
// step's share of the range, and a forward arrow. Arrows step by a line, the track by a page,
// the slider follows a drag.
#pragma once

#include "kxBaseSlider.h"

#define kxScrollBar_METHODS(X, C)                                                                 \
  X(C, OVERRIDE, create)                                                                          \
  X(C, OVERRIDE, destroy)                                                                         \
  X(C, OVERRIDE, paint)                                                                           \
  /* Moves, presses, drags and releases; then the wheel stepping of the model. */                 \
  X(C, OVERRIDE, processMouseEvent)                                                               \
  /* 18 thick, 65535 long. */                                                                     \
  X(C, OVERRIDE, getPreferredSize)                                                                \
  /* 18 thick, 34 long. */                                                                        \
  X(C, OVERRIDE, getPreferredMinimumSize)

struct kxScrollBar : kxBaseSlider {
  KX_MEMBERS(kxScrollBar, kxBaseSlider)
  kxInt32 dragOffsetX;
  kxInt32 dragOffsetY;
  kxUInt8 dragging;
  kxUInt8 backPressed;
  kxUInt8 forwardPressed;
  kxUInt8 sliderHovered;
  kxUInt8 hovered;
};
KX_CLASS(kxScrollBar)

// The slider's rectangle in the bar's coordinates; empty (length 0) for an empty range.
kxRect kxScrollBar_getSliderRect(kxScrollBar* bar);
// Recomputes the hover flags for the pointer at (x, y).
void kxScrollBar_updateHiliteStates(kxScrollBar* bar, kxInt32 x, kxInt32 y);
