// kxPushButton: the command button: a decorator panel with an optional image at its left and a
// text, drawn sunk and shifted one pixel while pressed or checked.
#pragma once

#include "kxBaseButton.h"

#define kxPushButton_METHODS(X, C)                                                                \
  X(C, OVERRIDE, create)                                                                          \
  X(C, OVERRIDE, destroy)                                                                         \
  X(C, OVERRIDE, paint)                                                                           \
  /* Image width + text width + 12 by max(image height, font height) + 8; 0 x 0 without font. */ \
  X(C, OVERRIDE, getPreferredSize)                                                                \
  X(C, OVERRIDE, getPreferredMinimumSize)

struct kxPushButton : kxBaseButton {
  KX_MEMBERS(kxPushButton, kxBaseButton)
};
KX_CLASS(kxPushButton)
