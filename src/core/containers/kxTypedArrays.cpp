#include "kxTypedArrays.h"

#include <algorithm>
#include <cstring>

namespace {

template <class T>
int compareValues(T a, T b) {
  return a == b ? 0 : (a > b ? 1 : -1);
}

template <class T>
T load(const void* p) {
  T value;
  std::memcpy(&value, p, sizeof value);
  return value;
}

// The block's elements are T values written by byte copies; std::sort sees them as T.
template <class T>
void sortAs(void* data, kxInt32 count) {
  auto* first = static_cast<T*>(data);
  std::sort(first, first + count);
}

struct kxNativeSort {
  kxCompareFunc compare;
  size_t size;
  void (*sort)(void* data, kxInt32 count);
};

}  // namespace

// Defines a plain-value array C of V elements whose compare reads them as T (the signedness of
// the comparison is T's, whatever V's).
#define KX_DEFINE_PLAIN_ARRAY(C, V, T)                                                                 \
  KX_DEFINE_TYPED_ARRAY(C, nullptr, sizeof(V), false, &C##_compare_func)                               \
  int C##_compare_func(const void* a, const void* b) { return compareValues(load<T>(a), load<T>(b)); } \
  int C##_compare_func_ptr(V a, V b) { return compareValues(static_cast<T>(a), static_cast<T>(b)); }

KX_DEFINE_PLAIN_ARRAY(kxCharArray, char, kxInt8)
KX_DEFINE_PLAIN_ARRAY(kxUtfCharArray, kxUInt16, kxUInt16)
KX_DEFINE_PLAIN_ARRAY(kxByteArray, kxByte, kxUInt8)
KX_DEFINE_PLAIN_ARRAY(kxIntArray, kxInt32, kxInt32)
KX_DEFINE_PLAIN_ARRAY(kxInt32Array, kxInt32, kxInt32)
KX_DEFINE_PLAIN_ARRAY(kxInt64Array, kxInt64, kxInt64)
KX_DEFINE_PLAIN_ARRAY(kxFloatArray, double, double)
KX_DEFINE_PLAIN_ARRAY(kxBoolArray, bool, kxUInt8)
KX_DEFINE_PLAIN_ARRAY(kxUidArray, kxUid, kxInt32)

KX_DEFINE_TYPED_ARRAY(kxPtrArray, nullptr, sizeof(void*), true, &kxPtrArray_compare_func_ptr)

int kxPtrArray_compare_func_ptr(const void* a, const void* b) {
  return compareValues(reinterpret_cast<kxUInt64>(a), reinterpret_cast<kxUInt64>(b));
}

int kxPtrArray_compare_func(const void* a, const void* b) {
  return kxPtrArray_compare_func_ptr(load<const void*>(a), load<const void*>(b));
}

// Only strict orders: the float compare is left to qsort, since a NaN makes its order inconsistent.
#define KX_NATIVE_SORT(C, T) \
  kxNativeSort { &C##_compare_func, sizeof(T), &sortAs<T> }

bool kxTypedArrays_sortNative(void* data, kxInt32 count, kxInt32 elementSize, kxCompareFunc compare) {
  static const kxNativeSort sorts[] = {
      KX_NATIVE_SORT(kxCharArray, kxInt8),   KX_NATIVE_SORT(kxUtfCharArray, kxUInt16),
      KX_NATIVE_SORT(kxByteArray, kxUInt8),  KX_NATIVE_SORT(kxIntArray, kxInt32),
      KX_NATIVE_SORT(kxInt32Array, kxInt32), KX_NATIVE_SORT(kxInt64Array, kxInt64),
      KX_NATIVE_SORT(kxBoolArray, kxUInt8),  KX_NATIVE_SORT(kxUidArray, kxInt32),
      KX_NATIVE_SORT(kxPtrArray, kxUInt64),
  };
  for (const kxNativeSort& s : sorts) {
    if (s.compare == compare && s.size == static_cast<size_t>(elementSize)) {
      s.sort(data, count);
      return true;
    }
  }
  return false;
}
