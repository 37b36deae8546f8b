// The table's property cells: a value kept by the cell's holder object as a dynamic property and
// edited in place by the editor registered for its type. The editor writes through the holder's
// property, whose change signals the table turns into its own signals with the cell's indices.
#include <cstdio>
#include <cstring>

#include "kxBaseModel.h"
#include "kxControls.h"
#include "kxProperty.h"
#include "kxPropertyContainers.h"
#include "kxPropertyViewItem.h"
#include "kxPropertyViewItemsManager.h"
#include "kxString.h"
#include "kxTableWidget.h"
#include "kxTableWidgetCell.h"
#include "kxTreePtrArray.h"

namespace {

// The name of a cell's value property, from the row and column it was made for.
struct ValueName {
  char text[32];
  ValueName(kxInt32 row, kxInt32 column) { std::snprintf(text, sizeof text, "%d_%d", row, column); }
};

kxInt32 intProperty(kxObject* holder, const char* name) {
  kxInt32 value = -1;
  return kxObject_getProperty(holder, name, "kxInt", &value) ? value : -1;
}

// The holder's value property: its first dynamic property, named after the cell it was made for,
// which may have moved since.
kxProperty* valueProperty(kxObject* holder) {
  kxPropertyPtrArray* all = kxPropertyPtrArray_ctor(nullptr, true);
  if (!all) return nullptr;
  kxObject_getDynamicProperties(holder, all);
  auto* first = static_cast<kxProperty*>(kxArray_getAt(all, 0));
  kxOOP_release(all);
  return first;
}

// The value in the property type's own form. getValue writes the whole value, which is wider than
// the word for some types (vectors): it goes into a zeroed buffer, and the word takes its first
// 8 bytes. A value wider than the buffer leaves the word 0.
kxUInt64 valueWord(kxObject* holder, kxProperty* property) {
  alignas(16) unsigned char buffer[256] = {};
  kxPropertyData* record = kxPropertyType_getPropertyData(property->type, property, holder);
  if (!record || record->size < 0 || record->size > static_cast<kxInt32>(sizeof buffer)) return 0;
  kxProperty_getValue(property, holder, buffer);
  kxUInt64 word = 0;
  std::memcpy(&word, buffer, sizeof word);
  return word;
}

template <kxSignalName signal>
void report(kxTableWidget* self, kxObject* holder, kxProperty* property) {
  kxInt32 row = holder ? intProperty(holder, "row") : -1, column = holder ? intProperty(holder, "col") : -1;
  kxUInt64 word = holder && property ? valueWord(holder, property) : 0;
  kxSigSlot_emit<signal>(self, row, column, word);
}

// The property cell's editor; null when the cell is no property cell or its widget no editor.
kxPropertyViewItem* editorOf(kxTableWidgetCell* cell) {
  return cell && kxTableWidgetCell_isProperty(cell) ? kxOOP_cast<kxPropertyViewItem>(kxTableWidgetCell_widget(cell))
                                                    : nullptr;
}

// Holder, targets and the editor bound to them for the value at (row, column); false, with the
// holder left in the cell when it was made, on any refusal.
bool bindEditor(kxTableWidget* self, kxTableWidgetCell* cell, const char* typeName, const void* value, kxInt32 row,
                kxInt32 column) {
  if (!kxPropertyViewItemsManager_findItem(typeName)) return false;
  kxTableWidgetCellExtra* extra = kxTableWidgetCell_extra(cell);
  if (!extra) return false;
  ValueName name(row, column);
  kxObject* holder = extra->propertyHolder = kxObject_ctor(nullptr, true);
  if (!holder || !kxObject_setProperty(holder, name.text, typeName, value)) {
    kxTableWidgetCell_clearProperty(cell);
    return false;
  }
  // Only an editor class may serve: a registered name of another kind of class is refused.
  auto* editor = kxOOP_cast<kxPropertyViewItem>(kxPropertyViewItemsManager_newItem(typeName, "kxPropertyViewItem"));
  if (!self->model) self->model = kxBaseModel_ctor(nullptr, true);
  kxTreePtrArray* targets = extra->propertyTargets =
      editor && self->model ? kxTreePtrArray_ctor(nullptr, true) : nullptr;
  if (!targets) {
    kxOOP_release(editor);
    return false;
  }
  kxTableWidget_setCellWidget(self, editor, row, column);
  kxPropertyViewItem_setViewModel(editor, self->model);
  kxArray_pushBack(targets, holder);
  extra->property = 1;
  kxControls_setProperty<kxIntPropertyType>(holder, "row", "kxInt", &row);
  kxControls_setProperty<kxIntPropertyType>(holder, "col", "kxInt", &column);
  kxProperty* property = kxObject_getPropertyItem(kxOOP_getClass(holder), holder, name.text);
  kxPropertyViewItem_setBlocked(editor, true);
  kxPropertyViewItem_setItemProperty(editor, property, targets);
  kxPropertyViewItem_setBlocked(editor, false);
  KX_CONNECT(property, "sigPropertyChanging", self, slotCellPropertyChanging);
  KX_CONNECT(property, "sigPropertyChanged", self, slotCellPropertyChanged);
  return true;
}

}  // namespace

