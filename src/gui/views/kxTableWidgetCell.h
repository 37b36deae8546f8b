// kxTableWidgetCell: one cell of a kxTableWidget, a plain record owned by its row. It shows an
// element, an embedded widget, or a property editor (its widget) bound to a value that the cell's
// holder object carries as a dynamic property.
#pragma once

#include "kxGeometry.h"

struct kxObject;
struct kxString;
struct kxTableWidgetElement;
struct kxTreePtrArray;
struct kxWidget;

struct kxTableWidgetCell {
  // Each owned.
  kxTableWidgetElement* element;
  kxWidget* widget;
  kxTreePtrArray* propertyTargets;
  kxObject* propertyHolder;
  // Made empty when first asked for (kxTableWidgetCell_tooltip): most cells never have one.
  kxString* tooltip;
  // The cell's box in content coordinates, set by the table's layout.
  kxRect rect;
  // Set only while the cell holds both a holder and targets.
  kxUInt8 property;
  kxUInt8 selected;
};

// A fresh cell (no content, empty tooltip, rect (0, 0, 80, 20)), owned by the caller; null when
// memory runs out.
kxTableWidgetCell* kxTableWidgetCell_new();
// The cell's tooltip string, owned by the cell (empty until set); null when memory runs out.
kxString* kxTableWidgetCell_tooltip(kxTableWidgetCell* cell);
// Releases the property holder and targets, with the editor bound to them, and clears the
// property flag.
void kxTableWidgetCell_clearProperty(kxTableWidgetCell* cell);
// Releases the embedded widget (which leaves its parent) and empties the slot.
void kxTableWidgetCell_clearWidget(kxTableWidgetCell* cell);
// Releases everything the cell holds, then the record; null is ignored.
void kxTableWidgetCell_free(kxTableWidgetCell* cell);
