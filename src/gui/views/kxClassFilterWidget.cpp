/*
 * Builds the class filter panel: a vertical column holding the title label, a grid of class
 * buttons and a row with "All" and "None". populate adds one item per class name not yet seen in
 * that call, and addItem re-lays the whole grid after each addition. The active set is rebuilt
 * from scratch on every change: slotItemClicked reads every item's checked state, and checkAll
 * sets every state itself. In both cases a single "sigActiveFilterChanged" follows. The items
 * array holds the panel's own reference to each item, and destroy releases it.
 */
#include "kxClassFilterWidget.h"

#include "kxClassFilterWidgetItem.h"
#include "kxGridLayout.h"
#include "kxHBoxLayout.h"
#include "kxLabel.h"
#include "kxLayoutElement.h"
#include "kxModelNode.h"
#include "kxPointerArrays.h"
#include "kxReference.h"
#include "kxString.h"
#include "kxStringSet.h"
#include "kxTypedArrays.h"
#include "kxVBoxLayout.h"

KX_DEFINE_CLASS(kxClassFilterWidget)

namespace {

// Columns per grid row; item i goes to row i / 5, column i % 5, so item 7 lands at row 1, column
// 2.
constexpr kxInt32 kPerRow = 5;

kxInt32 itemCount(kxClassFilterWidget* self) { return kxContainer_getSize(self->items); }

kxClassFilterWidgetItem* itemAt(kxClassFilterWidget* self, kxInt32 i) {
  return static_cast<kxClassFilterWidgetItem*>(kxArray_getAt(self->items, i));
}

kxPushButton* newButton(kxClassFilterWidget* self, kxLayout* row, const char* text, const char* slot,
                        void (*fn)(kxClassFilterWidget*)) {
  kxPushButton* button = kxPushButton_ctor(nullptr, true);
  kxBaseButton_setText(button, kxString_newString(text));
  kxLayout_addWidget(row, button);
  kxSigSlot_connect(button, "click", self, slot, fn);
  return button;
}

// Lays every item out again in rows of five.
void relayItems(kxClassFilterWidget* self) {
  // Empties the grid from the last element back, releasing each removed element, before placing
  // every item again in order.
  for (kxInt32 i = kxLayout_getCount(self->grid) - 1; i >= 0; --i)
    kxOOP_release(kxLayout_removeElementAt(self->grid, i));
  for (kxInt32 i = 0; i < itemCount(self); ++i)
    kxGridLayout_addCellWidget(self->grid, itemAt(self, i), i / kPerRow, i % kPerRow, 0, 0);
}

// Sets up one item in order: reference taken, checked, class name copied, placed, labelled with
// the class alias, then unchecked unless active holds its name. The "toggled" connection is made
// last, so none of these setup changes reach slotItemClicked.
void addItem(kxClassFilterWidget* self, kxStringSet* active, kxString* name) {
  kxClassFilterWidgetItem* item = kxClassFilterWidgetItem_ctor(nullptr, true);
  if (!item) return;
  kxBaseClass_ref(item);
  kxBaseButton_setCheckable(item, true);
  kxBaseButton_setChecked(item, true);
  kxClassFilterWidgetItem_setData(item, name);
  kxArray_pushBack(self->items, item);
  relayItems(self);
  const char* alias = kxBaseClass_getClassAlias(kxString_get(name));
  kxBaseButton_setText(item, kxString_newString(alias));
  kxWidget_setToolTip(item, alias);
  // Looks up the item's own copy of the name; a null active set leaves every new item unchecked.
  if (!active || !kxSet_find(active, item->className)) kxBaseButton_setChecked(item, false);
  KX_CONNECT(item, "toggled", self, slotItemClicked);
}

void announce(kxClassFilterWidget* self) { kxSigSlot_emit<"sigActiveFilterChanged">(self, self->activeFilters); }

// Rebuilds the set directly in this loop (every class name when checking, empty when unchecking)
// and announces once after the loop, not once per item.
void checkAll(kxClassFilterWidget* self, bool checked) {
  kxSet_empty(self->activeFilters);
  for (kxInt32 i = 0; i < itemCount(self); ++i) {
    kxClassFilterWidgetItem* item = itemAt(self, i);
    kxBaseButton_setChecked(item, checked);
    if (checked) kxSet_push(self->activeFilters, item->className);
  }
  announce(self);
}

}  // namespace

