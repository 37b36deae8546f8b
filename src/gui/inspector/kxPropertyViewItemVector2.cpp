/*
 * Edits a two-axis vector property through the shared kxPropertyViewItemAxes helpers. create hands
 * them a new kxVector2Widget and the X and Y slots, and updates and conflict marking go through
 * the helpers with kxVector2. Each slot passes its own axis number to
 * kxPropertyViewItemVector2_setValue, which writes that axis through the helpers.
 */
#include "kxPropertyViewItemVector2.h"

#include "kxPropertyViewItemAxes.h"
#include "kxVector2Widget.h"

KX_DEFINE_CLASS(kxPropertyViewItemVector2)

bool kxPropertyViewItemVector2::create(kxPropertyViewItemVector2* self) {
  if (!kxFields_create(self)) return false;
  // The slots are given in X, Y order, the same order as the axis numbers they write (0, 1).
  return kxPropertyViewItemAxes_create(self, kxVector2Widget_ctor(nullptr, true),
                                       {kxVT(self)->slotValueXChanged, kxVT(self)->slotValueYChanged});
}

const char* kxPropertyViewItemVector2::getHandledType(kxPropertyViewItemVector2*) { return "kxVector2"; }

void kxPropertyViewItemVector2::initWidget(kxPropertyViewItemVector2* self, kxString* unitType) {
  kxPropertyViewItemAxes_initWidget(self, unitType);
}

void kxPropertyViewItemVector2::updateFromProperty(kxPropertyViewItemVector2* self) {
  kxPropertyViewItemAxes_update<kxPropertyViewItemVector2, kxVector2>(self);
}

void kxPropertyViewItemVector2::handleConflict(kxPropertyViewItemVector2* self) {
  kxPropertyViewItemAxes_handleConflict(self, kxVector2Widget_axes);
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
