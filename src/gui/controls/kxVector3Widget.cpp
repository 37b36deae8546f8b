/*
 * Implements the three-component editor the same way as the two-component one, passing
 * kxVector3Widget_axes to the shared templates. Axis indices 0, 1 and 2 pick the X, Y and Z
 * signals.
 */
#include "kxVector3Widget.h"

#include "kxFloatSpinBox.h"
#include "kxV3.h"

KX_DEFINE_CLASS(kxVector3Widget)

bool kxVector3Widget::create(kxVector3Widget* self) {
  if (!kxFields_create(self)) return false;
  kxV3_set(&self->vector, 0, 0, 0);
  // The slots are listed X, Y, Z to match kxVector3Widget_axes, because build connects box i to
  // slot i.
  return kxVectorWidget_build(
      self, kxVector3Widget_axes,
      {kxVT(self)->slotValueXChanged, kxVT(self)->slotValueYChanged, kxVT(self)->slotValueZChanged});
}

void kxVector3Widget::destroy(kxVector3Widget* self) { kxFields_destroy(self); }

void kxVector3Widget::setUnitType(kxVector3Widget* self, const char* name) {
  kxVectorWidget_setUnitType(self, kxVector3Widget_axes, name);
  // The components take the unit before the base class stores it.
  kxSuper<kxVector3Widget>()->setUnitType(self, name);
}

const kxVector3* kxVector3Widget::getValue(kxVector3Widget* self) {
  return kxVectorWidget_read(self, kxVector3Widget_axes);
}

void kxVector3Widget::setValue(kxVector3Widget* self, const kxVector3* vector) {
  kxVectorWidget_write(self, kxVector3Widget_axes, vector);
}

void kxVector3Widget::slotValueXChanged(kxVector3Widget* self, double x) { kxVectorWidget_changed(self, 0, x); }

void kxVector3Widget::slotValueYChanged(kxVector3Widget* self, double y) { kxVectorWidget_changed(self, 1, y); }

void kxVector3Widget::slotValueZChanged(kxVector3Widget* self, double z) { kxVectorWidget_changed(self, 2, z); }
