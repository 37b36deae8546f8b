// kxStatusIndicator: a compact row for a status bar: an optional caption, then small indicators,
// buttons made from actions and widgets of the caller's, all sized to the height of the font.
// Its own size stays at its preferred size.
#pragma once

#include "kxFrame.h"

struct kxAction;
struct kxHBoxLayout;
struct kxLabel;

#define kxStatusIndicator_METHODS(X, C)                                                      \
  X(C, OVERRIDE, create)                                                                     \
  /* Appends an indicator button bound to the action; null adds nothing. */                  \
  X(C, NEW, void, addIndicatorAction, kxAction* action, bool fixedWidth)                     \
  /* Limits the widget to the font height + 2 (in width too when fixedWidth) and appends it; \
     null adds nothing. */                                                                   \
  X(C, NEW, void, addIndicatorWidget, kxWidget* widget, bool fixedWidth)                     \
  /* Copies the caption, shown exactly when not empty; null changes nothing. */              \
  X(C, NEW, void, setLabel, kxString* text)                                                  \
  /* The caption's text, owned by its label. */                                              \
  X(C, NEW, kxString*, getLabel)

#define kxStatusIndicator_FIELDS(X, C)      \
  /* Owned as the indicator's layout. */    \
  X(C, LINK, kxHBoxLayout, indicatorLayout) \
  /* Child. */                              \
  X(C, CHILD, kxLabel, captionLabel)
struct kxStatusIndicator : kxFrame {
  KX_MEMBERS(kxStatusIndicator, kxFrame)
  KX_FIELDS(kxStatusIndicator)
};
KX_CLASS(kxStatusIndicator)
