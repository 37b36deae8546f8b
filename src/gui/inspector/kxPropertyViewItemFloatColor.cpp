/*
 * Binds a byte colour swatch to a "kxFloatColor" property. Each stored component is shown as a
 * wrapped byte, and a colour chosen in the swatch is written back to every target as byte / 255
 * per component.
 */
#include "kxPropertyViewItemFloatColor.h"

#include <cmath>
#include <cstdint>

#include "kxByteColor.h"
#include "kxColorWidget.h"
#include "kxFloatColor.h"
#include "kxHBoxLayout.h"

KX_DEFINE_CLASS(kxPropertyViewItemFloatColor)

// Wrapped through 64 bits so that no component, however large, converts out of range.
kxUInt8 kxPropertyViewItemFloatColor_byteOf(double component) {
  // Example: 1.2 gives trunc(306) = 306, fmod gives 50, and the byte is 50. For -0.5:
  // trunc(-127.5) = -127, fmod keeps -127, and masking the 64-bit -127 gives 129.
  double whole = std::trunc(component * 255.0);
  // NaN and infinities show as 0, since they have no integer part to wrap.
  if (!std::isfinite(whole)) return 0;
  whole = std::fmod(whole, 256.0);
  return static_cast<kxUInt8>(static_cast<std::int64_t>(whole) & 0xff);
}

bool kxPropertyViewItemFloatColor::create(kxPropertyViewItemFloatColor* self) {
  if (!kxFields_create(self)) return false;
  self->colorWidget = kxColorWidget_ctor(nullptr, true);
  if (!kxPropertyViewItem_placeWidget(self, self->colorWidget, kxHBoxLayout_ctor(nullptr, true))) return false;
  KX_CONNECT(self->colorWidget, "sigValueChanged", self, slotValueChanged);
  return true;
}

const char* kxPropertyViewItemFloatColor::getHandledType(kxPropertyViewItemFloatColor*) { return "kxFloatColor"; }

void kxPropertyViewItemFloatColor::initWidget(kxPropertyViewItemFloatColor*, kxString*) {}

void kxPropertyViewItemFloatColor::updateFromProperty(kxPropertyViewItemFloatColor* self) {
  kxFloatColor* value = nullptr;
  kxPropertyViewItem_getValue(self, &value);
  // With no stored colour or no swatch, the swatch keeps whatever it showed before.
  if (!value || !self->colorWidget) return;
  kxByteColor shown;
  kxByteColor_set(&shown, kxPropertyViewItemFloatColor_byteOf(value->r), kxPropertyViewItemFloatColor_byteOf(value->g),
                  kxPropertyViewItemFloatColor_byteOf(value->b), kxPropertyViewItemFloatColor_byteOf(value->a));
  kxColorWidget_setValue(self->colorWidget, &shown);
}

void kxPropertyViewItemFloatColor::slotValueChanged(kxPropertyViewItemFloatColor* self, const kxByteColor* colour) {
  if (!colour) return;
  kxFloatColor value;
  // The round trip is not exact: 0.5 shows as byte 127 (0.5 x 255 = 127.5, truncated), and 127 is
  // written back as about 0.498.
  kxFloatColor_set(&value, colour->r / 255.0, colour->g / 255.0, colour->b / 255.0, colour->a / 255.0);
  kxPropertyViewItem_setAll(self, &value);
}
