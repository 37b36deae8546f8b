// kxIntSpinBox: the spin box of a signed 32-bit value. Values set from code are stored as they
// are; committed texts and steps are limited to the range. Emits "sigValueChanged"(int) on
// every setValue.
#pragma once

#include "kxBaseSpinBox.h"

#define kxIntSpinBox_METHODS(X, C)                                                           \
  X(C, OVERRIDE, create)                                                                     \
  X(C, OVERRIDE, destroy)                                                                    \
  /* Reads the text, limits it to the range and sets it; the text is then selected. */       \
  X(C, OVERRIDE, slotTextEdited)                                                             \
  X(C, OVERRIDE, slotUpClicked)                                                              \
  X(C, OVERRIDE, slotDownClicked)                                                            \
  KX_SPIN_BOX_OPERATIONS(X, C, kxInt32)                                                      \
  /* The leading integer of text without the suffix and blanks, saturated to 32 bits; 0 when \
     there is none or text is null. */                                                       \
  X(C, NEW, void, getValueFromText, kxString* text, kxInt32* value)                          \
  /* "<value>" or "<value> <suffix>" into text; nothing for a null text. */                  \
  X(C, NEW, void, getTextFromValue, kxInt32 value, kxString* text)                           \
  /* (value): the value changed. */                                                          \
  X(C, SIGNAL, "sigValueChanged", kxInt32)

struct kxIntSpinBox : kxBaseSpinBox {
  KX_MEMBERS(kxIntSpinBox, kxBaseSpinBox)
  kxInt32 minimum;
  kxInt32 maximum;
  kxInt32 step;
  kxInt32 value;
};
KX_CLASS(kxIntSpinBox)
