// kxRibbonBar: a row of ribbon groups, added through its layout, flowed left to right at their
// preferred sizes and wrapped onto further rows when the bar is narrow. A tab widget whose pages
// are ribbon bars makes a ribbon with pages.
#pragma once

#include "kxWidget.h"

#define kxRibbonBar_METHODS(X, C) \
  X(C, OVERRIDE, create)          \
  X(C, OVERRIDE, destroy)

struct kxRibbonBar : kxWidget {
  KX_MEMBERS(kxRibbonBar, kxWidget)
};
KX_CLASS(kxRibbonBar)
