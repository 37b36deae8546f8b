/*
 * Parses and formats a signed 32-bit value for the base spin box. Typed text and the up and down
 * steps pass through commitValue, which limits the value to the range and then calls setValue.
 * setValue writes the text, stores the value and emits "sigValueChanged". Values given to setValue
 * directly are not limited.
 */
#include "kxIntSpinBox.h"

#include <cctype>
#include <cstdint>
#include <cstdio>

#include "kxString.h"

KX_DEFINE_CLASS(kxIntSpinBox)

namespace {

// An optional sign and decimal digits, saturated at the 32-bit limits; 0 without digits.
kxInt32 readInteger(const std::string& s) {
  size_t i = 0;
  bool negative = false;
  // The sign sets the value's sign; any text after the digits is ignored.
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  std::int64_t v = 0;
  for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) {
    // Digits stop adding once v passes INT32_MAX, so the 64-bit value cannot overflow. Example
    // "-99999999999": it stops at 9999999999, is negated, and comes back as INT32_MIN.
    if (v <= INT32_MAX) v = v * 10 + (s[i] - '0');
  }
  if (negative) v = -v;
  if (v > INT32_MAX) return INT32_MAX;
  return v < INT32_MIN ? INT32_MIN : kxInt32(v);
}

// A typed commit also puts the caret at the end; a step leaves it.
void commitValue(kxIntSpinBox* self, std::int64_t v, bool typed) {
  // Adding or subtracting the step in 64 bits cannot overflow. Example: value 2147483647 plus step
  // 1 is 2147483648, which is then limited to the maximum.
  kxIntSpinBox_setValue(self, kxInt32(kxBaseSpinBox_limit<std::int64_t>(v, self->minimum, self->maximum)));
  kxBaseSpinBox_selectAll(self, typed);
}

}  // namespace

bool kxIntSpinBox::create(kxIntSpinBox* self) {
  if (!kxSuper<kxIntSpinBox>()->create(self)) return false;
  self->minimum = -2147483647;
  self->maximum = 2147483647;
  self->step = 1;
  self->value = 0;
  // The text is written once on creation, so the field shows "0" from the start.
  kxIntSpinBox_setValue(self, 0);
  return true;
}

void kxIntSpinBox::destroy(kxIntSpinBox* self) { kxSuper<kxIntSpinBox>()->destroy(self); }

void kxIntSpinBox::slotTextEdited(kxIntSpinBox* self) {
  kxInt32 typed = 0;
  // Text that holds no digits commits 0, which is then limited to the range.
  kxIntSpinBox_getValueFromText(self, kxBaseSpinBox_getText(self), &typed);
  commitValue(self, typed, true);
}

void kxIntSpinBox::slotUpClicked(kxIntSpinBox* self) {
  commitValue(self, std::int64_t(self->value) + self->step, false);
}

void kxIntSpinBox::slotDownClicked(kxIntSpinBox* self) {
  commitValue(self, std::int64_t(self->value) - self->step, false);
}

KX_SPIN_BOX_VALUES(kxIntSpinBox, kxInt32)

void kxIntSpinBox::setValue(kxIntSpinBox* self, kxInt32 value) {
  kxString* text = kxString_ctor(nullptr, true);
  kxIntSpinBox_getTextFromValue(self, value, text);
  kxBaseSpinBox_setFieldText(self, kxString_get(text));
  kxOOP_release(text);
  self->value = value;
  kxSigSlot_emit<"sigValueChanged">(self, value);
}

void kxIntSpinBox::getValueFromText(kxIntSpinBox* self, kxString* text, kxInt32* value) {
  if (value) *value = readInteger(kxBaseSpinBox_bareNumber(text, kxBaseSpinBox_getSuffix(self)));
}

void kxIntSpinBox::getTextFromValue(kxIntSpinBox* self, kxInt32 value, kxString* text) {
  if (!text) return;
  // Room for the longest value, "-2147483648", plus its terminator.
  char number[16];
  std::snprintf(number, sizeof number, "%d", value);
  kxBaseSpinBox_setNumberText(self, text, number);
}
