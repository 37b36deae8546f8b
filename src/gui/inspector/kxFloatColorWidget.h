// kxFloatColorWidget: edits a kxFloatColor with four spin boxes in a row, red, green, blue and
// alpha, each over 0 .. 1.
// Signal: "sigValueChanged"(const kxFloatColor*) after any spin box reports a value, the colour
// as the four boxes hold it then.
#pragma once

#include "kxFloatColor.h"
#include "kxWidget.h"

struct kxFloatSpinBox;

#define kxFloatColorWidget_METHODS(X, C)                                                     \
  X(C, OVERRIDE, create)                                                                     \
  /* The widget's colour refreshed from the spin boxes; owned by the widget. */              \
  X(C, NEW, const kxFloatColor*, getValue)                                                   \
  /* Sets red, green, blue, then alpha; each box reports its value. Null changes nothing. */ \
  X(C, NEW, void, setValue, const kxFloatColor* colour)                                      \
  X(C, NEW, void, slotValueChanged, double value)                                            \
  /* (colour): the value changed. */                                                         \
  X(C, SIGNAL, "sigValueChanged", const kxFloatColor*)

#define kxFloatColorWidget_FIELDS(X, C) \
  /* Children. */                       \
  X(C, CHILD, kxFloatSpinBox, red)      \
  X(C, CHILD, kxFloatSpinBox, green)    \
  X(C, CHILD, kxFloatSpinBox, blue)     \
  X(C, CHILD, kxFloatSpinBox, alpha)
struct kxFloatColorWidget : kxWidget {
  KX_MEMBERS(kxFloatColorWidget, kxWidget)
  KX_FIELDS(kxFloatColorWidget)
  kxFloatColor value;
};
KX_CLASS(kxFloatColorWidget)
