/*
 * Keeps an integer value inside a range and moves it by the mouse wheel. setValue is the only path
 * that limits the value and emits "valueChanged". The bound and step setters only store, so a
 * value can lie outside a narrowed range until the next setValue. processMouseEvent reads the line
 * step and the current value, then routes the wheel result through setValue, so wheel moves are
 * limited and signalled like any other change. stepped adds in 64 bits so that a huge step cannot
 * wrap around.
 */
#include "kxBaseSlider.h"

#include <algorithm>
#include <cstdint>

#include "kxEvent.h"
#include "kxMouseEvent.h"

KX_DEFINE_CLASS(kxBaseSlider)

namespace {

constexpr kxUInt32 kWheelUp = 0x100;
constexpr kxUInt32 kWheelDown = 0x200;

// value + step without overflowing: a huge step stops at the integer's ends (then the bounds).
kxInt32 stepped(kxInt32 value, kxInt64 step) {
  // Example: value INT32_MAX - 1 with step 5 gives INT32_MAX + 4 in 64 bits, which is clamped to
  // INT32_MAX; setValue then lowers it to the maximum.
  return kxInt32(std::clamp<kxInt64>(kxInt64(value) + step, INT32_MIN, INT32_MAX));
}

}  // namespace

bool kxBaseSlider::create(kxBaseSlider* self) {
  // The base class must succeed first; on failure none of the defaults below are set.
  if (!kxSuper<kxBaseSlider>()->create(self)) return false;
  self->minimum = 0;
  self->maximum = 100;
  self->value = 0;
  self->lineStep = 1;
  self->pageStep = 10;
  return true;
}

void kxBaseSlider::destroy(kxBaseSlider* self) { kxSuper<kxBaseSlider>()->destroy(self); }

void kxBaseSlider::processMouseEvent(kxBaseSlider* self, kxMouseEvent* event) {
  if (kxEvent_getType(event) == kxEventType_MouseWheel) {
    kxInt32 step = kxBaseSlider_getLineStep(self), value = kxBaseSlider_getValue(self);
    kxEvent_consume(event);
    kxUInt32 buttons = kxMouseEvent_getButtons(event);
    // The buttons word must equal the constant exactly, so a wheel event carrying any other bits
    // changes nothing.
    if (buttons == kWheelDown) kxBaseSlider_setValue(self, stepped(value, step));
    // The step is negated in 64 bits because negating INT32_MIN in 32 bits would overflow.
    if (buttons == kWheelUp) kxBaseSlider_setValue(self, stepped(value, -kxInt64(step)));
  }
  // The base class still sees the wheel event after it has been consumed here.
  kxSuper<kxBaseSlider>()->processMouseEvent(self, event);
}

void kxBaseSlider::setMaximum(kxBaseSlider* self, kxInt32 maximum) { self->maximum = maximum; }

kxInt32 kxBaseSlider::getMaximum(kxBaseSlider* self) { return self->maximum; }

void kxBaseSlider::setMinimum(kxBaseSlider* self, kxInt32 minimum) { self->minimum = minimum; }

kxInt32 kxBaseSlider::getMinimum(kxBaseSlider* self) { return self->minimum; }

// Neither store limits the stored value, so setRange(0, 10) with value 50 leaves 50 until the next
// setValue.
void kxBaseSlider::setRange(kxBaseSlider* self, kxInt32 minimum, kxInt32 maximum) {
  kxBaseSlider_setMinimum(self, minimum);
  kxBaseSlider_setMaximum(self, maximum);
}

kxInt32 kxBaseSlider::getValue(kxBaseSlider* self) { return self->value; }

void kxBaseSlider::setValue(kxBaseSlider* self, kxInt32 value) {
  // The request is compared before it is limited: with maximum 100 and value 100, setValue(150)
  // stores 100 and emits 100 again.
  if (value == self->value) return;
  // The maximum is applied last, so it wins when the bounds cross: minimum 10, maximum 5 and
  // request 7 give max(7, 10) = 10, then min(10, 5) = 5.
  self->value = std::min(std::max(value, self->minimum), self->maximum);
  kxSigSlot_emit<"valueChanged">(self, self->value);
}

void kxBaseSlider::setLineStep(kxBaseSlider* self, kxInt32 step) { self->lineStep = step; }

kxInt32 kxBaseSlider::getLineStep(kxBaseSlider* self) { return self->lineStep; }

void kxBaseSlider::setPageStep(kxBaseSlider* self, kxInt32 step) { self->pageStep = step; }

kxInt32 kxBaseSlider::getPageStep(kxBaseSlider* self) { return self->pageStep; }
