// kxPushButton: the command button: a decorator panel with an optional image at its left and a
// text, drawn sunk and shifted one pixel while pressed or checked. Its checkable flag is also the
// property "checkable", so that it can be set by name and its changes heard.
#pragma once

#include "kxBaseButton.h"

#define kxPushButton_METHODS(X, C)                                                                \
  X(C, OVERRIDE, create)                                                                          \
  X(C, OVERRIDE, destroy)                                                                         \
  X(C, OVERRIDE, paint)                                                                           \
  /* Image width + text width + 12 by max(image height, font height) + 8; 0 x 0 without font. */ \
  X(C, OVERRIDE, getPreferredSize)                                                                \
  X(C, OVERRIDE, getPreferredMinimumSize)                                                         \
  /* The checkable flag as the property "checkable" (category "general"): a change made by        \
     setCheckable or by setProperty emits "sigcheckableChanging"(new flag) before and             \
     "sigcheckableChanged"(flag) after it (twice, as every property with a setter does), the flag \
     as a kxInt32 0 or 1; setting the flag it has already changes and emits nothing. */           \
  X(C, PROPERTY, kxBool, checkable, general, isCheckable, setCheckable)

struct kxPushButton : kxBaseButton {
  KX_MEMBERS(kxPushButton, kxBaseButton)
};
KX_CLASS(kxPushButton)
