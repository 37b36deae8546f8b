// kxRadioButton: an auto-exclusive checkable button drawn as a 16 x 16 box with a square mark
// when checked, its text at x = 20. Checking it unchecks the checkable buttons beside it.
#pragma once

#include "kxBaseButton.h"

#define kxRadioButton_METHODS(X, C)                                                               \
  X(C, OVERRIDE, create)                                                                          \
  X(C, OVERRIDE, destroy)                                                                         \
  X(C, OVERRIDE, paint)                                                                           \
  /* Text width + 20 by max(font height, 16); 0 x 0 without a font. */                            \
  X(C, OVERRIDE, getPreferredSize)                                                                \
  X(C, OVERRIDE, getPreferredMinimumSize)

struct kxRadioButton : kxBaseButton {
  KX_MEMBERS(kxRadioButton, kxBaseButton)
};
KX_CLASS(kxRadioButton)
