// kxMatrix3Array: one stored row of a block-sparse matrix, an array of 3 x 3 blocks each tagged
// with its block column, stored by value. In the object stream an entry is 80 bytes through the
// reversed byte writer: four zero filler bytes, the column, then the nine values last to first.
#pragma once

#include "kxArray.h"
#include "kxMathTypes.h"

// One entry; the filler keeps the record free of padding, so entries compare and serialize as
// plain bytes.
struct kxMatrix3Entry {
  kxMatrix3 block;
  kxInt32 column;
  kxInt32 filler;
};

KX_TYPED_ARRAY(kxMatrix3Array)

// 0 when the two entries hold the same bytes, otherwise the sign of their byte comparison.
int kxMatrix3Array_compare_func(const void* a, const void* b);
