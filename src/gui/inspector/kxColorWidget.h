// kxColorWidget: a colour swatch: a 24 x 22 rounded rectangle filled with one RGBA byte colour.
// A press (any button) opens a popup titled "Choose color" holding a new colour picker set to the
// swatch's colour; each change made there becomes the swatch's colour.
// Signal: "sigValueChanged"(const kxByteColor*) after every setValue, the swatch's own colour.
#pragma once

#include "kxByteColor.h"
#include "kxWidget.h"

struct kxPopupWidget;

#define kxColorWidget_METHODS(X, C)                                                            \
  X(C, OVERRIDE, create)                                                                       \
  X(C, OVERRIDE, paint)                                                                        \
  /* 24 x 22. */                                                                               \
  X(C, OVERRIDE, getPreferredSize)                                                             \
  X(C, OVERRIDE, getPreferredMinimumSize)                                                      \
  X(C, OVERRIDE, processMouseEvent)                                                            \
  /* Copies the colour and emits "sigValueChanged", also for an unchanged colour; null changes \
     nothing. Also the slot of the picker's "sigValueChanged". */                              \
  X(C, NEW, void, setValue, const kxByteColor* colour)                                         \
  /* The swatch's own colour; the next setValue overwrites it. */                              \
  X(C, NEW, const kxByteColor*, getValue)                                                      \
  /* (colour): the value changed. */                                                           \
  X(C, SIGNAL, "sigValueChanged", const kxByteColor*)

#define kxColorWidget_FIELDS(X, C) X(C, OWN, kxPopupWidget, popup)
struct kxColorWidget : kxWidget {
  KX_MEMBERS(kxColorWidget, kxWidget)
  KX_FIELDS(kxColorWidget)
  kxByteColor value;
};
KX_CLASS(kxColorWidget)
