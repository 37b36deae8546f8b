// kxBaseSlider: the integer range model of scroll bars and sliders: bounds, a clamped value,
// a line step and a page step, "valueChanged", and stepping by the mouse wheel. Draws nothing.
#pragma once

#include "kxWidget.h"

#define kxBaseSlider_METHODS(X, C)                                                            \
  X(C, OVERRIDE, create)                                                                      \
  X(C, OVERRIDE, destroy)                                                                     \
  /* A wheel event is consumed; down adds the line step, up takes it away. */                 \
  X(C, OVERRIDE, processMouseEvent)                                                           \
  /* Plain stores: the value is not clamped again. */                                         \
  X(C, NEW, void, setMaximum, kxInt32 maximum)                                                \
  X(C, NEW, kxInt32, getMaximum)                                                              \
  X(C, NEW, void, setMinimum, kxInt32 minimum)                                                \
  X(C, NEW, kxInt32, getMinimum)                                                              \
  X(C, NEW, void, setRange, kxInt32 minimum, kxInt32 maximum)                                 \
  X(C, NEW, kxInt32, getValue)                                                                \
  /* Nothing when value is the stored one; else raised to the minimum, lowered to the maximum \
     and "valueChanged" emitted. */                                                           \
  X(C, NEW, void, setValue, kxInt32 value)                                                    \
  X(C, NEW, void, setLineStep, kxInt32 step)                                                  \
  X(C, NEW, kxInt32, getLineStep)                                                             \
  X(C, NEW, void, setPageStep, kxInt32 step)                                                  \
  X(C, NEW, kxInt32, getPageStep)                                                             \
  /* (value): the value changed. */                                                           \
  X(C, SIGNAL, "valueChanged", kxInt32)

struct kxBaseSlider : kxWidget {
  KX_MEMBERS(kxBaseSlider, kxWidget)
  kxInt32 minimum;
  kxInt32 maximum;
  kxInt32 value;
  kxInt32 lineStep;
  kxInt32 pageStep;
};
KX_CLASS(kxBaseSlider)
