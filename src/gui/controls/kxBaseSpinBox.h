// kxBaseSpinBox: the numeric entry field: a line editor with two small arrow buttons at its
// right, the upper stepping up, the lower down, and an optional suffix shown behind the number.
// Subclasses hold the number and fill in the three slots: a finished edit (the editor's
// "endEdit") and the arrows' clicks.
#pragma once

#include <string>

#include "kxWidget.h"

struct kxLineEdit;
struct kxToolButton;

#define kxBaseSpinBox_METHODS(X, C)                                                               \
  X(C, OVERRIDE, create)                                                                          \
  X(C, OVERRIDE, destroy)                                                                         \
  /* The line editor's live text, owned by the editor. */                                         \
  X(C, NEW, kxString*, getText)                                                                   \
  /* The suffix, owned by the spin box. */                                                        \
  X(C, NEW, kxString*, getSuffix)                                                                 \
  /* Copies the characters; null changes nothing. Shown from the next setValue on. */             \
  X(C, NEW, void, setSuffix, kxString* suffix)                                                    \
  /* Run when an edit that changed the text ends; empty here. */                                  \
  X(C, NEW, void, slotTextEdited)                                                                 \
  /* Run on the up button's "click"; empty here. */                                               \
  X(C, NEW, void, slotUpClicked)                                                                  \
  /* Run on the down button's "click"; empty here. */                                             \
  X(C, NEW, void, slotDownClicked)

struct kxBaseSpinBox : kxWidget {
  KX_MEMBERS(kxBaseSpinBox, kxWidget)
  // Children.
  kxLineEdit* lineEdit;
  kxToolButton* upButton;
  kxToolButton* downButton;
  // Owned.
  kxString* suffix;
};
KX_CLASS(kxBaseSpinBox)

// Puts text into the line editor.
void kxBaseSpinBox_setFieldText(kxBaseSpinBox* box, const char* text);
// Selects the editor's whole text; with caretToEnd the caret goes to the selection's end.
void kxBaseSpinBox_selectAll(kxBaseSpinBox* box, bool caretToEnd);
// The text with every occurrence of the suffix (none when empty) and then every blank removed;
// empty for a null text.
std::string kxBaseSpinBox_bareNumber(kxString* text, kxString* suffix);
// v limited to the range: above the maximum gives the maximum, else below the minimum the minimum.
template <class T>
T kxBaseSpinBox_limit(T v, T minimum, T maximum) {
  if (v > maximum) return maximum;
  return v < minimum ? minimum : v;
}
