/*
 * Turns a double held in the base unit of the widget's unit type into the text of the base spin
 * box, and typed text back into a double. Every path ends in setValue, which shows the value
 * converted into the shown unit, stores it unconverted and emits "sigValueChanged". Typed text
 * goes through getValueFromText, then fromTypedUnit when a unit symbol was typed, then into the
 * base unit and the range. Steps move the number as it is shown, not the base value. The stored
 * value and decimals are shown again whenever the unit type or decimals change.
 */
#include "kxFloatSpinBox.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "kxString.h"
#include "kxUnitTypeManager.h"

KX_DEFINE_CLASS(kxFloatSpinBox)

namespace {

// The default range is symmetric around zero.
constexpr double kLargest = 3.4028234663852886e38;
// More significant digits than a double holds only spell out its binary expansion; the cap also
// keeps a huge decimals setting from asking for a huge text.
constexpr int kMaxPrecision = 40;

bool digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Index just past the run of digits that starts at i; i itself when s[i] is no digit or i is at
// the end.
size_t digitsFrom(const std::string& s, size_t i) {
  while (i < s.size() && digit(s[i])) ++i;
  return i;
}

// The longest prefix of the form [sign] digits [. digits] [(e|E) [sign] digits], read as a
// double; 0 when it holds no digit. Overflow gives an infinity, which the range then limits.
double readDecimal(const std::string& s) {
  // Only the prefix matched here reaches strtod, so forms it would accept on its own, such as hex
  // or infinity, never get through. Example "12.5e3x": the integer part ends at 2, the fraction at
  // 4, and the exponent at 6, so "12.5e3" gives 12500.
  size_t i = s.size() > 0 && (s[0] == '+' || s[0] == '-') ? 1 : 0;
  size_t intEnd = digitsFrom(s, i), end = intEnd;
  if (end < s.size() && s[end] == '.') end = digitsFrom(s, end + 1);
  // Example "-.": the sign is skipped, the integer part is empty and only the point follows, so
  // the result is 0; "-.5" passes this test and gives -0.5.
  if (end == i || (end == intEnd + 1 && intEnd == i)) return 0;  // no digit on either side
  if (end < s.size() && (s[end] == 'e' || s[end] == 'E')) {
    size_t e = end + 1;
    if (e < s.size() && (s[e] == '+' || s[e] == '-')) ++e;
    size_t expEnd = digitsFrom(s, e);
    // An 'e' with no digits after it stays outside the number, so "1e" reads as 1.
    if (expEnd > e) end = expEnd;
  }
  return std::strtod(s.substr(0, end).c_str(), nullptr);
}

// With no unit type, an empty name is passed to the unit conversions.
const char* unitOf(kxFloatSpinBox* self) {
  kxString* unit = kxWidget_getUnitType(self);
  return unit ? kxString_get(unit) : "";
}

void show(kxFloatSpinBox* self, double value) {
  kxString* text = kxString_ctor(nullptr, true);
  // The stored value is in the base unit; the text shows it in the shown unit.
  kxFloatSpinBox_getTextFromValue(self, kxUnitTypeManager_convertFromBase(unitOf(self), value), text);
  kxBaseSpinBox_setFieldText(self, kxString_get(text));
  kxOOP_release(text);
}

// The typed number converted from a typed unit symbol ("50 cm") into the shown unit.
double fromTypedUnit(kxFloatSpinBox* self, double p) {
  kxString* symbol = kxString_ctor(nullptr, true);
  kxString* type = kxString_ctor(nullptr, true);
  if (kxUnitTypeManager_extractOperator(kxBaseSpinBox_getText(self), symbol) &&
      kxUnitTypeManager_extractUnitType(kxWidget_getUnitType(self), type)) {
    std::string typed = std::string(kxString_get(type)) + ":" + kxString_get(symbol);
    p = kxUnitTypeManager_convert(typed.c_str(), unitOf(self), p);
  }
  kxOOP_release(symbol);
  kxOOP_release(type);
  return p;
}

void stepBy(kxFloatSpinBox* self, double by) {
  // The step is added to the shown number and limited there, not in the base unit; only then is
  // the result converted back to the base unit.
  double shown = kxUnitTypeManager_convertFromBase(unitOf(self), self->value) + by;
  shown = kxBaseSpinBox_limit(shown, self->minimum, self->maximum);
  self->value = kxUnitTypeManager_convertToBase(unitOf(self), shown);
  kxFloatSpinBox_setValue(self, self->value);
  kxBaseSpinBox_selectAll(self, false);
}

}  // namespace

