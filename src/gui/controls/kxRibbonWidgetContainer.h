// kxRibbonWidgetContainer: the part of a ribbon group that holds its buttons in a grid (cells 4
// apart, 4 from the edges).
#pragma once

#include "kxWidget.h"

struct kxGridLayout;

#define kxRibbonWidgetContainer_METHODS(X, C) X(C, OVERRIDE, create)

#define kxRibbonWidgetContainer_FIELDS(X, C)              \
  /* The container's layout, owned through the widget. */ \
  X(C, LINK, kxGridLayout, gridLayout)
struct kxRibbonWidgetContainer : kxWidget {
  KX_MEMBERS(kxRibbonWidgetContainer, kxWidget)
  KX_FIELDS(kxRibbonWidgetContainer)
};
KX_CLASS(kxRibbonWidgetContainer)
