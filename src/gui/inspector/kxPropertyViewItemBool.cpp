/*
 * Binds a check box to a "kxBool" property. create places the box in the editor, initWidget
 * connects its "toggled" signal, updateFromProperty shows the read value, and each toggle writes
 * the new state to every target through setAll.
 */
#include "kxPropertyViewItemBool.h"

#include "kxBoxLayout.h"
#include "kxCheckBox.h"

KX_DEFINE_CLASS(kxPropertyViewItemBool)

bool kxPropertyViewItemBool::create(kxPropertyViewItemBool* self) {
  if (!kxFields_create(self)) return false;
  self->checkBox = kxCheckBox_ctor(nullptr, true);
  return kxPropertyViewItem_placeWidget(self, self->checkBox, kxBoxLayout_ctor(nullptr, true));
}

const char* kxPropertyViewItemBool::getHandledType(kxPropertyViewItemBool*) { return "kxBool"; }

void kxPropertyViewItemBool::initWidget(kxPropertyViewItemBool* self, kxString*) {
  if (self->checkBox) KX_CONNECT(self->checkBox, "toggled", self, slotCheckToggled);
}

void kxPropertyViewItemBool::updateFromProperty(kxPropertyViewItemBool* self) {
  bool value = false;
  // If the read stores nothing, value stays false and the box shows unchecked.
  kxPropertyViewItem_getValue(self, &value);
  if (self->checkBox) kxBaseButton_setChecked(self->checkBox, value);
}

void kxPropertyViewItemBool::slotCheckToggled(kxPropertyViewItemBool* self, bool checked) {
  kxPropertyViewItem_setAll(self, &checked);
}
