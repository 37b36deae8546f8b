// kxStatusIndicatorItem: the indicator button of a status indicator: a tool button with image and
// text, bound to an action and sized to the height of the font.
#pragma once

#include "kxToolButton.h"

#define kxStatusIndicatorItem_METHODS(X, C)                                                       \
  X(C, OVERRIDE, create)                                                                          \
  X(C, OVERRIDE, destroy)                                                                         \
  /* Binds the action as the default action; at most the font height + 2 high (and wide when     \
     fixedWidth), its image that size square. Without a font the limit is 2. */                   \
  X(C, NEW, void, initItem, kxAction* action, bool fixedWidth)

struct kxStatusIndicatorItem : kxToolButton {
  KX_MEMBERS(kxStatusIndicatorItem, kxToolButton)
};
KX_CLASS(kxStatusIndicatorItem)

// The height of the widget's font + 2, the side of a status indicator's items.
kxInt32 kxStatusIndicatorItem_side(kxWidget* widget);
// Limits the widget to side high, and wide too when fixedWidth.
void kxStatusIndicatorItem_limit(kxWidget* widget, kxInt32 side, bool fixedWidth);
