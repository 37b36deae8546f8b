#include "kxColorWidget.h"

#include "kxColorPickerWidget.h"
#include "kxMouseEvent.h"
#include "kxPainter.h"
#include "kxPopupWidget.h"
#include "kxString.h"
#include "kxi18n.h"

KX_DEFINE_CLASS(kxColorWidget)

namespace {

// The colour picker of the toolkit, made by name so that the swatch works before it is there; a
// new widget owned by the caller, or null.
kxWidget* newPicker() { return kxOOP_cast<kxWidget>(kxOOP_newFromName("kxColorPickerWidget")); }

}  // namespace

bool kxColorWidget::create(kxColorWidget* self) {
  if (!kxFields_create(self)) return false;
  kxByteColor_set(&self->value, 255, 255, 255, 255);
  return true;
}

void kxColorWidget::paint(kxColorWidget* self, kxPainter* painter) {
  kxSuper<kxColorWidget>()->paint(self, painter);
  bool antialias = kxPainter_setAntialiasActive(painter, true);
  kxPainter_setColor(painter, &self->value);
  kxRect all{0, 0, kxWidget_getWidth(self), kxWidget_getHeight(self)};
  kxPainter_fillRoundRect(painter, &all, 20, 4, 4, 4, 4);
  kxPainter_setAntialiasActive(painter, antialias);
}

kxSize kxColorWidget::getPreferredSize(kxColorWidget*) { return {24, 22}; }

kxSize kxColorWidget::getPreferredMinimumSize(kxColorWidget* self) { return kxWidget_getPreferredSize(self); }

void kxColorWidget::processMouseEvent(kxColorWidget* self, kxMouseEvent* event) {
  if (kxEvent_getType(event) == kxEventType_MousePress && self->popup) {
    if (kxWidget* picker = newPicker()) {
      // Set before the picker is heard, so the swatch's own colour does not come back to it.
      if (auto* colours = kxOOP_cast<kxColorPickerWidget>(picker)) kxColorPickerWidget_setValue(colours, &self->value);
      KX_CONNECT(picker, "sigValueChanged", self, setValue);
      kxPopupWidget_setTitle(self->popup, kxString_newString(kxi18n_translate("Choose color")));
      kxPopupWidget_setWidget(self->popup, picker);
      kxPoint at = kxWidget_getAbsolutePos(self);
      kxPopupWidget_popUp(self->popup, kxPoint{at.x, at.y - kxWidget_getHeight(self->popup)});
    }
    kxEvent_consume(event);
  }
  kxSuper<kxColorWidget>()->processMouseEvent(self, event);
}

void kxColorWidget::setValue(kxColorWidget* self, const kxByteColor* colour) {
  if (!colour) return;
  self->value = *colour;
  kxSigSlot_emit<"sigValueChanged">(self, static_cast<const kxByteColor*>(&self->value));
}

const kxByteColor* kxColorWidget::getValue(kxColorWidget* self) { return &self->value; }
