/*
 * Builds a framed row on a horizontal layout with margin 1 and spacing 0. The caption label is
 * added first, so it stays leftmost, and it is hidden until setLabel gives it text. Indicator
 * buttons and caller widgets are appended after it, each capped to the font height + 2.
 */
#include "kxStatusIndicator.h"

#include "kxHBoxLayout.h"
#include "kxLabel.h"
#include "kxStatusIndicatorItem.h"
#include "kxString.h"

KX_DEFINE_CLASS(kxStatusIndicator)

bool kxStatusIndicator::create(kxStatusIndicator* self) {
  if (!kxFields_create(self)) return false;
  self->indicatorLayout = kxHBoxLayout_ctor(nullptr, true);
  kxWidget_setLayout(self, self->indicatorLayout);
  kxLayout_setMargin(self->indicatorLayout, 1);
  kxLayout_setSpacing(self->indicatorLayout, 0);
  // Size flags 1, 1 keep the row at its preferred size in both directions.
  kxWidget_setSizeFlags(self, 1, 1);
  self->captionLabel = kxLabel_ctor(nullptr, true);
  kxWidget_setVisible(self->captionLabel, false);
  kxLayout_addWidget(self->indicatorLayout, self->captionLabel);
  return true;
}

void kxStatusIndicator::addIndicatorAction(kxStatusIndicator* self, kxAction* action, bool fixedWidth) {
  if (!action) return;
  kxStatusIndicatorItem* item = kxStatusIndicatorItem_ctor(nullptr, true);
  kxStatusIndicatorItem_initItem(item, action, fixedWidth);
  kxLayout_addWidget(self->indicatorLayout, item);
}

void kxStatusIndicator::addIndicatorWidget(kxStatusIndicator* self, kxWidget* widget, bool fixedWidth) {
  if (!widget) return;
  // The limit comes from the indicator's own font, not the widget's.
  kxStatusIndicatorItem_limit(widget, kxStatusIndicatorItem_side(self), fixedWidth);
  kxLayout_addWidget(self->indicatorLayout, widget);
}

void kxStatusIndicator::setLabel(kxStatusIndicator* self, kxString* text) {
  if (!text) return;
  kxLabel_setText(self->captionLabel, text);
  // An empty text keeps the label in the layout but hides it.
  kxWidget_setVisible(self->captionLabel, !kxString_isEmpty(text));
}

kxString* kxStatusIndicator::getLabel(kxStatusIndicator* self) { return kxLabel_getText(self->captionLabel); }
