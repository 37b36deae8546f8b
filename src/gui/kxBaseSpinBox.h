// kxBaseSpinBox: the numeric entry field: a one-line text field with two small arrow buttons at
// its right, the upper stepping up, the lower down, and an optional suffix shown behind the
// number. Subclasses hold the number and fill in the three slots: a finished edit and the clicks.
//
// Until the toolkit has its line editor, the field is drawn and edited by the spin box itself:
// it takes the input focus, typed characters replace the selected text or are appended,
// Backspace removes the last character, and Return or leaving the field ends an edit that
// changed the text.
#pragma once

#include <string>

#include "kxWidget.h"

struct kxToolButton;

#define kxBaseSpinBox_METHODS(X, C)                                                               \
  X(C, OVERRIDE, create)                                                                          \
  X(C, OVERRIDE, destroy)                                                                         \
  /* The field: its background, the text at its left, its border. */                              \
  X(C, OVERRIDE, paint)                                                                           \
  /* Typing into the field; Return ends the edit. */                                              \
  X(C, OVERRIDE, processKeyEvent)                                                                 \
  /* Leaving the field ends the edit. */                                                          \
  X(C, OVERRIDE, processFocusEvent)                                                               \
  /* The field's text plus the buttons' column by the font's height plus 6; the buttons' size    \
     without a font. */                                                                           \
  X(C, OVERRIDE, getPreferredSize)                                                                \
  X(C, OVERRIDE, getPreferredMinimumSize)                                                         \
  /* The field's live text, owned by the spin box. */                                             \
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
  // The field's text; owned.
  kxString* lineText;
  // Children.
  kxToolButton* upButton;
  kxToolButton* downButton;
  // Owned.
  kxString* suffix;
  // The text changed since the last edit ended.
  kxUInt8 edited;
  // The whole text is selected: the next character typed replaces it.
  kxUInt8 selected;
};
KX_CLASS(kxBaseSpinBox)

// Puts text into the field, as the field's own setText: no edit is pending afterwards.
void kxBaseSpinBox_setFieldText(kxBaseSpinBox* box, const char* text);
// Selects the whole text of the field.
void kxBaseSpinBox_selectAll(kxBaseSpinBox* box);
// The text with every occurrence of the suffix (none when empty) and then every blank removed;
// empty for a null text.
std::string kxBaseSpinBox_bareNumber(kxString* text, kxString* suffix);
// v limited to the range: above the maximum gives the maximum, else below the minimum the minimum.
template <class T>
T kxBaseSpinBox_limit(T v, T minimum, T maximum) {
  if (v > maximum) return maximum;
  return v < minimum ? minimum : v;
}
