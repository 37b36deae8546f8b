/*
 * Shows a string-sequence property in a combo box. updateFromProperty rebuilds the entries from
 * the sequence's string array and selects its current index. A change of the combo box's index is
 * stored into the sequence, and the whole sequence is then written to every target.
 */
#include "kxPropertyViewItemStringsequence.h"

#include "kxBoxLayout.h"
#include "kxComboBox.h"
#include "kxListWidget.h"
#include "kxListWidgetElement.h"
#include "kxPtrList.h"
#include "kxString.h"
#include "kxStringArray.h"
#include "kxStringSequence.h"

KX_DEFINE_CLASS(kxPropertyViewItemStringsequence)

bool kxPropertyViewItemStringsequence::create(kxPropertyViewItemStringsequence* self) {
  if (!kxFields_create(self)) return false;
  self->comboBox = kxComboBox_ctor(nullptr, true);
  if (!kxPropertyViewItem_placeWidget(self, self->comboBox, kxBoxLayout_ctor(nullptr, true))) return false;
  KX_CONNECT(self->comboBox, "currentIndexChanged", self, slotCurrentIndexChanged);
  return true;
}

const char* kxPropertyViewItemStringsequence::getHandledType(kxPropertyViewItemStringsequence*) {
  return "kxStringSequence";
}

void kxPropertyViewItemStringsequence::initWidget(kxPropertyViewItemStringsequence*, kxString*) {}

// Emptying the combo box reports index -1 into the editor's own sequence: the index is read first.
void kxPropertyViewItemStringsequence::updateFromProperty(kxPropertyViewItemStringsequence* self) {
  kxPtrList* elements = kxPtrList_ctor(nullptr, true);
  kxStringSequence* sequence = nullptr;
  kxPropertyViewItem_getValue(self, &sequence);
  kxInt32 index = sequence ? kxStringSequence_getCurrentIndex(sequence) : -1;
  if (self->comboBox) kxComboBox_clear(self->comboBox);
  // Without a sequence or its string array, or when the element list could not be made, the box
  // stays empty after the clear.
  kxStringArray* strings = sequence ? kxStringSequence_getStringArray(sequence) : nullptr;
  if (self->comboBox && elements && strings) {
    for (kxInt32 i = 0; i < kxContainer_getSize(strings); ++i) {
      // The elements are gathered in a list and handed to the list widget in one call.
      kxListWidgetElement* element = kxListWidgetElement_ctor(nullptr, true);
      if (!element) continue;
      kxBaseElement_setText(element, static_cast<kxString*>(kxArray_getAt(strings, i)));
      kxList_pushBack(elements, element);
    }
    kxListWidget_addElements(self->comboBox->listWidget, elements);
    kxComboBox_setCurrentIndex(self->comboBox, index);
  }
  // The temporary list is released on every path, including when the box or the strings were
  // missing.
  kxOOP_release(elements);
}

void kxPropertyViewItemStringsequence::slotCurrentIndexChanged(kxPropertyViewItemStringsequence* self, kxInt32 index) {
  kxStringSequence* sequence = nullptr;
  kxPropertyViewItem_getValue(self, &sequence);
  // With no sequence there is nothing to hold the index, so the change is dropped.
  if (!sequence) return;
  // The index goes into the sequence and the whole sequence, its strings included, is written, so
  // every target ends with the same strings as well as the same index.
  kxStringSequence_setCurrentIndex(sequence, index);
  kxPropertyViewItem_setAll(self, sequence);
}
