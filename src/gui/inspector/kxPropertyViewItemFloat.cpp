/*
 * Binds a floating spin box to a "kxFloat" property. create places it, limits its range and
 * connects "sigValueChanged". The property's unit goes to the box at init and on every unit
 * change. updateFromProperty shows the stored value, and each reported value is written to every
 * target.
 */
#include "kxPropertyViewItemFloat.h"

#include "kxBoxLayout.h"
#include "kxFloatSpinBox.h"
#include "kxString.h"

KX_DEFINE_CLASS(kxPropertyViewItemFloat)

namespace {
// The largest single-precision magnitude.
constexpr double kLimit = 3.4028234663852886e38;
}  // namespace

bool kxPropertyViewItemFloat::create(kxPropertyViewItemFloat* self) {
  if (!kxFields_create(self)) return false;
  self->spinBox = kxFloatSpinBox_ctor(nullptr, true);
  if (!kxPropertyViewItem_placeWidget(self, self->spinBox, kxBoxLayout_ctor(nullptr, true))) return false;
  // The range is symmetric, -kLimit .. kLimit, matching the finite single-precision span.
  kxFloatSpinBox_setRange(self->spinBox, -kLimit, kLimit);
  KX_CONNECT(self->spinBox, "sigValueChanged", self, slotValueChanged);
  return true;
}

const char* kxPropertyViewItemFloat::getHandledType(kxPropertyViewItemFloat*) { return "kxFloat"; }

void kxPropertyViewItemFloat::initWidget(kxPropertyViewItemFloat* self, kxString* unitType) {
  if (self->spinBox && unitType) kxWidget_setUnitType(self->spinBox, kxString_get(unitType));
}

void kxPropertyViewItemFloat::updateUnitType(kxPropertyViewItemFloat* self, kxString* unitType) {
  // Unit changes reuse initWidget, so a null unit leaves the box's current unit untouched.
  kxPropertyViewItemFloat::initWidget(self, unitType);
}

void kxPropertyViewItemFloat::updateFromProperty(kxPropertyViewItemFloat* self) {
  double value = 0;
  // If the read stores nothing, the box shows 0.
  kxPropertyViewItem_getValue(self, &value);
  if (self->spinBox) kxFloatSpinBox_setValue(self->spinBox, value);
}

void kxPropertyViewItemFloat::slotValueChanged(kxPropertyViewItemFloat* self, double value) {
  kxPropertyViewItem_setAll(self, &value);
}
