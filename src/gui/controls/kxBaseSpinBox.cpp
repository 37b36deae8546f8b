/*
 * Builds the numeric entry field: a margin-free row that holds the line editor and, at its right,
 * a column of two arrow buttons. The editor's "endEdit" and the buttons' "click" go to three
 * virtual slots that are empty here, and each arrow click also gives focus back to the editor. The
 * free helpers convert between shown and bare text. setNumberText writes "number suffix", and
 * bareNumber strips every suffix occurrence and every blank to get the number back.
 */
#include "kxBaseSpinBox.h"

#include "kxBaseDecorator.h"
#include "kxHBoxLayout.h"
#include "kxImage.h"
#include "kxLineEdit.h"
#include "kxString.h"
#include "kxToolButton.h"
#include "kxVBoxLayout.h"

KX_DEFINE_CLASS(kxBaseSpinBox)

namespace {

// This reads self->lineEdit to connect the click, so the editor must exist before any arrow is
// built.
kxToolButton* arrowButton(kxBaseSpinBox* self, kxBaseDecorator* decorator, const char* image) {
  kxToolButton* button = kxToolButton_ctor(nullptr, true);
  kxImage* arrow = decorator ? kxBaseDecorator_getImage(decorator, image) : nullptr;
  if (arrow) {
    kxBaseClass_ref(arrow);  // handed over: the button keeps the only hold
    kxBaseButton_setImage(button, arrow);
    kxBaseClass_unRef(arrow);
  }
  // The button cannot take focus; the connection below sends each click's focus to the editor
  // instead.
  kxWidget_setFocusable(button, false);
  kxBaseButton_setImageSize(button, kxSize{8, 8});
  kxWidget_setSizeFlagW(button, 1);
  kxWidget* field = self->lineEdit;
  KX_CONNECT(button, "click", field, requestFocus);
  return button;
}

}  // namespace

std::string kxBaseSpinBox_bareNumber(kxString* text, kxString* suffix) {
  std::string s = text ? kxString_get(text) : "";
  std::string cut = suffix ? kxString_get(suffix) : "";
  // An empty suffix is skipped because find("") matches at every position and erasing zero
  // characters would never advance the loop.
  if (!cut.empty()) {
    // The search resumes at the erase point, so back-to-back copies are removed too: "5pxpx" with
    // suffix "px" becomes "5".
    for (size_t at = s.find(cut); at != std::string::npos; at = s.find(cut, at)) s.erase(at, cut.size());
  }
  // Blanks inside the number are removed as well: "1 000 px" with suffix "px" gives "1000".
  std::erase(s, ' ');
  return s;
}

void kxBaseSpinBox_setNumberText(kxBaseSpinBox* box, kxString* text, const char* number) {
  kxString* suffix = kxBaseSpinBox_getSuffix(box);
  // A null or empty suffix writes the bare number. "5" with suffix "px" gives "5 px", which
  // bareNumber turns back into "5".
  if (suffix && !kxString_isEmpty(suffix)) {
    kxString_set(text, (std::string(number) + " " + kxString_get(suffix)).c_str());
  } else {
    kxString_set(text, number);
  }
}

void kxBaseSpinBox_setFieldText(kxBaseSpinBox* box, const char* text) {
  // A null box or an editor that has not been built yet leaves everything unchanged.
  if (box && box->lineEdit) kxLineEdit_setText(box->lineEdit, kxString_newString(text));
}

void kxBaseSpinBox_selectAll(kxBaseSpinBox* box, bool caretToEnd) {
  if (!box || !box->lineEdit) return;
  kxLineEdit_selectAll(box->lineEdit);
  // The caret goes to the text's length, which is just after the last character.
  if (caretToEnd) kxLineEdit_setCursorPos(box->lineEdit, kxString_length(kxLineEdit_getText(box->lineEdit)));
}

// The field layout is set up directly through kxFields_create, not through a super call. The
// editor is created and added first, so it sits left of the arrows and exists when arrowButton
// connects to it.
bool kxBaseSpinBox::create(kxBaseSpinBox* self) {
  if (!kxFields_create(self)) return false;
  kxBaseDecorator* decorator = kxWidget_getDecorator(self);
  kxHBoxLayout* row = kxHBoxLayout_ctor(nullptr, true);
  kxLayout_setMargin(row, 0);
  kxWidget_setLayout(self, row);
  self->lineEdit = kxLineEdit_ctor(nullptr, true);
  kxLayout_addWidget(row, self->lineEdit);
  kxVBoxLayout* column = kxVBoxLayout_ctor(nullptr, true);
  kxLayout_setMargin(column, 0);
  // Zero spacing stacks the two arrows with no gap between them.
  kxLayout_setSpacing(column, 0);
  self->upButton = arrowButton(self, decorator, "kx_spinup");
  kxLayout_addWidget(column, self->upButton);
  self->downButton = arrowButton(self, decorator, "kx_spindown");
  kxLayout_addWidget(column, self->downButton);
  kxLayout_addElement(row, column);
  kxWidget_setSizeFlagH(self, 1);
  KX_CONNECT(self->lineEdit, "endEdit", self, slotTextEdited);
  KX_CONNECT(self->upButton, "click", self, slotUpClicked);
  KX_CONNECT(self->downButton, "click", self, slotDownClicked);
  return true;
}

kxString* kxBaseSpinBox::getText(kxBaseSpinBox* self) {
  // Null until create has built the editor.
  return self->lineEdit ? kxLineEdit_getText(self->lineEdit) : nullptr;
}

kxString* kxBaseSpinBox::getSuffix(kxBaseSpinBox* self) { return self->suffix; }

void kxBaseSpinBox::setSuffix(kxBaseSpinBox* self, kxString* suffix) {
  // If the spin box holds no suffix object, nothing is copied, and the editor's current text is
  // never rewritten here.
  if (suffix && self->suffix) kxBaseClass_assign(self->suffix, suffix);
}

// These three slots are connected in create; subclasses override them to act on the number.
void kxBaseSpinBox::slotTextEdited(kxBaseSpinBox*) {}

void kxBaseSpinBox::slotUpClicked(kxBaseSpinBox*) {}

void kxBaseSpinBox::slotDownClicked(kxBaseSpinBox*) {}
