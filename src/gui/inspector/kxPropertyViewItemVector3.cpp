/*
 * Edits a three-axis vector property through the same kxPropertyViewItemAxes helpers as the
 * two-axis editor, with a kxVector3Widget, kxVector3 values and a third slot. Each of the X, Y and
 * Z slots writes its own axis number, 0, 1 or 2, through kxPropertyViewItemVector3_setValue.
 * Updates and conflict marking are left to the helpers.
 */
#include "kxPropertyViewItemVector3.h"

#include "kxPropertyViewItemAxes.h"
#include "kxVector3Widget.h"

KX_DEFINE_CLASS(kxPropertyViewItemVector3)

bool kxPropertyViewItemVector3::create(kxPropertyViewItemVector3* self) {
  if (!kxFields_create(self)) return false;
  // The three slots follow axis order, X, Y, Z, the same as axes 0, 1 and 2.
  return kxPropertyViewItemAxes_create(
      self, kxVector3Widget_ctor(nullptr, true),
      {kxVT(self)->slotValueXChanged, kxVT(self)->slotValueYChanged, kxVT(self)->slotValueZChanged});
}

const char* kxPropertyViewItemVector3::getHandledType(kxPropertyViewItemVector3*) { return "kxVector3"; }

void kxPropertyViewItemVector3::initWidget(kxPropertyViewItemVector3* self, kxString* unitType) {
  kxPropertyViewItemAxes_initWidget(self, unitType);
}

void kxPropertyViewItemVector3::updateFromProperty(kxPropertyViewItemVector3* self) {
  kxPropertyViewItemAxes_update<kxPropertyViewItemVector3, kxVector3>(self);
}

void kxPropertyViewItemVector3::handleConflict(kxPropertyViewItemVector3* self) {
  kxPropertyViewItemAxes_handleConflict(self, kxVector3Widget_axes);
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

// Z is the only axis the two-axis editor lacks; its slot writes axis 2.
void kxPropertyViewItemVector3::slotValueZChanged(kxPropertyViewItemVector3* self, double z) {
  kxPropertyViewItemVector3_setValue(self, 2, z);
}
