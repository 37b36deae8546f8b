#include "kxTableWidgetCell.h"

#include "kxObject.h"
#include "kxPropertyViewItem.h"
#include "kxString.h"
#include "kxTableWidgetElement.h"
#include "kxTreePtrArray.h"
#include "kxWidget.h"
#include "kxm.h"

kxTableWidgetCell* kxTableWidgetCell_new() {
  auto* cell = static_cast<kxTableWidgetCell*>(kxm_alloc(sizeof(kxTableWidgetCell)));
  if (!cell) return nullptr;
  *cell = kxTableWidgetCell{};
  cell->rect = {0, 0, 80, 20};
  return cell;
}

kxString* kxTableWidgetCell_tooltip(kxTableWidgetCell* cell) {
  if (!cell->tooltip) cell->tooltip = kxString_ctor(nullptr, true);
  return cell->tooltip;
}

void kxTableWidgetCell_clearProperty(kxTableWidgetCell* cell) {
  // An editor bound to the targets would keep writing to a released holder: it goes with them.
  auto* editor = kxOOP_cast<kxPropertyViewItem>(cell->widget);
  if (editor && cell->propertyTargets && editor->targets == cell->propertyTargets) kxTableWidgetCell_clearWidget(cell);
  kxOOP_release(cell->propertyTargets);
  kxOOP_release(cell->propertyHolder);
  cell->propertyTargets = nullptr;
  cell->propertyHolder = nullptr;
  cell->property = 0;
}

void kxTableWidgetCell_clearWidget(kxTableWidgetCell* cell) {
  kxWidget* widget = cell->widget;
  if (!widget) return;
  cell->widget = nullptr;
  kxTree_setParent(widget, nullptr);
  kxOOP_release(widget);
}

void kxTableWidgetCell_free(kxTableWidgetCell* cell) {
  if (!cell) return;
  kxOOP_release(cell->element);
  kxTableWidgetCell_clearWidget(cell);
  kxTableWidgetCell_clearProperty(cell);
  kxOOP_release(cell->tooltip);
  kxm_free(cell);
}
