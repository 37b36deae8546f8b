#include "kxVector3Widget.h"

#include "kxFloatSpinBox.h"
#include "kxV3.h"
#include "kxVector2Widget.h"

KX_DEFINE_CLASS(kxVector3Widget)

bool kxVector3Widget::create(kxVector3Widget* self) {
  if (!kxSuper<kxVector3Widget>()->create(self)) return false;
  kxV3_set(&self->vector, 0, 0, 0);
  kxFloatSpinBox* boxes[3];
  bool built = kxVector2Widget_buildRow(self, boxes, 3);
  self->xSpinBox = boxes[0];
  self->ySpinBox = boxes[1];
  self->zSpinBox = boxes[2];
  if (!built) return false;
  kxSigSlot_connect(self->xSpinBox, "sigValueChanged", self, "slotValueXChanged", kxVT(self)->slotValueXChanged);
  kxSigSlot_connect(self->ySpinBox, "sigValueChanged", self, "slotValueYChanged", kxVT(self)->slotValueYChanged);
  kxSigSlot_connect(self->zSpinBox, "sigValueChanged", self, "slotValueZChanged", kxVT(self)->slotValueZChanged);
  return true;
}

void kxVector3Widget::destroy(kxVector3Widget* self) { kxSuper<kxVector3Widget>()->destroy(self); }

void kxVector3Widget::setUnitType(kxVector3Widget* self, const char* name) {
  kxWidget_setUnitType(self->xSpinBox, name);
  kxWidget_setUnitType(self->ySpinBox, name);
  kxWidget_setUnitType(self->zSpinBox, name);
  kxSuper<kxVector3Widget>()->setUnitType(self, name);
}

const kxVector3* kxVector3Widget::getValue(kxVector3Widget* self) {
  kxV3_set(&self->vector, kxFloatSpinBox_getValue(self->xSpinBox), kxFloatSpinBox_getValue(self->ySpinBox),
           kxFloatSpinBox_getValue(self->zSpinBox));
  return &self->vector;
}

void kxVector3Widget::setValue(kxVector3Widget* self, const kxVector3* vector) {
  if (!vector) return;
  kxVector3 v = *vector;  // the caller's vector may be this editor's own
  kxFloatSpinBox_setValue(self->xSpinBox, v.x);
  kxFloatSpinBox_setValue(self->ySpinBox, v.y);
  kxFloatSpinBox_setValue(self->zSpinBox, v.z);
}

void kxVector3Widget::slotValueXChanged(kxVector3Widget* self, double x) {
  kxVector2Widget_report(self, "sigValueXChanged", x, kxVector3Widget_getValue(self));
}

void kxVector3Widget::slotValueYChanged(kxVector3Widget* self, double y) {
  kxVector2Widget_report(self, "sigValueYChanged", y, kxVector3Widget_getValue(self));
}

void kxVector3Widget::slotValueZChanged(kxVector3Widget* self, double z) {
  kxVector2Widget_report(self, "sigValueZChanged", z, kxVector3Widget_getValue(self));
}
