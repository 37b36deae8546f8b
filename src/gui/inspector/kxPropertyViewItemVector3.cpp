#include "kxPropertyViewItemVector3.h"

#include "kxHBoxLayout.h"
#include "kxPropertyViewItemAxes.h"
#include "kxString.h"
#include "kxVector3Widget.h"

KX_DEFINE_CLASS(kxPropertyViewItemVector3)

bool kxPropertyViewItemVector3::create(kxPropertyViewItemVector3* self) {
  self->vectorWidget = nullptr;
  if (!kxSuper<kxPropertyViewItemVector3>()->create(self)) return false;
  self->vectorWidget = kxVector3Widget_ctor(nullptr, true);
  if (!kxPropertyViewItem_placeWidget(self, self->vectorWidget, kxHBoxLayout_ctor(nullptr, true))) return false;
  kxVector3Widget* widget = self->vectorWidget;
  kxSigSlot_connect(widget, "sigValueXChanged", self, "slotValueXChanged", kxVT(self)->slotValueXChanged);
  kxSigSlot_connect(widget, "sigValueYChanged", self, "slotValueYChanged", kxVT(self)->slotValueYChanged);
  kxSigSlot_connect(widget, "sigValueZChanged", self, "slotValueZChanged", kxVT(self)->slotValueZChanged);
  return true;
}

void kxPropertyViewItemVector3::destroy(kxPropertyViewItemVector3* self) {
  kxSuper<kxPropertyViewItemVector3>()->destroy(self);
}

const char* kxPropertyViewItemVector3::getHandledType(kxPropertyViewItemVector3*) { return "kxVector3"; }

void kxPropertyViewItemVector3::initWidget(kxPropertyViewItemVector3* self, kxString* unitType) {
  if (self->vectorWidget && unitType) kxWidget_setUnitType(self->vectorWidget, kxString_get(unitType));
}

void kxPropertyViewItemVector3::updateFromProperty(kxPropertyViewItemVector3* self) {
  kxVector3* value = nullptr;
  kxPropertyViewItem_getValue(self, &value);
  if (self->vectorWidget && value) kxVector3Widget_setValue(self->vectorWidget, value);
}

void kxPropertyViewItemVector3::handleConflict(kxPropertyViewItemVector3* self) {
  if (!self->vectorWidget) return;
  kxFloatSpinBox* const boxes[] = {self->vectorWidget->xSpinBox, self->vectorWidget->ySpinBox,
                                   self->vectorWidget->zSpinBox};
  kxPropertyViewItemAxes_mark<kxVector3>(self, boxes);
}

void kxPropertyViewItemVector3_setValue(kxPropertyViewItemVector3* editor, int axis, double value) {
  kxPropertyViewItemAxes_write<kxVector3>(editor, axis, value);
}

void kxPropertyViewItemVector3::slotValueXChanged(kxPropertyViewItemVector3* self, double x) {
  kxPropertyViewItemVector3_setValue(self, 0, x);
}

void kxPropertyViewItemVector3::slotValueYChanged(kxPropertyViewItemVector3* self, double y) {
  kxPropertyViewItemVector3_setValue(self, 1, y);
}

void kxPropertyViewItemVector3::slotValueZChanged(kxPropertyViewItemVector3* self, double z) {
  kxPropertyViewItemVector3_setValue(self, 2, z);
}
