#include "kxPropertyViewItemVector2.h"

#include "kxHBoxLayout.h"
#include "kxPropertyViewItemAxes.h"
#include "kxString.h"
#include "kxVector2Widget.h"

KX_DEFINE_CLASS(kxPropertyViewItemVector2)

bool kxPropertyViewItemVector2::create(kxPropertyViewItemVector2* self) {
  self->vectorWidget = nullptr;
  if (!kxSuper<kxPropertyViewItemVector2>()->create(self)) return false;
  self->vectorWidget = kxVector2Widget_ctor(nullptr, true);
  if (!kxPropertyViewItem_placeWidget(self, self->vectorWidget, kxHBoxLayout_ctor(nullptr, true))) return false;
  kxVector2Widget* widget = self->vectorWidget;
  kxSigSlot_connect(widget, "sigValueXChanged", self, "slotValueXChanged", kxVT(self)->slotValueXChanged);
  kxSigSlot_connect(widget, "sigValueYChanged", self, "slotValueYChanged", kxVT(self)->slotValueYChanged);
  return true;
}

void kxPropertyViewItemVector2::destroy(kxPropertyViewItemVector2* self) {
  kxSuper<kxPropertyViewItemVector2>()->destroy(self);
}

const char* kxPropertyViewItemVector2::getHandledType(kxPropertyViewItemVector2*) { return "kxVector2"; }

void kxPropertyViewItemVector2::initWidget(kxPropertyViewItemVector2* self, kxString* unitType) {
  if (self->vectorWidget && unitType) kxWidget_setUnitType(self->vectorWidget, kxString_get(unitType));
}

void kxPropertyViewItemVector2::updateFromProperty(kxPropertyViewItemVector2* self) {
  kxVector2* value = nullptr;
  kxPropertyViewItem_getValue(self, &value);
  if (self->vectorWidget && value) kxVector2Widget_setValue(self->vectorWidget, value);
}

void kxPropertyViewItemVector2::handleConflict(kxPropertyViewItemVector2* self) {
  if (!self->vectorWidget) return;
  kxFloatSpinBox* const boxes[] = {self->vectorWidget->xSpinBox, self->vectorWidget->ySpinBox};
  kxPropertyViewItemAxes_mark<kxVector2>(self, boxes);
}

void kxPropertyViewItemVector2_setValue(kxPropertyViewItemVector2* editor, int axis, double value) {
  kxPropertyViewItemAxes_write<kxVector2>(editor, axis, value);
}

void kxPropertyViewItemVector2::slotValueXChanged(kxPropertyViewItemVector2* self, double x) {
  kxPropertyViewItemVector2_setValue(self, 0, x);
}

void kxPropertyViewItemVector2::slotValueYChanged(kxPropertyViewItemVector2* self, double y) {
  kxPropertyViewItemVector2_setValue(self, 1, y);
}
