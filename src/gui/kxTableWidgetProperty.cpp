// The table's property cells: a value kept by the cell's holder object and edited in place by the
// editor registered for its type.
#include "kxTableWidget.h"

bool kxTableWidget::setCellProperty(kxTableWidget*, const char*, const void*, kxInt32, kxInt32) { return false; }

bool kxTableWidget::getCellProperty(kxTableWidget*, void*, kxInt32, kxInt32) { return false; }

void kxTableWidget::slotCellPropertyChanged(kxTableWidget*, kxObject*, kxProperty*) {}

void kxTableWidget::slotCellPropertyChanging(kxTableWidget*, kxObject*, kxProperty*) {}

bool kxTableWidget::setCellPropertyUnitType(kxTableWidget*, const char*, kxInt32, kxInt32) { return false; }

bool kxTableWidget::getCellPropertyUnitType(kxTableWidget*, kxString*, kxInt32, kxInt32) { return false; }
