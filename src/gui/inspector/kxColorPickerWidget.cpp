/*
 * Builds the picker's layout and keeps the wheel, the four channel sliders, the four spin boxes
 * and the stored colour in step. create stacks the wheel row above a grid of channel rows, then
 * connects the brightness slider to the wheel, the picker's "sigValueChanged" to the wheel's
 * setValue and the wheel's "sigValueChanged" back to the picker's setValue. A slider move runs its
 * channel slot, which writes one byte through setChannel and calls setValue. setValue blocks the
 * sliders' and the wheel's signals while it announces and moves the controls, so the loops between
 * picker, wheel and sliders stop after one pass.
 */
#include "kxColorPickerWidget.h"

#include <algorithm>

#include "kxColorWheel.h"
#include "kxGridLayout.h"
#include "kxHBoxLayout.h"
#include "kxIntSpinBox.h"
#include "kxLabel.h"
#include "kxSlider.h"
#include "kxString.h"
#include "kxVBoxLayout.h"

KX_DEFINE_CLASS(kxColorPickerWidget)

namespace {

// Index 0 to 3 gives red, green, blue and alpha; the caller keeps i in that range.
kxUInt8* channel(kxByteColor* c, int i) {
  kxUInt8* channels[4] = {&c->r, &c->g, &c->b, &c->a};
  return channels[i];
}

// Every slider covers one byte, 0 to 255, and takes spare width.
kxSlider* newSlider(kxInt32 value) {
  kxSlider* slider = kxSlider_ctor(nullptr, true);
  kxBaseSlider_setRange(slider, 0, 255);
  kxBaseSlider_setValue(slider, value);
  kxWidget_setSizeFlagW(slider, 1);
  return slider;
}

// The brightness slider beside the wheel.
bool buildWheelRow(kxColorPickerWidget* self, kxVBoxLayout* column) {
  kxHBoxLayout* row = kxHBoxLayout_ctor(nullptr, true);
  self->wheel = kxColorWheel_ctor(nullptr, true);
  // Starts at 255, the brightness kxColorWheel::create gives the wheel, so slider and wheel agree
  // before either moves.
  self->brightnessSlider = newSlider(255);
  if (!row || !self->wheel || !self->brightnessSlider) return false;
  kxWidget_setSizeFlagH(self->brightnessSlider, 1);
  kxWidget_setOrientation(self->brightnessSlider, kxOrientation_Vertical);
  kxLayout_addElement(column, row);
  kxLayout_addWidget(row, self->wheel);
  kxLayout_addWidget(row, self->brightnessSlider);
  return true;
}

// One row of label, slider and spin box per channel; each slider drives its channel's slot.
bool buildChannelRows(kxColorPickerWidget* self, kxVBoxLayout* column) {
  static const char* const kNames[4] = {"Red", "Green", "Blue", "Alpha"};
  using Slot = void (*)(kxColorPickerWidget*, kxInt32);
  // The slots come from the object's table, so a subclass's override is the one connected. Index
  // order matches channel() and kNames.
  const Slot slots[4] = {kxVT(self)->slotRedValueChanged, kxVT(self)->slotGreenValueChanged,
                         kxVT(self)->slotBlueValueChanged, kxVT(self)->slotAlphaValueChanged};
  static const char* const kSlots[4] = {"slotRedValueChanged", "slotGreenValueChanged", "slotBlueValueChanged",
                                        "slotAlphaValueChanged"};
  kxGridLayout* grid = kxGridLayout_ctor(nullptr, true);
  if (!grid) return false;
  kxLayout_addElement(column, grid);
  for (int i = 0; i < 4; ++i) {
    kxLabel* label = kxLabel_ctor(nullptr, true);
    kxSlider* slider = self->sliders[i] = newSlider(*channel(&self->value, i));
    kxIntSpinBox* spin = self->spinBoxes[i] = kxIntSpinBox_ctor(nullptr, true);
    if (!label || !slider || !spin) return false;
    kxLabel_setText(label, kxString_newString(kNames[i]));
    kxWidget_setSizeFlags(label, 1, 1);
    kxIntSpinBox_setRange(spin, 0, 255);
    kxIntSpinBox_setValue(spin, *channel(&self->value, i));
    kxWidget_setSizeFlags(spin, 1, 1);
    kxGridLayout_addCellWidget(grid, label, i, 0, 1, 1);
    kxGridLayout_addCellWidget(grid, slider, i, 1, 1, 1);
    kxGridLayout_addCellWidget(grid, spin, i, 2, 1, 1);
    // A slider move reaches both its channel slot and its spin box; an edited spin box moves the
    // slider, which then drives the slot in turn.
    kxSigSlot_connect(slider, "valueChanged", self, kSlots[i], slots[i]);
    KX_CONNECT(slider, "valueChanged", spin, setValue);
    KX_CONNECT(spin, "sigValueChanged", slider, setValue);
  }
  return true;
}

// The slider's value is an int; the wheel takes a byte.
void brightnessChanged(kxColorWheel* wheel, kxInt32 value) {
  // Clamps before narrowing, e.g. 300 becomes 255 rather than wrapping to 44.
  kxColorWheel_setBrightness(wheel, static_cast<kxUInt8>(std::clamp(value, 0, 255)));
}

void setChannel(kxColorPickerWidget* self, int i, kxInt32 value) {
  *channel(&self->value, i) = static_cast<kxUInt8>(value & 0xff);
  kxColorPickerWidget_setValue(self, &self->value);
}

}  // namespace

