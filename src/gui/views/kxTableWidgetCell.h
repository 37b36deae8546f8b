// kxTableWidgetCell: one cell of a kxTableWidget, a plain record stored by value in its row's
// block, so that a cell of text costs two pointers. It shows an element, an embedded widget, or a
// property editor (its widget) bound to a value that the cell's holder object carries as a
// dynamic property; the widget, the property, the tooltip and the selected state live in the
// cell's extra record, made when the cell first needs one of them: most cells never do.
#pragma once

#include "kxTypes.h"

struct kxObject;
struct kxString;
struct kxTableWidgetElement;
struct kxTreePtrArray;
struct kxWidget;

// What few cells hold, or few at a time. The objects are each owned.
struct kxTableWidgetCellExtra {
  kxWidget* widget;
  kxTreePtrArray* propertyTargets;
  kxObject* propertyHolder;
  // Made empty when first asked for (kxTableWidgetCell_tooltip).
  kxString* tooltip;
  // Set only while the record holds both a holder and targets.
  kxUInt8 property;
  kxUInt8 selected;
};

// A fresh cell is all zero: no content, no extra record, not selected.
struct kxTableWidgetCell {
  // Owned.
  kxTableWidgetElement* element;
  // Owned; null until the cell first needs it, and again once it holds nothing and is not
  // selected.
  kxTableWidgetCellExtra* extra;
};

// The cell's extra record, made empty on first use and owned by the cell; null when memory runs
// out.
kxTableWidgetCellExtra* kxTableWidgetCell_extra(kxTableWidgetCell* cell);
// The cell's widget, property holder and targets, each owned by the cell; null when it has none.
kxWidget* kxTableWidgetCell_widget(const kxTableWidgetCell* cell);
kxObject* kxTableWidgetCell_propertyHolder(const kxTableWidgetCell* cell);
kxTreePtrArray* kxTableWidgetCell_propertyTargets(const kxTableWidgetCell* cell);
// True while the cell is a property cell: it holds both a holder and targets.
bool kxTableWidgetCell_isProperty(const kxTableWidgetCell* cell);
bool kxTableWidgetCell_isSelected(const kxTableWidgetCell* cell);
// Marks the cell selected or not; a cell that cannot get its extra record stays unselected.
void kxTableWidgetCell_setSelected(kxTableWidgetCell* cell, bool selected);
// The cell's tooltip string, owned by the cell (empty until set), which keeps it as long as the
// cell lives, wherever the record moves; null when memory runs out.
kxString* kxTableWidgetCell_tooltip(kxTableWidgetCell* cell);
// Releases the property holder and targets, with the editor bound to them, and clears the
// property flag.
void kxTableWidgetCell_clearProperty(kxTableWidgetCell* cell);
// Releases the embedded widget (which leaves its parent) and empties the slot.
void kxTableWidgetCell_clearWidget(kxTableWidgetCell* cell);
// Releases everything the cell holds and leaves the record fresh; the record itself belongs to
// its row.
void kxTableWidgetCell_release(kxTableWidgetCell* cell);
