/*
 * Gives the bar a flow layout with 2-pixel margin and spacing, which the widget takes over, and
 * horizontal size flag 1.
 */
#include "kxRibbonBar.h"

#include "kxFlowLayout.h"

KX_DEFINE_CLASS(kxRibbonBar)

bool kxRibbonBar::create(kxRibbonBar* self) {
  if (!kxSuper<kxRibbonBar>()->create(self)) return false;
  kxFlowLayout* flow = kxFlowLayout_ctor(nullptr, true);
  kxLayout_setMargin(flow, 2);
  kxLayout_setSpacing(flow, 2);
  kxWidget_setLayout(self, flow);
  kxWidget_setSizeFlagH(self, 1);
  return true;
}

void kxRibbonBar::destroy(kxRibbonBar* self) { kxSuper<kxRibbonBar>()->destroy(self); }
