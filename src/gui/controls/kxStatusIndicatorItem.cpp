/*
 * Turns a tool button into a status indicator button. initItem binds the action and caps the
 * button and its image to a square side derived from the font height.
 */
#include "kxStatusIndicatorItem.h"

#include "kxControls.h"

KX_DEFINE_CLASS(kxStatusIndicatorItem)

kxInt32 kxStatusIndicatorItem_side(kxWidget* widget) { return kxControls_fontHeight(kxWidget_getFont(widget)) + 2; }

void kxStatusIndicatorItem_limit(kxWidget* widget, kxInt32 side, bool fixedWidth) {
  // Without fixedWidth only the height is capped, so text can widen the button.
  if (fixedWidth) kxWidget_setMaximumWidth(widget, side);
  kxWidget_setMaximumHeight(widget, side);
}

bool kxStatusIndicatorItem::create(kxStatusIndicatorItem* self) {
  if (!kxSuper<kxStatusIndicatorItem>()->create(self)) return false;
  kxToolButton_setType(self, kxToolButtonType_ImageText);
  return true;
}

void kxStatusIndicatorItem::destroy(kxStatusIndicatorItem* self) { kxSuper<kxStatusIndicatorItem>()->destroy(self); }

void kxStatusIndicatorItem::initItem(kxStatusIndicatorItem* self, kxAction* action, bool fixedWidth) {
  kxInt32 side = kxStatusIndicatorItem_side(self);
  kxToolButton_setDefaultAction(self, action);
  kxStatusIndicatorItem_limit(self, side, fixedWidth);
  kxBaseButton_setImageSize(self, kxSize{side, side});
}
