/*
 * Binds an integer spin box to a "kxInt" property. create places it, sets a symmetric 32-bit range
 * and connects "sigValueChanged". updateFromProperty shows the stored value, and each reported
 * value is written to every target.
 */
#include "kxPropertyViewItemInt.h"

#include "kxBoxLayout.h"
#include "kxIntSpinBox.h"

KX_DEFINE_CLASS(kxPropertyViewItemInt)

bool kxPropertyViewItemInt::create(kxPropertyViewItemInt* self) {
  if (!kxFields_create(self)) return false;
  self->spinBox = kxIntSpinBox_ctor(nullptr, true);
  if (!kxPropertyViewItem_placeWidget(self, self->spinBox, kxBoxLayout_ctor(nullptr, true))) return false;
  // The range is symmetric, so -2147483648 lies outside it.
  kxIntSpinBox_setRange(self->spinBox, -2147483647, 2147483647);
  KX_CONNECT(self->spinBox, "sigValueChanged", self, slotValueChanged);
  return true;
}

const char* kxPropertyViewItemInt::getHandledType(kxPropertyViewItemInt*) { return "kxInt"; }

void kxPropertyViewItemInt::initWidget(kxPropertyViewItemInt*, kxString*) {}

void kxPropertyViewItemInt::updateFromProperty(kxPropertyViewItemInt* self) {
  kxInt32 value = 0;
  // If the read stores nothing, the box shows 0.
  kxPropertyViewItem_getValue(self, &value);
  if (self->spinBox) kxIntSpinBox_setValue(self->spinBox, value);
}

void kxPropertyViewItemInt::slotValueChanged(kxPropertyViewItemInt* self, kxInt32 value) {
  kxPropertyViewItem_setAll(self, &value);
}
