/*
 * Defines the word array's class: create makes each entry an in-place kxPtrArray and orders
 * entries with the compare function below.
 */
#include "kxTextWordArray.h"

KX_DEFINE_CLASS(kxTextWordArray)

bool kxTextWordArray::create(kxTextWordArray* self) {
  return kxSuper<kxTextWordArray>()->create(self) &&
         kxArray_describe(self, &kxCtorOf<kxPtrArray>, sizeof(kxPtrArray), false, &kxTextWordArray_compare_func);
}

int kxTextWordArray_compare_func(const void* first, const void* second) {
  auto* a = static_cast<kxBaseClass*>(const_cast<void*>(first));
  auto* b = static_cast<kxBaseClass*>(const_cast<void*>(second));
  // A null word equals only another null and sorts before any word.
  if (!a || !b) return a == b ? 0 : (a ? 1 : -1);
  if (kxBaseClass_isEqual(a, b)) return 0;
  return kxBaseClass_isMajor(a, b) ? 1 : -1;
}
