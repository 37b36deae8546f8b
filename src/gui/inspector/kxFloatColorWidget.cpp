/*
 * Edits a float colour through four spin boxes over 0 to 1; value is only a cache that getValue
 * refreshes from the boxes. Any box's "sigValueChanged" runs slotValueChanged, which announces the
 * colour read from all four boxes. So setValue announces up to four times, and each announcement
 * before the last mixes the new channels with the old ones, e.g. new red with old green, blue and
 * alpha.
 */
#include "kxFloatColorWidget.h"

#include "kxFloatSpinBox.h"
#include "kxHBoxLayout.h"

KX_DEFINE_CLASS(kxFloatColorWidget)

bool kxFloatColorWidget::create(kxFloatColorWidget* self) {
  if (!kxFields_create(self)) return false;
  // Transparent black until getValue first reads the boxes.
  kxFloatColor_set(&self->value, 0, 0, 0, 0);
  kxHBoxLayout* layout = kxHBoxLayout_ctor(nullptr, true);
  if (!layout) return false;
  kxLayout_setSpacing(layout, 2);
  kxLayout_setMargin(layout, 0);
  kxWidget_setLayout(self, layout);
  // Boxes are added left to right in this order, and each reports to the same slot.
  for (kxFloatSpinBox** box : {&self->red, &self->green, &self->blue, &self->alpha}) {
    *box = kxFloatSpinBox_ctor(nullptr, true);
    if (!*box) return false;
    kxFloatSpinBox_setRange(*box, 0.0, 1.0);
    kxLayout_addWidget(layout, *box);
    KX_CONNECT(*box, "sigValueChanged", self, slotValueChanged);
  }
  return true;
}

const kxFloatColor* kxFloatColorWidget::getValue(kxFloatColorWidget* self) {
  // While a box is missing, as after a failed create, the cached value is returned unchanged.
  if (!self->red || !self->green || !self->blue || !self->alpha) return &self->value;
  kxFloatColor_set(&self->value, kxFloatSpinBox_getValue(self->red), kxFloatSpinBox_getValue(self->green),
                   kxFloatSpinBox_getValue(self->blue), kxFloatSpinBox_getValue(self->alpha));
  return &self->value;
}

void kxFloatColorWidget::setValue(kxFloatColorWidget* self, const kxFloatColor* colour) {
  if (!colour || !self->red || !self->green || !self->blue || !self->alpha) return;
  kxFloatColor c = *colour;  // the caller's colour may be this widget's own
  kxFloatSpinBox_setValue(self->red, c.r);
  kxFloatSpinBox_setValue(self->green, c.g);
  kxFloatSpinBox_setValue(self->blue, c.b);
  kxFloatSpinBox_setValue(self->alpha, c.a);
}

// The reported number is ignored: the whole colour is read from the boxes.
void kxFloatColorWidget::slotValueChanged(kxFloatColorWidget* self, double) {
  kxSigSlot_emit<"sigValueChanged">(self, kxFloatColorWidget_getValue(self));
}
