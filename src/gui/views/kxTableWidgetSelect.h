// kxTableWidgetSelect: a rectangular range of table cells, two corners in any order. A -1 in any
// field means that nothing is selected.
#pragma once

#include "kxTypes.h"

struct kxTableWidgetSelect {
  kxInt32 column1;
  kxInt32 row1;
  kxInt32 column2;
  kxInt32 row2;
};

// Stores the four values in their order.
inline void kxTableWidgetSelect_set(kxTableWidgetSelect* select, kxInt32 column1, kxInt32 row1, kxInt32 column2,
                                    kxInt32 row2) {
  *select = {column1, row1, column2, row2};
}

// True when no field is -1.
inline bool kxTableWidgetSelect_isSet(const kxTableWidgetSelect& select) {
  return select.column1 != -1 && select.row1 != -1 && select.column2 != -1 && select.row2 != -1;
}
