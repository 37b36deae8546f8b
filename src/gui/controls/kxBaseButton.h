// kxBaseButton: what every clickable button shares: a text, an image, the pressed, checked,
// checkable and auto-exclusive flags. Turns a press and release (mouse or Space) into "click";
// checkable buttons emit "toggled" on every setChecked. Draws nothing of its own.
#pragma once

#include "kxWidget.h"

#define kxBaseButton_METHODS(X, C)                                                               \
  X(C, OVERRIDE, create)                                                                         \
  X(C, OVERRIDE, destroy)                                                                        \
  /* Press, release inside (click), enter and leave; then the widget's hover tracking. */        \
  X(C, OVERRIDE, processMouseEvent)                                                              \
  /* Space press and release click the button; other keys are left to the parent. */             \
  X(C, OVERRIDE, processKeyEvent)                                                                \
  /* False also ends a mouse press in progress, on whichever button it is. */                    \
  X(C, NEW, void, setPressed, bool pressed)                                                      \
  X(C, NEW, bool, isPressed)                                                                     \
  /* One reference held on image; null clears it. */                                             \
  X(C, NEW, void, setImage, kxImage* image)                                                      \
  /* The held image or null; not owned by the caller. */                                         \
  X(C, NEW, kxImage*, getImage)                                                                  \
  /* Copies the characters; a null text changes nothing. */                                      \
  X(C, NEW, void, setText, kxString* text)                                                       \
  /* The button's own string, live; set it through setText. */                                   \
  X(C, NEW, kxString*, getText)                                                                  \
  /* Ignored unless checkable; unchecks sibling buttons when auto-exclusive; emits "toggled". */ \
  X(C, NEW, void, setChecked, bool checked)                                                      \
  X(C, NEW, bool, isChecked)                                                                     \
  X(C, NEW, bool, isCheckable)                                                                   \
  X(C, NEW, void, setCheckable, bool checkable)                                                  \
  X(C, NEW, bool, isAutoExclusive)                                                               \
  X(C, NEW, void, setAutoExclusive, bool exclusive)                                              \
  X(C, NEW, void, setImageSize, kxSize size)                                                     \
  X(C, NEW, kxSize, getImageSize)                                                                \
  /* (): the button was clicked; (checked): a checkable button changed state. */                 \
  X(C, SIGNAL, "click")                                                                          \
  X(C, SIGNAL, "toggled", bool)

#define kxBaseButton_FIELDS(X, C)    \
  X(C, OWN, kxString, text)          \
  /* One reference held, or null. */ \
  X(C, HOLD, kxImage, image)
struct kxBaseButton : kxWidget {
  KX_MEMBERS(kxBaseButton, kxWidget)
  KX_FIELDS(kxBaseButton)
  kxSize imageSize;
  kxUInt8 pressed;
  kxUInt8 checked;
  kxUInt8 checkable;
  kxUInt8 autoExclusive;
};
KX_CLASS(kxBaseButton)

// The button a mouse press is in progress on, or null; not owned.
kxBaseButton* kxBaseButton_pressedButton();