bool kxClassFilterWidget::create(kxClassFilterWidget* self) {
  if (!kxFields_create(self)) return false;
  kxVBoxLayout* column = kxVBoxLayout_ctor(nullptr, true);
  self->titleLabel = kxLabel_ctor(nullptr, true);
  self->grid = kxGridLayout_ctor(nullptr, true);
  kxHBoxLayout* buttons = kxHBoxLayout_ctor(nullptr, true);
  // kxFields_create is expected to make items and activeFilters; any failed allocation here fails
  // creation.
  if (!self->items || !self->activeFilters || !column || !self->titleLabel || !self->grid || !buttons) return false;
  kxLayout_setMargin(column, 3);
  kxLayout_setSpacing(column, 1);
  kxWidget_setLayout(self, column);
  kxLabel_setText(self->titleLabel, kxString_newString("Set filter"));
  kxLayout_addWidget(column, self->titleLabel);
  kxLayout_setMargin(self->grid, 6);
  kxLayout_setSpacing(self->grid, 3);
  kxLayout_addElement(column, self->grid);
  kxLayout_setMargin(buttons, 5);
  kxLayout_setSpacing(buttons, 0);
  kxLayout_addElement(column, buttons);
  // Each button's "click" is connected to the matching slot taken from this object's vtable.
  newButton(self, buttons, "All", "slotActivateAll", kxVT(self)->slotActivateAll);
  newButton(self, buttons, "None", "slotDeactivateAll", kxVT(self)->slotDeactivateAll);
  return true;
}

void kxClassFilterWidget::destroy(kxClassFilterWidget* self) {
  // The items check covers a creation that failed before the array existed; each release drops the
  // reference addItem took.
  for (kxInt32 i = 0; self->items && i < itemCount(self); ++i) kxOOP_release(itemAt(self, i));
  kxFields_destroy(self);
}

kxStringSet* kxClassFilterWidget::getActiveFilters(kxClassFilterWidget* self) { return self->activeFilters; }

void kxClassFilterWidget::slotItemClicked(kxClassFilterWidget* self, bool) {
  // The toggled state passed in is ignored: the set is always recomputed from every item, so its
  // order follows the items array.
  kxSet_empty(self->activeFilters);
  for (kxInt32 i = 0; i < itemCount(self); ++i) {
    kxClassFilterWidgetItem* item = itemAt(self, i);
    if (kxBaseButton_isChecked(item)) kxSet_push(self->activeFilters, item->className);
  }
  announce(self);
}

void kxClassFilterWidget::slotActivateAll(kxClassFilterWidget* self) { checkAll(self, true); }

void kxClassFilterWidget::slotDeactivateAll(kxClassFilterWidget* self) { checkAll(self, false); }

void kxClassFilterWidget::setTitle(kxClassFilterWidget* self, kxString* title) {
  kxLabel_setText(self->titleLabel, title);
}

kxString* kxClassFilterWidget::getTitle(kxClassFilterWidget* self) { return kxLabel_getText(self->titleLabel); }

void kxClassFilterWidget::populate(kxClassFilterWidget* self, kxStringSet* active, kxReferenceArray* objects) {
  kxStringSet* seen = kxStringSet_ctor(nullptr, true);
  if (!seen) return;
  // Null holders, empty references and a null objects array are skipped; for classes A, B, A in
  // objects, two items are made, A then B.
  for (kxInt32 i = 0; objects && i < kxContainer_getSize(objects); ++i) {
    auto* holder = static_cast<kxReference*>(kxArray_getAt(objects, i));
    kxBaseClass* object = holder ? kxReference_getPtr(holder) : nullptr;
    if (!object) continue;
    kxString* name = kxString_newString(object->classRecord->name);
    // Duplicates are checked only against this call's seen set, so a second populate call can add
    // a class that already has an item.
    if (kxSet_find(seen, name)) continue;
    kxSet_push(seen, name);
    addItem(self, active, name);
  }
  kxOOP_release(seen);
}
