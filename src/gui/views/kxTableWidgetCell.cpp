/*
 * Keeps a table cell's optional extra record. kxTableWidgetCell_extra creates the record on first
 * need, and the getters read it without creating it, returning null or false when there is none.
 * setSelected, clearProperty and clearWidget each end with dropEmptyExtra, which frees the record
 * once it holds nothing. release clears the widget, then the property, then frees whatever record
 * is left and zeroes the cell.
 */
#include "kxTableWidgetCell.h"

#include "kxObject.h"
#include "kxPropertyViewItem.h"
#include "kxString.h"
#include "kxTableWidgetElement.h"
#include "kxTreePtrArray.h"
#include "kxWidget.h"
#include "kxm.h"

namespace {

// An extra record that holds nothing more goes, so that a cell that had a widget or was selected
// once costs no more than one that never was.
void dropEmptyExtra(kxTableWidgetCell* cell) {
  kxTableWidgetCellExtra* extra = cell->extra;
  // The property flag is not tested here; a tooltip, once made, keeps the record alive for the
  // rest of the cell's life.
  if (!extra || extra->widget || extra->propertyTargets || extra->propertyHolder || extra->tooltip || extra->selected) {
    return;
  }
  kxm_free(extra);
  cell->extra = nullptr;
}

// Empties the slot first, then releases the widget, which leaves its parent.
void dropWidget(kxTableWidgetCellExtra* extra) {
  kxWidget* widget = extra->widget;
  // The slot is emptied before the widget is detached and released, so the cell never points at a
  // released widget.
  extra->widget = nullptr;
  kxTree_setParent(widget, nullptr);
  kxOOP_release(widget);
}

}  // namespace

kxTableWidgetCellExtra* kxTableWidgetCell_extra(kxTableWidgetCell* cell) {
  if (cell->extra) return cell->extra;
  auto* extra = static_cast<kxTableWidgetCellExtra*>(kxm_alloc(sizeof(kxTableWidgetCellExtra)));
  // All fields start null or 0; if allocation fails, cell->extra stays null and callers get null.
  if (extra) *extra = kxTableWidgetCellExtra{};
  cell->extra = extra;
  return extra;
}

kxWidget* kxTableWidgetCell_widget(const kxTableWidgetCell* cell) {
  return cell->extra ? cell->extra->widget : nullptr;
}

kxObject* kxTableWidgetCell_propertyHolder(const kxTableWidgetCell* cell) {
  return cell->extra ? cell->extra->propertyHolder : nullptr;
}

kxTreePtrArray* kxTableWidgetCell_propertyTargets(const kxTableWidgetCell* cell) {
  return cell->extra ? cell->extra->propertyTargets : nullptr;
}

bool kxTableWidgetCell_isProperty(const kxTableWidgetCell* cell) { return cell->extra && cell->extra->property; }

bool kxTableWidgetCell_isSelected(const kxTableWidgetCell* cell) { return cell->extra && cell->extra->selected; }

void kxTableWidgetCell_setSelected(kxTableWidgetCell* cell, bool selected) {
  // Deselecting never creates a record: setSelected(cell, false) on a cell with no record returns
  // at once.
  kxTableWidgetCellExtra* extra = selected ? kxTableWidgetCell_extra(cell) : cell->extra;
  if (!extra) return;
  extra->selected = selected;
  // Clearing the flag may leave the record empty, in which case it is freed here.
  dropEmptyExtra(cell);
}

kxString* kxTableWidgetCell_tooltip(kxTableWidgetCell* cell) {
  kxTableWidgetCellExtra* extra = kxTableWidgetCell_extra(cell);
  // This getter always creates the record, and the new tooltip then keeps it from being dropped.
  if (extra && !extra->tooltip) extra->tooltip = kxString_ctor(nullptr, true);
  return extra ? extra->tooltip : nullptr;
}

void kxTableWidgetCell_clearProperty(kxTableWidgetCell* cell) {
  kxTableWidgetCellExtra* extra = cell->extra;
  if (!extra) return;
  extra->property = 0;
  // An editor bound to the targets would keep writing to a released holder: it goes with them.
  auto* editor = kxOOP_cast<kxPropertyViewItem>(extra->widget);
  // The widget is dropped only when it is an editor whose targets are this cell's own targets
  // array.
  if (editor && extra->propertyTargets && editor->targets == extra->propertyTargets) dropWidget(extra);
  kxOOP_release(extra->propertyTargets);
  kxOOP_release(extra->propertyHolder);
  extra->propertyTargets = nullptr;
  extra->propertyHolder = nullptr;
  dropEmptyExtra(cell);
}

void kxTableWidgetCell_clearWidget(kxTableWidgetCell* cell) {
  if (!kxTableWidgetCell_widget(cell)) return;
  dropWidget(cell->extra);
  dropEmptyExtra(cell);
}

void kxTableWidgetCell_release(kxTableWidgetCell* cell) {
  kxOOP_release(cell->element);
  cell->element = nullptr;
  // The widget is cleared before the property, and either clear may free the record.
  kxTableWidgetCell_clearWidget(cell);
  kxTableWidgetCell_clearProperty(cell);
  // Only a record kept alive by a tooltip remains here, since both clears may have freed and
  // nulled it.
  if (cell->extra) {
    kxOOP_release(cell->extra->tooltip);
    kxm_free(cell->extra);
  }
  *cell = kxTableWidgetCell{};
}
