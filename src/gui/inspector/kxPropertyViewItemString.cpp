/*
 * Edits a string property through a line editor. create wires the editor's "endEdit" to
 * slotTextEdited, updateFromProperty copies the property's value into the editor, and
 * slotTextEdited writes the editor's text to every target through kxPropertyViewItem_setAll.
 */
#include "kxPropertyViewItemString.h"

#include "kxBoxLayout.h"
#include "kxLineEdit.h"

KX_DEFINE_CLASS(kxPropertyViewItemString)

bool kxPropertyViewItemString::create(kxPropertyViewItemString* self) {
  if (!kxFields_create(self)) return false;
  self->lineEdit = kxLineEdit_ctor(nullptr, true);
  if (!kxPropertyViewItem_placeWidget(self, self->lineEdit, kxBoxLayout_ctor(nullptr, true))) return false;
  KX_CONNECT(self->lineEdit, "endEdit", self, slotTextEdited);
  return true;
}

const char* kxPropertyViewItemString::getHandledType(kxPropertyViewItemString*) { return "kxString"; }

void kxPropertyViewItemString::initWidget(kxPropertyViewItemString*, kxString*) {}

void kxPropertyViewItemString::updateFromProperty(kxPropertyViewItemString* self) {
  kxString* text = nullptr;
  kxPropertyViewItem_getValue(self, &text);
  // A null value leaves the editor's earlier text in place.
  if (self->lineEdit && text) kxLineEdit_setText(self->lineEdit, text);
}

void kxPropertyViewItemString::slotTextEdited(kxPropertyViewItemString* self) {
  if (self->lineEdit) kxPropertyViewItem_setAll(self, kxLineEdit_getText(self->lineEdit));
}
