/*
 * Defines the comparators and converters for the arrays of vector records and for the arrays of
 * such arrays. Record elements compare through memcmp over the record's size. Arrays of arrays
 * compare by isEqual first, then by count, then by their raw blocks. The converters empty the
 * destination and rebuild it element by element from the source. The transform functions rewrite
 * each kxVector2 in place through kxArray_getAt.
 */
#include "kxVectorArrays.h"

#include <cmath>
#include <cstring>

namespace {

// memcmp only promises a sign, so this folds any result to -1, 0 or 1.
int signOf(int value) { return (value > 0) - (value < 0); }

template <class T>
int compareRecords(const void* a, const void* b) {
  return signOf(std::memcmp(a, b, sizeof(T)));
}

int compareArrays(const void* a, const void* b) {
  auto* x = static_cast<kxArray*>(const_cast<void*>(a));
  auto* y = static_cast<kxArray*>(const_cast<void*>(b));
  if (kxBaseClass_isEqual(x, y)) return 0;
  if (x->count != y->count) return x->count < y->count ? -1 : 1;
  // The product is taken in size_t so that count times elementSize does not wrap in 32 bits.
  size_t bytes = static_cast<size_t>(x->count) * static_cast<size_t>(x->elementSize);
  int order = x->data && y->data ? signOf(std::memcmp(x->data, y->data, bytes)) : 0;
  // When isEqual said the arrays differ but the bytes match, or either block is null, the result
  // is 1. So 0 comes only from isEqual.
  return order != 0 ? order : 1;
}

template <class T>
T* recordAt(kxArray* array, kxInt32 index) {
  return static_cast<T*>(kxArray_getAt(array, index));
}

}  // namespace

// The record arrays pass no element constructor. The arrays of arrays pass kxCtorOf of their
// element array type, with that type's size as the element size.
KX_DEFINE_TYPED_ARRAY(kxVector2Array, nullptr, sizeof(kxVector2), false, &kxVector2Array_compare_func)
KX_DEFINE_TYPED_ARRAY(kxVector3Array, nullptr, sizeof(kxVector3), false, &kxVector3Array_compare_func)
KX_DEFINE_TYPED_ARRAY(kxLineArray, nullptr, sizeof(kxLine), false, &kxLineArray_compare_func)
KX_DEFINE_TYPED_ARRAY(kxVector2Arrays, &kxCtorOf<kxVector2Array>, sizeof(kxVector2Array), false,
                      &kxVector2Arrays_compare_func)
KX_DEFINE_TYPED_ARRAY(kxVector3Arrays, &kxCtorOf<kxVector3Array>, sizeof(kxVector3Array), false,
                      &kxVector3Arrays_compare_func)

int kxVector2Array_compare_func(const void* a, const void* b) { return compareRecords<kxVector2>(a, b); }

int kxVector3Array_compare_func(const void* a, const void* b) { return compareRecords<kxVector3>(a, b); }

int kxLineArray_compare_func(const void* a, const void* b) { return compareRecords<kxLine>(a, b); }

int kxVector2Arrays_compare_func(const void* a, const void* b) { return compareArrays(a, b); }

int kxVector3Arrays_compare_func(const void* a, const void* b) { return compareArrays(a, b); }

void kxV3_fromVec2Array(kxVector3Array* dst, kxVector2Array* src) {
  if (!dst || !src) return;
  kxArray_empty(dst);
  // The z of each new element is 0.0, and dst is emptied first, so it ends with exactly src's
  // count.
  for (kxInt32 i = 0; i < kxContainer_getSize(src); ++i) {
    const kxVector2* p = recordAt<kxVector2>(src, i);
    kxVector3 v = {p->x, p->y, 0.0};
    kxArray_pushBack(dst, &v);
  }
}

void kxV2_fromVec3Array(kxVector2Array* dst, kxVector3Array* src) {
  if (!dst || !src) return;
  kxArray_empty(dst);
  for (kxInt32 i = 0; i < kxContainer_getSize(src); ++i) {
    const kxVector3* p = recordAt<kxVector3>(src, i);
    // Only x and y are copied, so z is dropped.
    kxVector2 v = {p->x, p->y};
    kxArray_pushBack(dst, &v);
  }
}

void kxV2_translateMul(kxVector2Array* array, double dx, double dy) {
  if (!array) return;
  for (kxInt32 i = 0; i < kxContainer_getSize(array); ++i) {
    kxVector2* p = recordAt<kxVector2>(array, i);
    *p = {p->x + dx, p->y + dy};
  }
}

void kxV2_rotateMul(kxVector2Array* array, const kxVector2* center, double angle) {
  if (!array || !center) return;
  // sin and cos are computed once for the whole array.
  const double sn = std::sin(angle);
  const double cs = std::cos(angle);
  for (kxInt32 i = 0; i < kxContainer_getSize(array); ++i) {
    kxVector2* p = recordAt<kxVector2>(array, i);
    // Each point is rotated about center. For example, center (0, 0), point (1, 0) and angle pi/2
    // give (0, 1).
    double dx = p->x - center->x;
    double dy = p->y - center->y;
    *p = {center->x + dx * cs - dy * sn, center->y + dx * sn + dy * cs};
  }
}