bool kxColorPickerWidget::create(kxColorPickerWidget* self) {
  // The arrays are not fields, so they are cleared before anything can fail; buildChannelRows
  // fills them.
  for (int i = 0; i < 4; ++i) {
    self->sliders[i] = nullptr;
    self->spinBoxes[i] = nullptr;
  }
  if (!kxFields_create(self)) return false;
  // Set before the channel rows are built, because every slider and spin box takes its starting
  // value from it.
  self->value = {255, 255, 255, 255};
  kxVBoxLayout* column = kxVBoxLayout_ctor(nullptr, true);
  if (!column) return false;
  kxWidget_setLayout(self, column);
  if (!buildWheelRow(self, column) || !buildChannelRows(self, column)) return false;
  // The brightness slider drives the free function brightnessChanged, registered under the wheel's
  // slot name, which clamps the int to a byte.
  kxSigSlot_connect(self->brightnessSlider, "valueChanged", self->wheel, "setBrightness", &brightnessChanged);
  // Picker and wheel feed each other; setValue blocks the wheel's signal while it announces, so
  // the wheel's echo never comes back.
  KX_CONNECT(self, "sigValueChanged", self->wheel, setValue);
  KX_CONNECT(self->wheel, "sigValueChanged", self, setValue);
  return true;
}

void kxColorPickerWidget::setValue(kxColorPickerWidget* self, const kxByteColor* color) {
  if (!color) return;
  bool wasSlider[4];
  // The earlier blocked states are kept and restored at the end, so a nested call leaves a block
  // set by its caller in place.
  for (int i = 0; i < 4; ++i) wasSlider[i] = kxSigSlot_setSignalBlocked(self->sliders[i], "valueChanged", true);
  bool wasWheel = kxSigSlot_setSignalBlocked(self->wheel, "sigValueChanged", true);
  self->value = *color;
  // Announced once, with the picker's own value; the wheel stores it through its connection.
  kxSigSlot_emit<"sigValueChanged">(self, static_cast<const kxByteColor*>(&self->value));
  // The sliders are blocked, so moving them calls no channel slot; each spin box's own signal
  // still moves its blocked slider, which stays silent.
  for (int i = 0; i < 4; ++i) kxBaseSlider_setValue(self->sliders[i], *channel(&self->value, i));
  for (int i = 0; i < 4; ++i) kxIntSpinBox_setValue(self->spinBoxes[i], *channel(&self->value, i));
  for (int i = 0; i < 4; ++i) kxSigSlot_setSignalBlocked(self->sliders[i], "valueChanged", wasSlider[i]);
  kxSigSlot_setSignalBlocked(self->wheel, "sigValueChanged", wasWheel);
}

// A pointer into the picker: writing through it changes the colour without any announcement or
// control update.
kxByteColor* kxColorPickerWidget::getValue(kxColorPickerWidget* self) { return &self->value; }

// Slot of the red slider; green, blue and alpha differ only in the channel index.
void kxColorPickerWidget::slotRedValueChanged(kxColorPickerWidget* self, kxInt32 value) { setChannel(self, 0, value); }

void kxColorPickerWidget::slotGreenValueChanged(kxColorPickerWidget* self, kxInt32 value) {
  setChannel(self, 1, value);
}

void kxColorPickerWidget::slotBlueValueChanged(kxColorPickerWidget* self, kxInt32 value) { setChannel(self, 2, value); }

void kxColorPickerWidget::slotAlphaValueChanged(kxColorPickerWidget* self, kxInt32 value) {
  setChannel(self, 3, value);
}
