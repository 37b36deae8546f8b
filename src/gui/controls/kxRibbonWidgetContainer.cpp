/*
 * Creates the grid layout that kxRibbonWidget::addWidget fills through the gridLayout field; the
 * widget takes the layout over.
 */
#include "kxRibbonWidgetContainer.h"

#include "kxGridLayout.h"

KX_DEFINE_CLASS(kxRibbonWidgetContainer)

bool kxRibbonWidgetContainer::create(kxRibbonWidgetContainer* self) {
  if (!kxFields_create(self)) return false;
  self->gridLayout = kxGridLayout_ctor(nullptr, true);
  kxLayout_setSpacing(self->gridLayout, 4);
  kxLayout_setMargin(self->gridLayout, 4);
  kxWidget_setLayout(self, self->gridLayout);
  return true;
}
