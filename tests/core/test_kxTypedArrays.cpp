/*
 * Tests the array classes specialized by element type: each fixes its element size, whether it
 * stores pointers and its compare function, and those compare functions decide how arrays sort and
 * find. A descriptor table lists the expected values per class; templates construct any class
 * through kxClassEngine, push values by address and read elements back as typed vectors. Further
 * tests check the signedness each compare keeps, that NaN never matches, and that pointer arrays
 * store and match the pointer itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "kxTypedArrays.h"

namespace {

struct Descriptor {
  const char* name;
  kxArray* (*make)();
  kxInt32 size;
  bool storePointer;
  kxCompareFunc compare;
};

template <class C>
kxArray* makeArrayTypedArrays() {
  // Building through the class engine lets one table make every array type.
  return kxClassEngine<C>::construct(nullptr, true);
}

template <class T>
kxArray* arrayOfTypedArrays(kxArray* a, std::initializer_list<T> values) {
  // Each value is passed by address; a value array copies the element from that address.
  for (T v : values) kxArray_pushBack(a, &v);
  return a;
}

template <class T>
std::vector<T> valuesOfTypedArrays(kxArray* a) {
  std::vector<T> out;
  // For value arrays getAt gives the element's address, which is read as T.
  for (kxInt32 i = 0; i < kxContainer_getSize(a); ++i) out.push_back(*static_cast<T*>(kxArray_getAt(a, i)));
  return out;
}

}  // namespace

TEST(TypedArrays, EachFixesItsDescriptor) {
  // Sizes: 8 for pointers and kxFloat, 4 for the int kinds and uids, 2 for UTF chars, 1 for char,
  // byte and bool; only the pointer array stores pointers, and it alone uses a by-value (_ptr)
  // compare.
  const Descriptor table[] = {
      {"kxPtrArray", makeArrayTypedArrays<kxPtrArray>, 8, true, kxPtrArray_compare_func_ptr},
      {"kxCharArray", makeArrayTypedArrays<kxCharArray>, 1, false, kxCharArray_compare_func},
      {"kxUtfCharArray", makeArrayTypedArrays<kxUtfCharArray>, 2, false, kxUtfCharArray_compare_func},
      {"kxByteArray", makeArrayTypedArrays<kxByteArray>, 1, false, kxByteArray_compare_func},
      {"kxIntArray", makeArrayTypedArrays<kxIntArray>, 4, false, kxIntArray_compare_func},
      {"kxInt32Array", makeArrayTypedArrays<kxInt32Array>, 4, false, kxInt32Array_compare_func},
      {"kxInt64Array", makeArrayTypedArrays<kxInt64Array>, 8, false, kxInt64Array_compare_func},
      {"kxFloatArray", makeArrayTypedArrays<kxFloatArray>, 8, false, kxFloatArray_compare_func},
      {"kxBoolArray", makeArrayTypedArrays<kxBoolArray>, 1, false, kxBoolArray_compare_func},
      {"kxUidArray", makeArrayTypedArrays<kxUidArray>, 4, false, kxUidArray_compare_func},
  };
  for (const Descriptor& d : table) {
    kxArray* a = d.make();
    EXPECT_STREQ(a->classRecord->name, d.name);
    // Every class derives from the array class, has no element constructor and no data until the
    // first push.
    EXPECT_EQ(a->classRecord->parent, kxArrayClass_Instance()) << d.name;
    EXPECT_EQ(kxSequenceContainer_getElementSize(a), d.size) << d.name;
    EXPECT_EQ(a->storePointer != 0, d.storePointer) << d.name;
    EXPECT_EQ(a->elementConstructor, nullptr) << d.name;
    EXPECT_EQ(a->compareFunction, d.compare) << d.name;
    EXPECT_EQ(kxArray_getData(a), nullptr) << d.name;
    kxOOP_release(a);
  }
}

TEST(TypedArrays, CompareFunctionsKeepTheirSignedness) {
  struct Case {
    const char* name;
    int lowFirst;  // compare(0x7F-like low, 0x80-like high)
  };
  char lowChar = 0x7F;
  char highChar = static_cast<char>(0x80);
  kxByte lowByte = 0x7F;
  kxByte highByte = 0x80;
  kxUInt16 lowUtf = 0x7FFF;
  kxUInt16 highUtf = 0x8000;
  kxUid lowUid = 1;
  kxUid highUid = 0x80000000u;
  kxInt64 lowWide = -1;
  kxInt64 highWide = std::numeric_limits<kxInt64>::max();
  bool no = false;
  bool yes = true;
  // Signed kinds compare low above high (char 0x80 is -128, uid 0x80000000 is negative), giving 1;
  // unsigned kinds and the rest give -1, negated to 1, so every case must read 1.
  const Case table[] = {
      {"char is signed", kxCharArray_compare_func(&lowChar, &highChar)},
      {"char by value", kxCharArray_compare_func_ptr(lowChar, highChar)},
      {"byte is unsigned", -kxByteArray_compare_func(&lowByte, &highByte)},
      {"byte by value", -kxByteArray_compare_func_ptr(lowByte, highByte)},
      {"utf char is unsigned", -kxUtfCharArray_compare_func(&lowUtf, &highUtf)},
      {"utf char by value", -kxUtfCharArray_compare_func_ptr(lowUtf, highUtf)},
      {"uid is signed", kxUidArray_compare_func(&lowUid, &highUid)},
      {"uid by value", kxUidArray_compare_func_ptr(lowUid, highUid)},
      {"int64", -kxInt64Array_compare_func(&lowWide, &highWide)},
      {"bool", -kxBoolArray_compare_func(&no, &yes)},
      {"bool by value", -kxBoolArray_compare_func_ptr(no, yes)},
  };
  for (const Case& c : table) EXPECT_EQ(c.lowFirst, 1) << c.name;
  // The by-value forms take the values themselves and return -1, 0 or 1.
  EXPECT_EQ(kxIntArray_compare_func_ptr(3, 3), 0);
  EXPECT_EQ(kxInt32Array_compare_func_ptr(-3, 3), -1);
  EXPECT_EQ(kxFloatArray_compare_func_ptr(2.5, 1.0), 1);
}

TEST(TypedArrays, SortingFollowsTheCompareFunction) {
  kxArray* chars = arrayOfTypedArrays<char>(makeArrayTypedArrays<kxCharArray>(), {0x7F, static_cast<char>(0x80)});
  // Sorting as signed chars puts 0x80 (-128) first; sorting the same bytes as unsigned puts 0x7F
  // first.
  kxSequenceContainer_sort(chars, kxCharArray_compare_func);
  EXPECT_EQ(valuesOfTypedArrays<char>(chars), (std::vector<char>{static_cast<char>(0x80), 0x7F}));
  kxSequenceContainer_sort(chars, kxByteArray_compare_func);
  EXPECT_EQ(valuesOfTypedArrays<char>(chars), (std::vector<char>{0x7F, static_cast<char>(0x80)}));

  kxArray* uids = arrayOfTypedArrays<kxUid>(makeArrayTypedArrays<kxUidArray>(), {1, 0x80000000u});
  // Uids compare signed, so 0x80000000 sorts before 1.
  kxSequenceContainer_sort(uids, kxUidArray_compare_func);
  EXPECT_EQ(valuesOfTypedArrays<kxUid>(uids), (std::vector<kxUid>{0x80000000u, 1}));
  kxUid high = 0x80000000u;
  kxArray* unsorted = arrayOfTypedArrays<kxUid>(makeArrayTypedArrays<kxUidArray>(), {1, 0x80000000u});
  // findIndex needs no sort: the high uid is found at its pushed place, 1.
  EXPECT_EQ(kxArray_findIndex(unsorted, &high), 1);
  for (kxArray* a : {chars, uids, unsorted}) kxOOP_release(a);
}

TEST(TypedArrays, NaNIsNeverFound) {
  const double nan = std::nan("");
  // NaN compares as -1 in either order, even against itself, so it never equals anything.
  EXPECT_EQ(kxFloatArray_compare_func_ptr(nan, 1.0), -1);
  EXPECT_EQ(kxFloatArray_compare_func_ptr(1.0, nan), -1);
  EXPECT_EQ(kxFloatArray_compare_func(&nan, &nan), -1);

  kxArray* a = arrayOfTypedArrays<double>(makeArrayTypedArrays<kxFloatArray>(), {1.5, nan, 2.5});
  EXPECT_EQ(kxArray_find(a, &nan), nullptr);
  EXPECT_EQ(kxArray_findIndex(a, &nan), -1);
  double present = 2.5;
  EXPECT_EQ(kxArray_findIndex(a, &present), 2);
  // i % 3 is zero for 34 of the 100 values, so 34 NaNs and 66 copies of 2.5 are added, 103
  // elements in all.
  for (int i = 0; i < 100; ++i) kxArray_pushBack(a, i % 3 ? &present : &nan);
  kxSequenceContainer_sort(a, kxFloatArray_compare_func);  // an inconsistent order must not break the sort
  EXPECT_EQ(kxContainer_getSize(a), 103);
  kxOOP_release(a);
}

TEST(TypedArrays, PointerArraysStoreAndMatchThePointerItself) {
  int targets[3] = {1, 1, 2};
  kxArray* a = makeArrayTypedArrays<kxPtrArray>();
  for (int& t : targets) kxArray_pushBack(a, &t);
  kxArray_pushBack(a, nullptr);  // a null pointer is a value like any other
  EXPECT_EQ(kxContainer_getSize(a), 4);
  EXPECT_EQ(kxArray_getAt(a, 1), &targets[1]);
  // find compares pointer values: &targets[1] is found, while an equal int at another address is
  // not.
  EXPECT_EQ(kxArray_find(a, &targets[1]), &targets[1]);
  EXPECT_EQ(kxArray_findIndex(a, &targets[2]), 2);
  int equalValueElsewhere = 1;
  EXPECT_EQ(kxArray_find(a, &equalValueElsewhere), nullptr);

  kxSequenceContainer_sort(a, kxPtrArray_compare_func);
  // Sorting by pointer value puts null first; the three targets follow in address order.
  EXPECT_EQ(kxArray_getAt(a, 0), nullptr);
  void* key = &targets[2];
  // search takes the address of the key pointer and uses the same compare as the sort.
  void* place = kxArray_search(a, &key, kxPtrArray_compare_func);
  ASSERT_NE(place, nullptr);
  // &targets[2] is the highest address, so after null and the other two it sits in slot 3.
  EXPECT_EQ(place, static_cast<char*>(kxArray_getData(a)) + 3 * sizeof(void*));
  EXPECT_EQ(*static_cast<void**>(place), &targets[2]);
  kxArray_empty(a);
  EXPECT_EQ(targets[0], 1);  // stored pointers are never freed
  kxOOP_release(a);
}
