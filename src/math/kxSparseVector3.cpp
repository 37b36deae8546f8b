/*
 * Element-wise arithmetic, dot product and block filtering for a vector of kxVector3 values. Every
 * operation runs over this vector's own count and does nothing when an operand is null or shorter.
 * The two-operand operations share one template, apply, which checks both operands before it
 * writes anything. Each result is computed in full before it is stored, so an operand may be the
 * output vector itself. filter reads only the diagonal blocks of a kxSparseMatrix3, through
 * kxSparseMatrix3_findBlock.
 */
#include "kxSparseVector3.h"

#include <cstring>

#include "kxM3.h"
#include "kxSparseMatrix3.h"

KX_DEFINE_CLASS(kxSparseVector3)

namespace {

// An operand covers this vector when it holds at least as many elements, so indexing it up to
// self->count stays inside it; self always covers itself.
bool covers(const kxSparseVector3* self, const kxSparseVector3* a) { return a && a->count >= self->count; }

// this[i] = f(a[i], b[i]) for every element, when both operands cover this vector.
template <class F>
void apply(kxSparseVector3* self, kxSparseVector3* a, kxSparseVector3* b, F&& f) {
  // Both checks come before any write, so a failed call leaves the vector unchanged rather than
  // half updated.
  if (!covers(self, a) || !covers(self, b)) return;
  kxVector3* o = kxSparseVector3_elements(self);
  const kxVector3* x = kxSparseVector3_elements(a);
  const kxVector3* y = kxSparseVector3_elements(b);
  // f returns a new value before the assignment, so o may be x or y: element i is read before it
  // is overwritten.
  for (kxInt32 i = 0; i < self->count; ++i) o[i] = f(x[i], y[i]);
}

}  // namespace

bool kxSparseVector3::init(kxSparseVector3* self, kxInt32 n) {
  // The size is set first; zero then clears the elements.
  if (!kxArray_setSize(self, n)) return false;
  kxSparseVector3_zero(self);
  return true;
}

void kxSparseVector3::scale(kxSparseVector3* self, kxSparseVector3* a, double factor) {
  // Both operands are a, so the second lambda argument goes unused and the single covers check on
  // a is applied twice.
  apply(self, a, a, [factor](const kxVector3& p, const kxVector3&) {
    return kxVector3{p.x * factor, p.y * factor, p.z * factor};
  });
}

void kxSparseVector3::add(kxSparseVector3* self, kxSparseVector3* a, kxSparseVector3* b) {
  apply(self, a, b, [](const kxVector3& p, const kxVector3& q) { return kxVector3{p.x + q.x, p.y + q.y, p.z + q.z}; });
}

void kxSparseVector3::sub(kxSparseVector3* self, kxSparseVector3* a, kxSparseVector3* b) {
  apply(self, a, b, [](const kxVector3& p, const kxVector3& q) { return kxVector3{p.x - q.x, p.y - q.y, p.z - q.z}; });
}

void kxSparseVector3::addScaled(kxSparseVector3* self, kxSparseVector3* a, kxSparseVector3* b, double factor) {
  apply(self, a, b, [factor](const kxVector3& p, const kxVector3& q) {
    return kxVector3{p.x + q.x * factor, p.y + q.y * factor, p.z + q.z * factor};
  });
}

void kxSparseVector3::subScaled(kxSparseVector3* self, kxSparseVector3* a, kxSparseVector3* b, double factor) {
  apply(self, a, b, [factor](const kxVector3& p, const kxVector3& q) {
    return kxVector3{p.x - q.x * factor, p.y - q.y * factor, p.z - q.z * factor};
  });
}

void kxSparseVector3::copy(kxSparseVector3* self, kxSparseVector3* a) {
  // Copying a vector onto itself is skipped. An empty vector is skipped too, so memmove never gets
  // a null data pointer with a size of zero.
  if (!covers(self, a) || a == self || self->count == 0) return;
  // Only self->count elements are copied; any further elements of a are ignored.
  std::memmove(self->data, a->data, sizeof(kxVector3) * static_cast<size_t>(self->count));
}

double kxSparseVector3::dot(kxSparseVector3* self, kxSparseVector3* a) {
  double sum = 0.0;
  if (!covers(self, a)) return sum;
  const kxVector3* x = kxSparseVector3_elements(self);
  const kxVector3* y = kxSparseVector3_elements(a);
  // The components are grouped as (x + y) + z, and elements are added in index order, so repeated
  // calls on the same data give the same result bit for bit.
  for (kxInt32 i = 0; i < self->count; ++i) sum += (x[i].x * y[i].x + x[i].y * y[i].y) + x[i].z * y[i].z;
  return sum;
}

void kxSparseVector3::zero(kxSparseVector3* self) {
  if (self->count > 0) std::memset(self->data, 0, sizeof(kxVector3) * static_cast<size_t>(self->count));
}

void kxSparseVector3::mul(kxSparseVector3* self, kxSparseVector3* a, kxSparseVector3* b) {
  apply(self, a, b, [](const kxVector3& p, const kxVector3& q) { return kxVector3{p.x * q.x, p.y * q.y, p.z * q.z}; });
}

void kxSparseVector3::getElement(kxSparseVector3* self, kxInt32 i, kxVector3* out) {
  if (out && i >= 0 && i < self->count) *out = kxSparseVector3_elements(self)[i];
}

void kxSparseVector3::setElement(kxSparseVector3* self, kxInt32 i, const kxVector3* value) {
  if (value && i >= 0 && i < self->count) kxSparseVector3_elements(self)[i] = *value;
}

// Only the diagonal block (j, j) is looked up for each element, by a linear search of row j. A
// missing row or a missing block passes the element through unchanged.
void kxSparseVector3::filter(kxSparseVector3* self, kxSparseMatrix3* s, kxSparseVector3* out) {
  if (!s || !covers(self, out)) return;
  const kxVector3* in = kxSparseVector3_elements(self);
  kxVector3* o = kxSparseVector3_elements(out);
  for (kxInt32 j = 0; j < self->count; ++j) {
    const kxMatrix3* block = kxSparseMatrix3_findBlock(s, j, j);
    // The input is copied before o[j] is written, because out may be this vector and kxM3_mulCol
    // would otherwise read a vector it is writing.
    const kxVector3 value = in[j];
    if (block) {
      kxM3_mulCol(&o[j], block, &value);
    } else {
      o[j] = value;
    }
  }
}

kxInt32 kxSparseVector3::print(kxSparseVector3*) { return 0; }
