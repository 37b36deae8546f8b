/*
 * Keeps a one-of-many choice as a column of checkable push buttons placed in the widget's own
 * vertical layout. An element's index is its position among the list's children. Each button's
 * click reaches onPressed, which finds the sender's index, checks only that button and then emits
 * the two signals. getCurrentIndex returns the first checked button it finds when scanning in
 * order.
 */
#include "kxPkgChoiceList.h"

#include "kxBaseButton.h"
#include "kxPushButton.h"
#include "kxString.h"
#include "kxVBoxLayout.h"

KX_DEFINE_CLASS(kxPkgChoiceList)

namespace {

// Indexes outside 0..count-1, or a null list, give null.
kxBaseButton* buttonAt(kxPkgChoiceList* list, kxInt32 index) {
  if (!list || index < 0 || index >= kxTree_getChildCount(list)) return nullptr;
  return kxOOP_cast<kxBaseButton>(kxTree_getChildAt(list, index));
}

void onPressed(kxPkgChoiceList* list) {
  // A sender that is not one of the list's buttons matches no index, so nothing is checked and
  // nothing is emitted.
  auto* pressed = static_cast<kxBaseButton*>(kxSigSlot_getSender(list));
  for (kxInt32 i = 0; i < kxPkgChoiceList_getCount(list); ++i) {
    if (buttonAt(list, i) != pressed) continue;
    // Every other button is unchecked here as well, so only the pressed element stays checked.
    kxPkgChoiceList_setCurrentIndex(list, i);
    kxSigSlot_emit(list, "selectionChanged");
    kxSigSlot_emit(list, "currentIndexChanged", i);
    return;
  }
}

}  // namespace

bool kxPkgChoiceList::create(kxPkgChoiceList* self) {
  if (!kxSuper<kxPkgChoiceList>()->create(self)) return false;
  kxVBoxLayout* column = kxVBoxLayout_ctor(nullptr, true);
  if (!column) return false;
  kxLayout_setMargin(column, 0);
  kxWidget_setLayout(self, column);
  return true;
}

void kxPkgChoiceList_addElement(kxPkgChoiceList* list, const char* text) {
  kxPushButton* button = list && text ? kxPushButton_ctor(nullptr, true) : nullptr;
  if (!button) return;
  kxBaseButton_setText(button, kxString_newString(text));
  kxBaseButton_setCheckable(button, true);
  kxWidget_setSizeFlagH(button, kxSizeFlag_Fixed);
  kxSigSlot_connect(button, "click", list, "onPressed", &onPressed);
  kxLayout_addWidget(kxWidget_getLayout(list), button);
}

kxInt32 kxPkgChoiceList_getCount(kxPkgChoiceList* list) { return list ? kxTree_getChildCount(list) : 0; }

kxInt32 kxPkgChoiceList_getCurrentIndex(kxPkgChoiceList* list) {
  for (kxInt32 i = 0; i < kxPkgChoiceList_getCount(list); ++i) {
    if (kxBaseButton_isChecked(buttonAt(list, i))) return i;
  }
  return -1;
}

void kxPkgChoiceList_setCurrentIndex(kxPkgChoiceList* list, kxInt32 index) {
  // Index 1 in a list of three sets false, true, false. An index outside the list unchecks every
  // button.
  for (kxInt32 i = 0; i < kxPkgChoiceList_getCount(list); ++i) kxBaseButton_setChecked(buttonAt(list, i), i == index);
}

kxWidget* kxPkgChoiceList_elementAt(kxPkgChoiceList* list, kxInt32 index) { return buttonAt(list, index); }
