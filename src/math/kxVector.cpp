/*
 * Implements kxVector on the float array's block of doubles. init sizes the array and then zeroes
 * it, so a new vector reads as zeros. set and get check the index. zero, dot, scale and maxAbs
 * loop over count directly. length reuses dot of the vector with itself.
 */
#include "kxVector.h"

#include <cmath>

KX_DEFINE_CLASS(kxVector)

namespace {

double* valuesOf(kxVector* v) { return static_cast<double*>(v->data); }

bool inRange(const kxVector* v, kxInt32 index) { return index >= 0 && index < v->count; }

}  // namespace

bool kxVector::init(kxVector* self, kxInt32 n) {
  if (!kxArray_setSize(self, n)) return false;
  kxVector_zero(self);
  return true;
}

void kxVector::set(kxVector* self, kxInt32 index, double value) {
  if (inRange(self, index)) valuesOf(self)[index] = value;
}

double kxVector::get(kxVector* self, kxInt32 index) { return inRange(self, index) ? valuesOf(self)[index] : 0.0; }

void kxVector::zero(kxVector* self) {
  for (kxInt32 i = 0; i < self->count; ++i) valuesOf(self)[i] = 0.0;
}

double kxVector::dot(kxVector* self, kxVector* other) {
  double sum = 0.0;
  // A longer other is accepted, and only its first count elements are used. For example, {1, 2}
  // dot {3, 4, 5} gives 1*3 + 2*4 = 11.
  if (!other || other->count < self->count) return sum;
  const double* a = valuesOf(self);
  const double* b = valuesOf(other);
  for (kxInt32 i = 0; i < self->count; ++i) sum += a[i] * b[i];
  return sum;
}

double kxVector::length(kxVector* self) { return std::sqrt(kxVector_dot(self, self)); }

void kxVector::scale(kxVector* self, double factor) {
  for (kxInt32 i = 0; i < self->count; ++i) valuesOf(self)[i] *= factor;
}

double kxVector::maxAbs(kxVector* self) {
  double m = 0.0;
  for (kxInt32 i = 0; i < self->count; ++i) {
    double x = valuesOf(self)[i];
    // A NaN fails both comparisons, so it never becomes m. For example, {-3, NaN, 2} gives 3.
    if (x > m) {
      m = x;
    } else if (-x > m) {
      m = -x;
    }
  }
  return m;
}
