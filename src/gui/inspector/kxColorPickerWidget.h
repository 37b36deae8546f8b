// kxColorPickerWidget: a colour wheel beside a vertical brightness slider, above four rows of
// label, slider and spin box for the red, green, blue and alpha bytes, all kept in step with one
// RGBA colour. Picking on the wheel, moving a slider or editing a spin box changes the colour; the
// brightness slider only rebuilds the wheel, which picks again at its cursor.
//
// Signal: "sigValueChanged"(const kxByteColor*: the picker's own value), once per change.
#pragma once

#include "kxByteColor.h"
#include "kxWidget.h"

struct kxColorWheel;
struct kxIntSpinBox;
struct kxSlider;

#define kxColorPickerWidget_METHODS(X, C)                                                        \
  X(C, OVERRIDE, create)                                                                         \
  /* Copies the colour (null is ignored), announces it once and moves the sliders and spin boxes \
     to it; the wheel stores it without moving its cursor. */                                    \
  X(C, NEW, void, setValue, const kxByteColor* color)                                            \
  /* The picker's own value. */                                                                  \
  X(C, NEW, kxByteColor*, getValue)                                                              \
  /* Store the low byte of value as that channel, then setValue with the picker's value. */      \
  X(C, NEW, void, slotRedValueChanged, kxInt32 value)                                            \
  X(C, NEW, void, slotGreenValueChanged, kxInt32 value)                                          \
  X(C, NEW, void, slotBlueValueChanged, kxInt32 value)                                           \
  X(C, NEW, void, slotAlphaValueChanged, kxInt32 value)                                          \
  /* (colour): the value changed. */                                                             \
  X(C, SIGNAL, "sigValueChanged", const kxByteColor*)

#define kxColorPickerWidget_FIELDS(X, C)            \
  /* Children of the picker through its layouts. */ \
  X(C, CHILD, kxColorWheel, wheel)                  \
  X(C, CHILD, kxSlider, brightnessSlider)
struct kxColorPickerWidget : kxWidget {
  KX_MEMBERS(kxColorPickerWidget, kxWidget)
  KX_FIELDS(kxColorPickerWidget)
  // Red, green, blue, alpha.
  kxSlider* sliders[4];
  kxIntSpinBox* spinBoxes[4];
  kxByteColor value;
};
KX_CLASS(kxColorPickerWidget)
