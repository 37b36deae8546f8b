#include "kxVector2Widget.h"

#include "kxFloatSpinBox.h"
#include "kxHBoxLayout.h"
#include "kxV2.h"

KX_DEFINE_CLASS(kxVector2Widget)

namespace {
constexpr double kLimit = 9000000000.0;
}  // namespace

bool kxVector2Widget_buildRow(kxWidget* editor, kxFloatSpinBox** boxes, int count) {
  kxHBoxLayout* row = kxHBoxLayout_ctor(nullptr, true);
  kxWidget_setLayout(editor, row);
  kxLayout_setSpacing(row, 2);
  kxLayout_setMargin(row, 0);
  for (int i = 0; i < count; ++i) boxes[i] = nullptr;
  for (int i = 0; i < count; ++i) {
    boxes[i] = kxFloatSpinBox_ctor(nullptr, true);
    if (!boxes[i]) return false;
    kxFloatSpinBox_setRange(boxes[i], -kLimit, kLimit);
    kxLayout_addWidget(row, boxes[i]);
  }
  return true;
}

bool kxVector2Widget::create(kxVector2Widget* self) {
  if (!kxSuper<kxVector2Widget>()->create(self)) return false;
  kxV2_set(&self->vector, 0, 0);
  kxFloatSpinBox* boxes[2];
  bool built = kxVector2Widget_buildRow(self, boxes, 2);
  self->xSpinBox = boxes[0];
  self->ySpinBox = boxes[1];
  if (!built) return false;
  kxSigSlot_connect(self->xSpinBox, "sigValueChanged", self, "slotValueXChanged", kxVT(self)->slotValueXChanged);
  kxSigSlot_connect(self->ySpinBox, "sigValueChanged", self, "slotValueYChanged", kxVT(self)->slotValueYChanged);
  return true;
}

void kxVector2Widget::destroy(kxVector2Widget* self) { kxSuper<kxVector2Widget>()->destroy(self); }

void kxVector2Widget::setUnitType(kxVector2Widget* self, const char* name) {
  kxWidget_setUnitType(self->xSpinBox, name);
  kxWidget_setUnitType(self->ySpinBox, name);
  kxSuper<kxVector2Widget>()->setUnitType(self, name);
}

const kxVector2* kxVector2Widget::getValue(kxVector2Widget* self) {
  kxV2_set(&self->vector, kxFloatSpinBox_getValue(self->xSpinBox), kxFloatSpinBox_getValue(self->ySpinBox));
  return &self->vector;
}

void kxVector2Widget::setValue(kxVector2Widget* self, const kxVector2* vector) {
  if (!vector) return;
  kxVector2 v = *vector;  // the caller's vector may be this editor's own
  kxFloatSpinBox_setValue(self->xSpinBox, v.x);
  kxFloatSpinBox_setValue(self->ySpinBox, v.y);
}

void kxVector2Widget::slotValueXChanged(kxVector2Widget* self, double x) {
  kxVector2Widget_report(self, "sigValueXChanged", x, kxVector2Widget_getValue(self));
}

void kxVector2Widget::slotValueYChanged(kxVector2Widget* self, double y) {
  kxVector2Widget_report(self, "sigValueYChanged", y, kxVector2Widget_getValue(self));
}
