// kxCheckBox: a checkable button drawn as a 16 x 16 box at the left edge, filled with the
// selection colour and marked when checked, with its text at x = 20. A click toggles it.
#pragma once

#include "kxBaseButton.h"

#define kxCheckBox_METHODS(X, C)                                                                  \
  X(C, CLASS_HOOK, classInit)                                                                     \
  /* Releases the check mark shared by every check box. */                                        \
  X(C, CLASS_HOOK, classDestroy)                                                                  \
  X(C, OVERRIDE, create)                                                                          \
  X(C, OVERRIDE, destroy)                                                                         \
  X(C, OVERRIDE, paint)                                                                           \
  /* Text width + 20 by max(font height, 16); 0 x 0 without a font. */                            \
  X(C, OVERRIDE, getPreferredSize)                                                                \
  X(C, OVERRIDE, getPreferredMinimumSize)

struct kxCheckBox : kxBaseButton {
  KX_MEMBERS(kxCheckBox, kxBaseButton)
  // The mark, fetched from the first checked box painted and kept for all; one reference held.
  static kxImage* _checkimage;
};
KX_CLASS(kxCheckBox)

// What the two toggle buttons share: text width + 20 by max(font height, 16), 0 x 0 without a
// font.
kxSize kxCheckBox_toggleSize(kxBaseButton* button);
// Draws the button's text at x = 20, centred vertically, in the foreground colour.
void kxCheckBox_drawToggleText(kxBaseButton* button, kxPainter* painter);
// Lets the decorator outline the 16 x 16 box at the clip origin.
void kxCheckBox_drawBoxBorder(kxBaseButton* button, kxPainter* painter);
