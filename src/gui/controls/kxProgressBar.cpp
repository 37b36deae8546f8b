/*
 * Keeps an integer value within a minimum and maximum and draws it as a button-face background, a
 * selection panel as wide as the value's fraction of the range times the widget width, the
 * percentage text centred over it, and then a border. The fraction helper is shared by painting
 * and updateText, so both read 0 for an empty range. The text is an owned string that getText
 * reformats on every call.
 */
#include "kxProgressBar.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "kxBaseDecorator.h"
#include "kxControls.h"
#include "kxCu.h"
#include "kxPainter.h"
#include "kxPalette.h"
#include "kxString.h"

KX_DEFINE_CLASS(kxProgressBar)

namespace {

// Floor for the preferred width and for both preferred heights.
constexpr kxInt32 kLeast = 16;

// How far the value is through the range, 0 for an empty range (a count of nothing to do).
double fraction(kxProgressBar* self) {
  kxInt32 min = kxProgressBar_getMinimum(self), max = kxProgressBar_getMaximum(self);
  if (max <= min) return 0.0;
  // Doubles keep max - min from overflowing kxInt32 (INT_MIN to INT_MAX spans about 4.29e9).
  // Example: range 20..70 and value 45 give (45 - 20) / 50 = 0.5.
  return (double(kxProgressBar_getValue(self)) - min) / (double(max) - min);
}

kxInt32 fontHeightAtLeast16(kxProgressBar* self) {
  return std::max(kxControls_fontHeight(kxWidget_getFont(self)), kLeast);
}

}  // namespace

bool kxProgressBar::create(kxProgressBar* self) {
  if (!kxFields_create(self)) return false;
  self->minimum = 0;
  self->maximum = 100;
  self->value = 0;
  self->textVisible = 1;
  return true;
}

void kxProgressBar::paint(kxProgressBar* self, kxPainter* painter) {
  kxBaseDecorator* decorator = kxWidget_getDecorator(self);
  kxFont* font = kxWidget_getFont(self);
  kxInt32 w = self->rect.w, h = self->rect.h;
  kxSuper<kxProgressBar>()->paint(self, painter);
  kxRect content = kxWidget_getContentRect(self);
  if (const kxByteColor* face = kxControls_color(self, kxPaletteRole_ButtonFace)) {
    kxPainter_setColor(painter, face);
    kxPainter_fillRect(painter, &content);
  }
  double done = fraction(self);
  // Fill width is rounded from the full widget width: done 0.5 in a 200-wide bar gives 100. A
  // value of 0 or below draws no fill, even inside a negative range.
  if (decorator && kxProgressBar_getValue(self) > 0 && done > 0.0) {
    kxRect fill{0, 0, kxCu_round(w * done), h};
    kxBaseDecorator_drawButtonPanel(decorator, painter, kxPaletteRole_Selection, &fill, 0, false, false);
  }
  kxString* text = kxProgressBar_getText(self);
  if (font) {
    kxPainter_setFont(painter, font);
    if (const kxByteColor* fg = kxControls_color(self, kxPaletteRole_Foreground)) kxPainter_setColor(painter, fg);
    // Centred at w / 2, and raised by half the font height from the middle so the line sits
    // vertically centred.
    kxPainter_drawText(painter, text, w / 2, h / 2 - kxControls_fontHeight(font) / 2, kxTextAlign_Center);
  }
  // Drawn last so that the border lies over the fill and the text.
  if (decorator) kxBaseDecorator_drawBorder(decorator, painter, kxPaletteRole_ButtonFace, &content, true);
}

kxSize kxProgressBar::getPreferredSize(kxProgressBar* self) {
  // Measures the text as last formatted; unlike getText, it does not refresh the percentage first.
  kxInt32 tw = kxControls_textWidth(kxWidget_getFont(self), self->text);
  return {std::max(tw, kLeast), fontHeightAtLeast16(self)};
}

kxSize kxProgressBar::getPreferredMinimumSize(kxProgressBar* self) { return {30, fontHeightAtLeast16(self)}; }

void kxProgressBar::setMaximum(kxProgressBar* self, kxInt32 maximum) { self->maximum = maximum; }

kxInt32 kxProgressBar::getMaximum(kxProgressBar* self) { return self->maximum; }

void kxProgressBar::setMinimum(kxProgressBar* self, kxInt32 minimum) { self->minimum = minimum; }

kxInt32 kxProgressBar::getMinimum(kxProgressBar* self) { return self->minimum; }

kxInt32 kxProgressBar::getValue(kxProgressBar* self) { return self->value; }

void kxProgressBar::setValue(kxProgressBar* self, kxInt32 value) {
  // Example: range 0..100 turns 150 into 100 and -5 into 0. When minimum exceeds maximum, any
  // value becomes the maximum.
  self->value = std::min(std::max(value, self->minimum), self->maximum);
  kxSigSlot_emit<"valueChanged">(self, self->value);
}

void kxProgressBar::setTextVisible(kxProgressBar* self, bool visible) { self->textVisible = visible; }

bool kxProgressBar::isTextVisible(kxProgressBar* self) { return self->textVisible; }

kxString* kxProgressBar::getText(kxProgressBar* self) {
  kxProgressBar_updateText(self);
  return self->text;
}

void kxProgressBar::updateText(kxProgressBar* self) {
  char digits[16];
  // A value set before its range was narrowed can lie far outside it.
  double percent = std::clamp(fraction(self) * 100.0, double(INT_MIN), double(INT_MAX));
  // int() truncates toward zero, so 0.999 of the range reads "99". Sixteen bytes hold any int with
  // its sign.
  std::snprintf(digits, sizeof digits, "%d", int(percent));
  // Without a text string, the digits are formatted and dropped.
  if (self->text) kxString_set(self->text, digits);
}

void kxProgressBar::setRange(kxProgressBar* self, kxInt32 minimum, kxInt32 maximum) {
  // Value is left as it was, so a value outside the new range stays until the next setValue, and
  // fraction can fall below 0 or rise above 1.
  self->minimum = minimum;
  self->maximum = maximum;
}
