/*
 * Implements the two-component editor by passing kxVector2Widget_axes to the shared axis
 * templates, and defines the row builder those templates use. create makes the fields, zeroes the
 * vector and builds a row of two spin boxes wired to the X and Y slots. Each slot passes its axis
 * index, 0 or 1, to kxVectorWidget_changed, which re-reads the whole vector through getValue
 * before emitting.
 */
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
  // Every slot is nulled first, so when a spin box cannot be made, kxVectorWidget_build stores
  // null, not garbage, for the boxes after it.
  for (int i = 0; i < count; ++i) boxes[i] = nullptr;
  for (int i = 0; i < count; ++i) {
    boxes[i] = kxFloatSpinBox_ctor(nullptr, true);
    // Boxes made before the failure stay in the row.
    if (!boxes[i]) return false;
    kxFloatSpinBox_setRange(boxes[i], -kLimit, kLimit);
    kxLayout_addWidget(row, boxes[i]);
  }
  return true;
}

bool kxVector2Widget::create(kxVector2Widget* self) {
  if (!kxFields_create(self)) return false;
  kxV2_set(&self->vector, 0, 0);
  // The slots must be listed X then Y: build connects box i of the axes table to slot i.
  return kxVectorWidget_build(self, kxVector2Widget_axes,
                              {kxVT(self)->slotValueXChanged, kxVT(self)->slotValueYChanged});
}

void kxVector2Widget::destroy(kxVector2Widget* self) { kxFields_destroy(self); }

void kxVector2Widget::setUnitType(kxVector2Widget* self, const char* name) {
  kxVectorWidget_setUnitType(self, kxVector2Widget_axes, name);
  // The spin boxes take the unit first, so they already show it when the base class stores it.
  kxSuper<kxVector2Widget>()->setUnitType(self, name);
}

const kxVector2* kxVector2Widget::getValue(kxVector2Widget* self) {
  return kxVectorWidget_read(self, kxVector2Widget_axes);
}

void kxVector2Widget::setValue(kxVector2Widget* self, const kxVector2* vector) {
  kxVectorWidget_write(self, kxVector2Widget_axes, vector);
}

void kxVector2Widget::slotValueXChanged(kxVector2Widget* self, double x) { kxVectorWidget_changed(self, 0, x); }

void kxVector2Widget::slotValueYChanged(kxVector2Widget* self, double y) { kxVectorWidget_changed(self, 1, y); }
