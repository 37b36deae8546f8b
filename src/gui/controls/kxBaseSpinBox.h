// kxBaseSpinBox: the numeric entry field: a line editor with two small arrow buttons at its
// right, the upper stepping up, the lower down, and an optional suffix shown behind the number.
// Subclasses hold the number and fill in the three slots: a finished edit (the editor's
// "endEdit") and the arrows' clicks.
#pragma once

#include <string>

#include "kxWidget.h"

struct kxLineEdit;
struct kxToolButton;

#define kxBaseSpinBox_METHODS(X, C)                                                   \
  X(C, OVERRIDE, create)                                                              \
  /* The line editor's live text, owned by the editor. */                             \
  X(C, NEW, kxString*, getText)                                                       \
  /* The suffix, owned by the spin box. */                                            \
  X(C, NEW, kxString*, getSuffix)                                                     \
  /* Copies the characters; null changes nothing. Shown from the next setValue on. */ \
  X(C, NEW, void, setSuffix, kxString* suffix)                                        \
  /* Run when an edit that changed the text ends; empty here. */                      \
  X(C, NEW, void, slotTextEdited)                                                     \
  /* Run on the up button's "click"; empty here. */                                   \
  X(C, NEW, void, slotUpClicked)                                                      \
  /* Run on the down button's "click"; empty here. */                                 \
  X(C, NEW, void, slotDownClicked)

#define kxBaseSpinBox_FIELDS(X, C)      \
  /* Children. */                       \
  X(C, CHILD, kxLineEdit, lineEdit)     \
  X(C, CHILD, kxToolButton, upButton)   \
  X(C, CHILD, kxToolButton, downButton) \
  X(C, OWN, kxString, suffix)
struct kxBaseSpinBox : kxWidget {
  KX_MEMBERS(kxBaseSpinBox, kxWidget)
  KX_FIELDS(kxBaseSpinBox)
};
KX_CLASS(kxBaseSpinBox)

// Puts text into the line editor.
void kxBaseSpinBox_setFieldText(kxBaseSpinBox* box, const char* text);
// Selects the editor's whole text; with caretToEnd the caret goes to the selection's end.
void kxBaseSpinBox_selectAll(kxBaseSpinBox* box, bool caretToEnd);
// The text with every occurrence of the suffix (none when empty) and then every blank removed;
// empty for a null text.
std::string kxBaseSpinBox_bareNumber(kxString* text, kxString* suffix);
// Sets text to the number, followed by " <suffix>" when the spin box has a suffix.
void kxBaseSpinBox_setNumberText(kxBaseSpinBox* box, kxString* text, const char* number);
// v limited to the range: above the maximum gives the maximum, else below the minimum the minimum.
template <class T>
T kxBaseSpinBox_limit(T v, T minimum, T maximum) {
  if (v > maximum) return maximum;
  return v < minimum ? minimum : v;
}

// The value operations of a spin box class C of values T, in this order after its overrides.
// The stores are plain: a value is not limited again.
#define KX_SPIN_BOX_OPERATIONS(X, C, T)                                               \
  X(C, NEW, void, setMinimum, T minimum)                                              \
  X(C, NEW, T, getMinimum)                                                            \
  X(C, NEW, void, setMaximum, T maximum)                                              \
  X(C, NEW, T, getMaximum)                                                            \
  /* Shows value and stores it unlimited, then emits "sigValueChanged". */            \
  X(C, NEW, void, setValue, T value)                                                  \
  X(C, NEW, T, getValue)                                                              \
  X(C, NEW, void, setRange, T minimum, T maximum)                                     \
  X(C, NEW, void, setStep, T step)                                                    \
  X(C, NEW, T, getStep)

// Defines the plain stores and reads of a spin box class C of values T, whose fields minimum,
// maximum, step and value hold them: setMinimum, getMinimum, setMaximum, getMaximum, getValue,
// setRange, setStep and getStep.
#define KX_SPIN_BOX_VALUES(C, T)                                      \
  void C::setMinimum(C* self, T minimum) { self->minimum = minimum; } \
  T C::getMinimum(C* self) { return self->minimum; }                  \
  void C::setMaximum(C* self, T maximum) { self->maximum = maximum; } \
  T C::getMaximum(C* self) { return self->maximum; }                  \
  T C::getValue(C* self) { return self->value; }                      \
  void C::setRange(C* self, T minimum, T maximum) {                   \
    C##_setMinimum(self, minimum);                                    \
    C##_setMaximum(self, maximum);                                    \
  }                                                                   \
  void C::setStep(C* self, T step) { self->step = step; }             \
  T C::getStep(C* self) { return self->step; }