void kxTableWidget_renumberPropertyCells(kxTableWidget* table) {
  for (kxInt32 r = 0; r < table->numRows; ++r) {
    for (kxInt32 c = 0; c < table->numCols; ++c) {
      kxTableWidgetCell* cell = kxTableWidget_getCell(table, r, c);
      if (!kxTableWidgetCell_isProperty(cell)) continue;
      // An unchanged value ends the property's change sequence at once.
      kxObject* holder = kxTableWidgetCell_propertyHolder(cell);
      kxObject_setProperty(holder, "row", "kxInt", &r);
      kxObject_setProperty(holder, "col", "kxInt", &c);
    }
  }
}

bool kxTableWidget::setCellProperty(kxTableWidget* self, const char* typeName, const void* value, kxInt32 row,
                                    kxInt32 column) {
  kxTableWidgetCell* cell = kxTableWidget_getCell(self, row, column);
  if (!cell || !typeName) return false;
  kxTableWidgetCell_clearProperty(cell);
  return bindEditor(self, cell, typeName, value, row, column);
}

bool kxTableWidget::getCellProperty(kxTableWidget* self, void* out, kxInt32 row, kxInt32 column) {
  kxTableWidgetCell* cell = kxTableWidget_getCell(self, row, column);
  if (!cell || !kxTableWidgetCell_isProperty(cell) || !out) return false;
  kxObject* holder = kxTableWidgetCell_propertyHolder(cell);
  kxProperty* property = valueProperty(holder);
  if (!property) return false;
  kxProperty_getValue(property, holder, out);
  return true;
}

void kxTableWidget::slotCellPropertyChanged(kxTableWidget* self, kxObject* holder, kxProperty* property) {
  report<"sigCellPropertyChanged">(self, holder, property);
}

void kxTableWidget::slotCellPropertyChanging(kxTableWidget* self, kxObject* holder, kxProperty* property) {
  report<"sigCellPropertyChanging">(self, holder, property);
}

bool kxTableWidget::setCellPropertyUnitType(kxTableWidget* self, kxString* unitType, kxInt32 row, kxInt32 column) {
  kxPropertyViewItem* editor = editorOf(kxTableWidget_getCell(self, row, column));
  if (!editor) return false;
  kxPropertyViewItem_setPropertyUnitType(editor, unitType);
  return true;
}

bool kxTableWidget::getCellPropertyUnitType(kxTableWidget* self, kxString* out, kxInt32 row, kxInt32 column) {
  kxPropertyViewItem* editor = editorOf(kxTableWidget_getCell(self, row, column));
  if (!editor) return false;
  kxPropertyViewItem_getPropertyUnitType(editor, out);
  return true;
}
