// kxTextWordArray: the words of one word-wrapping pass. Each entry is a word, a kxPtrArray of the
// word's elements built in place (the elements are not owned); entries compare by their own
// isEqual and isMajor.
#pragma once

#include "kxTextUnserialized.h"
#include "kxTypedArrays.h"

#define kxTextWordArray_METHODS(X, C) \
  X(C, OVERRIDE, create)              \
  KX_UNSERIALIZED(X, C)

struct kxTextWordArray : kxPtrArray {
  KX_MEMBERS(kxTextWordArray, kxPtrArray)
};
KX_CLASS(kxTextWordArray)

// Two words by isEqual (0), then isMajor (1), else -1; never fails.
int kxTextWordArray_compare_func(const void* first, const void* second);
