// kxFloatSpinBox: the spin box of a double, shown with a number of significant digits and,
// with a unit type such as "length:mm", held in the type's base unit while shown in the named
// unit with its symbol behind. A number typed in another unit of the type ("50 cm") is converted
// on commit. Emits "sigValueChanged"(double, base unit) on every setValue.
#pragma once

#include "kxBaseSpinBox.h"

#define kxFloatSpinBox_METHODS(X, C)                                                              \
  X(C, OVERRIDE, create)                                                                          \
  X(C, OVERRIDE, destroy)                                                                         \
  /* The unit type's symbol becomes the suffix, the type is stored ("sigUnitTypeChanged") and the \
     value shown again in the new unit. */                                                        \
  X(C, OVERRIDE, setUnitType)                                                                     \
  /* Reads the text in the typed or shown unit, limits it in the base unit and sets it. */        \
  X(C, OVERRIDE, slotTextEdited)                                                                  \
  /* Moves the shown number by a step, limited against the shown number. */                       \
  X(C, OVERRIDE, slotUpClicked)                                                                   \
  X(C, OVERRIDE, slotDownClicked)                                                                 \
  /* The value is shown in the shown unit; the step is an amount in the shown unit. */            \
  KX_SPIN_BOX_OPERATIONS(X, C, double)                                                            \
  /* The leading decimal number of text without the suffix and blanks (no infinities, NaN or hex  \
     forms); 0 when there is none or text is null. */                                             \
  X(C, NEW, void, getValueFromText, kxString* text, double* value)                                \
  /* The number with decimals + 1 significant digits ("%g"), then " <suffix>" when there is one;  \
     nothing for a null text. */                                                                  \
  X(C, NEW, void, getTextFromValue, double value, kxString* text)                                 \
  /* Stores decimals and shows the value again. */                                                \
  X(C, NEW, void, setNumDecimals, kxInt32 decimals)                                               \
  X(C, NEW, kxInt32, getNumDecimals)                                                              \
  /* value cut down (towards minus infinity) to the given number of decimal places. */            \
  X(C, CLASS_FN, double, clamp, double value, double decimals)                                    \
  /* (value): the value changed. */                                                               \
  X(C, SIGNAL, "sigValueChanged", double)

struct kxFloatSpinBox : kxBaseSpinBox {
  KX_MEMBERS(kxFloatSpinBox, kxBaseSpinBox)
  double minimum;
  double maximum;
  double step;
  double value;
  kxInt32 decimals;
};
KX_CLASS(kxFloatSpinBox)
