// kxArray: the dynamic array. One block holds exactly count elements back to back (no spare
// capacity); each element is a plain value, a stored pointer or an object built in place, as the
// element descriptor says. Also the two macros that make a typed array in a few lines.
//
// Refusals: an index outside 0..count-1 (for insertAt: a negative index), a negative size, a null
// value (except for stored-pointer arrays), an object value whose instance size is not the element
// size, or a block that would reach 2^31 bytes leaves the array unchanged; getters answer null or
// -1. Objects of an address-bound class (kxOOP_isAddressBound) are never moved by bytes: every
// move clones them into their new place and destroys the old one.
#pragma once

#include "kxSequenceContainer.h"

struct kxArray;

struct kxArray_VT : kxSequenceContainer_VT {
  void (*pushBack)(kxArray* self, const void* value);
  bool (*pushBackUnique)(kxArray* self, const void* value, kxCompareFunc compare);
  void (*insertAt)(kxArray* self, kxInt32 index, const void* value);
  void (*removeAt)(kxArray* self, kxInt32 index);
  void* (*getAt)(kxArray* self, kxInt32 index);
  void (*setAt)(kxArray* self, const void* value, kxInt32 index);
  void (*empty)(kxArray* self);
  bool (*setSize)(kxArray* self, kxInt32 size);
  bool (*resize)(kxArray* self, kxInt32 size);
  void* (*getFront)(kxArray* self);
  void* (*getBack)(kxArray* self);
  void* (*getData)(kxArray* self);
  bool (*isEmpty)(kxArray* self);
  void* (*search)(kxArray* self, const void* key, kxCompareFunc compare);
  void* (*find)(kxArray* self, const void* key);
  void (*setAll)(kxArray* self, const void* value);
  kxInt32 (*findIndex)(kxArray* self, const void* key);
};

struct kxArray : kxSequenceContainer {
  kxInt32 count;
  void* data;

  static bool create(kxArray* self);
  static bool read(kxArray* self, kxDataStream* stream, kxUInt32 version);
  static bool write(kxArray* self, kxDataStream* stream);
  static kxBaseClass* clone(kxArray* self, kxArray* destination);
  static bool assign(kxArray* self, kxArray* source);
  static bool isEqual(kxArray* self, kxArray* other);
  static void destroy(kxArray* self);
  static kxInt32 getSize(kxArray* self);
  static void sort(kxArray* self, kxCompareFunc compare);
  static void invert(kxArray* self);
  static void pushBack(kxArray* self, const void* value);
  static bool pushBackUnique(kxArray* self, const void* value, kxCompareFunc compare);
  static void insertAt(kxArray* self, kxInt32 index, const void* value);
  static void removeAt(kxArray* self, kxInt32 index);
  static void* getAt(kxArray* self, kxInt32 index);
  static void setAt(kxArray* self, const void* value, kxInt32 index);
  static void empty(kxArray* self);
  static bool setSize(kxArray* self, kxInt32 size);
  static bool resize(kxArray* self, kxInt32 size);
  static void* getFront(kxArray* self);
  static void* getBack(kxArray* self);
  static void* getData(kxArray* self);
  static bool isEmpty(kxArray* self);
  static void* search(kxArray* self, const void* key, kxCompareFunc compare);
  static void* find(kxArray* self, const void* key);
  static void setAll(kxArray* self, const void* value);
  static kxInt32 findIndex(kxArray* self, const void* key);
};

KX_CLASS(kxArray, kxSequenceContainer, kxArray_VT, kxClassFunctions)

// Appends a copy of value (for a stored-pointer array, the pointer itself); refused values and
// blocks leave the array unchanged.
KX_VIRTUAL(kxArray, pushBack)
// True when value was appended: no element compares 0 with it (compare gets element, value);
// false for a null compare, an equal element or a refused append.
KX_VIRTUAL(kxArray, pushBackUnique)
// Inserts a copy of value before element index; an index at or past the end appends; a negative
// index is refused.
KX_VIRTUAL(kxArray, insertAt)
// Removes and ends element index; nothing for an index outside the array.
KX_VIRTUAL(kxArray, removeAt)
// The element's handle (the stored pointer, or the element's address until the block next
// changes), owned by the array; null for an index outside the array.
KX_VIRTUAL(kxArray, getAt)
// Replaces element index by a copy of value (value first); nothing for an index outside the array.
KX_VIRTUAL(kxArray, setAt)
// Ends every element and frees the block; never fails.
KX_VIRTUAL(kxArray, empty)
// Size fresh (zeroed or newly built) elements, unless the array holds size > 0 already. False,
// array unchanged, for a negative or too large size; false, array empty, when memory runs out.
KX_VIRTUAL(kxArray, setSize)
// Changes the count keeping the first elements (new ones zeroed or built); false, array unchanged,
// for a negative or too large size or when memory runs out.
KX_VIRTUAL(kxArray, resize)
// getAt of the first element; null for an empty array.
KX_VIRTUAL(kxArray, getFront)
// getAt of the last element; null for an empty array.
KX_VIRTUAL(kxArray, getBack)
// The block, owned by the array; null when it holds no elements.
KX_VIRTUAL(kxArray, getData)
KX_VIRTUAL(kxArray, isEmpty)
// The address of an element equal to key in a block sorted by compare (which gets key, element
// address); null when none is, or for a null compare.
KX_VIRTUAL(kxArray, search)
// The handle of the first element the stored compare function (element, key) finds equal, owned
// by the array; null when none is or no compare function is stored.
KX_VIRTUAL(kxArray, find)
// setAt(value, i) for every element.
KX_VIRTUAL(kxArray, setAll)
// The index of what find finds; -1 when nothing.
KX_VIRTUAL(kxArray, findIndex)

// Fills a fresh array's descriptor in the order typed containers use: element constructor (when
// given), element size with the store-pointer flag, compare function. Always true.
bool kxArray_describe(kxArray* array, kxCtorFn constructor, kxInt32 size, bool storePointer, kxCompareFunc compare);

// Declares a typed array: a kxArray subclass whose only operation of its own is create.
#define KX_TYPED_ARRAY(C) KX_SETUP_CLASS(C, kxArray)

// Defines a typed array declared with KX_TYPED_ARRAY: its create runs kxArray's, then fixes the
// element constructor (null for plain values and pointers), size, store-pointer flag and compare.
#define KX_DEFINE_TYPED_ARRAY(C, ctor, size, storePointer, compare) \
  KX_DEFINE_SETUP_CLASS(C, kxArray_describe(self, ctor, static_cast<kxInt32>(size), storePointer, compare))
