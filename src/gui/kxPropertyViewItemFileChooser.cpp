/*
 * Editor for "kxFilePath" properties built around a line editor. create places that editor inside
 * the item with a new box layout and connects its "endEdit" signal to slotChoosed, which writes
 * the edited text to the targets. updateFromProperty runs the other way and copies the property
 * value into the editor.
 */
#include "kxPropertyViewItemFileChooser.h"

#include "kxBoxLayout.h"
#include "kxLineEdit.h"
#include "kxString.h"

KX_DEFINE_CLASS(kxPropertyViewItemFileChooser)

bool kxPropertyViewItemFileChooser::create(kxPropertyViewItemFileChooser* self) {
  // Set before the base create so the field is defined even when that call fails.
  self->pathEdit = nullptr;
  if (!kxSuper<kxPropertyViewItemFileChooser>()->create(self)) return false;
  self->pathEdit = kxLineEdit_ctor(nullptr, true);
  // Creation fails when the editor cannot be placed; the signal is connected only once placing has
  // succeeded.
  if (!kxPropertyViewItem_placeWidget(self, self->pathEdit, kxBoxLayout_ctor(nullptr, true))) return false;
  kxSigSlot_connect(self->pathEdit, "endEdit", self, "slotChoosed", kxVT(self)->slotChoosed);
  return true;
}

kxBaseClass* kxPropertyViewItemFileChooser::clone(kxPropertyViewItemFileChooser* self,
                                                  kxPropertyViewItemFileChooser* destination) {
  return kxSuper<kxPropertyViewItemFileChooser>()->clone(self, destination);
}

void kxPropertyViewItemFileChooser::destroy(kxPropertyViewItemFileChooser* self) {
  kxSuper<kxPropertyViewItemFileChooser>()->destroy(self);
}

const char* kxPropertyViewItemFileChooser::getHandledType(kxPropertyViewItemFileChooser*) { return "kxFilePath"; }

// Nothing to prepare: the editor is built in create.
void kxPropertyViewItemFileChooser::initWidget(kxPropertyViewItemFileChooser*, kxString*) {}

void kxPropertyViewItemFileChooser::updateFromProperty(kxPropertyViewItemFileChooser* self) {
  const char* path = nullptr;
  kxPropertyViewItem_getValue(self, &path);
  // A missing value is shown as empty text.
  if (self->pathEdit) kxLineEdit_setText(self->pathEdit, kxString_newString(path ? path : ""));
}

void kxPropertyViewItemFileChooser::slotChoosed(kxPropertyViewItemFileChooser* self) {
  const char* path = self->pathEdit ? kxString_get(kxLineEdit_getText(self->pathEdit)) : nullptr;
  // Only a non-null text is written, passed as the address of the text pointer.
  if (path) kxPropertyViewItem_setAll(self, &path);
}