bool kxFloatSpinBox::create(kxFloatSpinBox* self) {
  // The range, step and decimals are set before the first setValue, so the first text already uses
  // 3 decimals.
  if (!kxSuper<kxFloatSpinBox>()->create(self)) return false;
  self->minimum = -kLargest;
  self->maximum = kLargest;
  self->step = 0.1;
  self->decimals = 3;
  self->value = 0;
  kxFloatSpinBox_setValue(self, 0);
  return true;
}

void kxFloatSpinBox::destroy(kxFloatSpinBox* self) { kxSuper<kxFloatSpinBox>()->destroy(self); }

void kxFloatSpinBox::setUnitType(kxFloatSpinBox* self, const char* name) {
  kxString* symbol = kxString_ctor(nullptr, true);
  // The suffix has to be in place before setValue below redraws the text. The superclass stores
  // the new type first, so unitOf already returns the new unit when the value is shown again.
  kxUnitTypeManager_getSymbol(name, symbol);
  kxBaseSpinBox_setSuffix(self, symbol);
  kxOOP_release(symbol);
  kxSuper<kxFloatSpinBox>()->setUnitType(self, name);
  kxFloatSpinBox_setValue(self, self->value);
}

void kxFloatSpinBox::slotTextEdited(kxFloatSpinBox* self) {
  double p = 0;
  // A text that holds no number commits 0, which is then limited to the range.
  kxFloatSpinBox_getValueFromText(self, kxBaseSpinBox_getText(self), &p);
  p = fromTypedUnit(self, p);
  double b = kxUnitTypeManager_convertToBase(unitOf(self), p);
  kxFloatSpinBox_setValue(self, kxBaseSpinBox_limit(b, self->minimum, self->maximum));
  kxBaseSpinBox_selectAll(self, true);
}

void kxFloatSpinBox::slotUpClicked(kxFloatSpinBox* self) { stepBy(self, self->step); }

void kxFloatSpinBox::slotDownClicked(kxFloatSpinBox* self) { stepBy(self, -self->step); }

KX_SPIN_BOX_VALUES(kxFloatSpinBox, double)

void kxFloatSpinBox::setValue(kxFloatSpinBox* self, double value) {
  // The value is shown before it is stored, so a slot of "sigValueChanged" sees both the text and
  // the field updated.
  show(self, value);
  self->value = value;
  kxSigSlot_emit<"sigValueChanged">(self, value);
}

void kxFloatSpinBox::getValueFromText(kxFloatSpinBox* self, kxString* text, double* value) {
  if (value) *value = readDecimal(kxBaseSpinBox_bareNumber(text, kxBaseSpinBox_getSuffix(self)));
}

// A precision below 1 (negative decimals) is taken as 1 significant digit, as "%g" does for 0.
void kxFloatSpinBox::getTextFromValue(kxFloatSpinBox* self, double value, kxString* text) {
  if (!text) return;
  // Example: decimals 3 gives precision 4, so 12.34567 shows as "12.35", and 0.1 shows as "0.1"
  // because "%g" drops trailing zeros.
  int precision = self->decimals < 0 ? 1 : self->decimals >= kMaxPrecision ? kMaxPrecision : self->decimals + 1;
  // Room for 40 digits plus the sign, the point and an exponent such as "e+308".
  char number[kMaxPrecision + 32];
  std::snprintf(number, sizeof number, "%.*g", precision, value);
  kxBaseSpinBox_setNumberText(self, text, number);
}

void kxFloatSpinBox::setNumDecimals(kxFloatSpinBox* self, kxInt32 decimals) {
  self->decimals = decimals;
  kxFloatSpinBox_setValue(self, self->value);
}

kxInt32 kxFloatSpinBox::getNumDecimals(kxFloatSpinBox* self) { return self->decimals; }

double kxFloatSpinBox::clamp(kxClassRecord*, double value, double decimals) {
  // Example: value 1.239 with 2 decimals gives floor(123.9) / 100 = 1.23. For a negative value the
  // cut goes down: -1.231 gives floor(-123.1) / 100 = -1.24.
  double scale = std::pow(10.0, decimals);
  return std::floor(value * scale) / scale;
}
