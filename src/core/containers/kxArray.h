// kxArray: the dynamic array. One block holds exactly count elements back to back (no spare
// capacity, except the room kxArray_growTo keeps for arrays that grow by small steps); each
// element is a plain value, a stored pointer or an object built in place, as the element
// descriptor says. Also the two macros that make a typed array in a few lines.
//
// Refusals: an index outside 0..count-1 (for insertAt: a negative index), a negative size, a null
// value (except for stored-pointer arrays), an object value whose instance size is not the element
// size, or a block that would reach 2^31 bytes leaves the array unchanged; getters answer null or
// -1. Objects of an address-bound class (kxOOP_isAddressBound) are never moved by bytes: every
// move clones them into their new place and destroys the old one.
#pragma once

#include "kxSequenceContainer.h"
#include "kxm.h"

#define kxArray_METHODS(X, C)                                                                            \
  X(C, OVERRIDE, read)                                                                                   \
  X(C, OVERRIDE, write)                                                                                  \
  X(C, OVERRIDE, create)                                                                                 \
  X(C, OVERRIDE_AS, kxBaseClass*, clone, kxArray* destination)                                           \
  X(C, OVERRIDE_AS, bool, assign, kxArray* source)                                                       \
  X(C, OVERRIDE_AS, bool, isEqual, kxArray* other)                                                       \
  X(C, OVERRIDE, destroy)                                                                                \
  X(C, OVERRIDE, getSize)                                                                                \
  X(C, OVERRIDE, sort)                                                                                   \
  X(C, OVERRIDE, invert)                                                                                 \
  /* Appends a copy of value (for a stored-pointer array, the pointer itself); refused values and        \
     blocks leave the array unchanged. */                                                                \
  X(C, NEW, void, pushBack, const void* value)                                                           \
  /* True when value was appended: no element compares 0 with it (compare gets element, value);          \
     false for a null compare, an equal element or a refused append. */                                  \
  X(C, NEW, bool, pushBackUnique, const void* value, kxCompareFunc compare)                              \
  /* Inserts a copy of value before element index; an index at or past the end appends; a negative       \
     index is refused. */                                                                                \
  X(C, NEW, void, insertAt, kxInt32 index, const void* value)                                            \
  /* Removes and ends element index; nothing for an index outside the array. */                          \
  X(C, NEW, void, removeAt, kxInt32 index)                                                               \
  /* The element's handle (the stored pointer, or the element's address until the block next             \
     changes), owned by the array; null for an index outside the array. */                               \
  X(C, NEW, void*, getAt, kxInt32 index)                                                                 \
  /* Replaces element index by a copy of value (value first); nothing for an index outside the array. */ \
  X(C, NEW, void, setAt, const void* value, kxInt32 index)                                               \
  /* Ends every element and frees the block; never fails. */                                             \
  X(C, NEW, void, empty)                                                                                 \
  /* Size fresh (zeroed or newly built) elements, unless the array holds size > 0 already. False,        \
     array unchanged, for a negative or too large size; false, array empty, when memory runs out. */     \
  X(C, NEW, bool, setSize, kxInt32 size)                                                                 \
  /* Changes the count keeping the first elements (new ones zeroed or built); false, array unchanged,    \
     for a negative or too large size or when memory runs out. */                                        \
  X(C, NEW, bool, resize, kxInt32 size)                                                                  \
  /* getAt of the first element; null for an empty array. */                                             \
  X(C, NEW, void*, getFront)                                                                             \
  /* getAt of the last element; null for an empty array. */                                              \
  X(C, NEW, void*, getBack)                                                                              \
  /* The block, owned by the array; null when it holds no elements. */                                   \
  X(C, NEW, void*, getData)                                                                              \
  X(C, NEW, bool, isEmpty)                                                                               \
  /* The address of an element equal to key in a block sorted by compare (which gets key, element        \
     address); null when none is, or for a null compare. */                                              \
  X(C, NEW, void*, search, const void* key, kxCompareFunc compare)                                       \
  /* The handle of the first element the stored compare function (element, key) finds equal, owned       \
     by the array; null when none is or no compare function is stored. */                                \
  X(C, NEW, void*, find, const void* key)                                                                \
  /* setAt(value, i) for every element. */                                                               \
  X(C, NEW, void, setAll, const void* value)                                                             \
  /* The index of what find finds; -1 when nothing. */                                                   \
  X(C, NEW, kxInt32, findIndex, const void* key)
struct kxArray : kxSequenceContainer {
  KX_MEMBERS(kxArray, kxSequenceContainer)
  kxInt32 count;
  // The elements the block holds where it lies, as kxArray_growTo last measured it; any other
  // change of block sets it to 0 (not known).
  kxInt32 capacity;
  void* data;
};

KX_CLASS(kxArray)

// Fills a fresh array's descriptor in the order typed containers use: element constructor (when
// given), element size with the store-pointer flag, compare function. Always true.
bool kxArray_describe(kxArray* array, kxCtorFn constructor, kxInt32 size, bool storePointer, kxCompareFunc compare);

// kxArray_growTo's case without a call: true when count is more than the array holds and fits the
// room measured last, the count then set; false, array unchanged, otherwise.
inline bool kxArray_growInRoom(kxArray* array, kxInt32 count) {
  if (count <= array->count || count > array->capacity) return false;
  kxm_claim(array->data, array->count * array->elementSize, count * array->elementSize);
  array->count = count;
  return true;
}

// kxArray_growTo's reallocating case: the block grows with room to spare, which it measures.
bool kxArray_regrow(kxArray* array, kxInt32 count);

// Sets the number of elements of an array that grows by small steps (a text, a stream's bytes):
// the first elements are kept, the new ones are left for the caller to write, and the block may
// keep room beyond them, so that most steps neither move nor copy it: a growth within the room
// measured last only moves the count, without a call. Arrays of objects take the plain resize
// instead (new elements built). False when memory runs out or count is negative.
inline bool kxArray_growTo(kxArray* array, kxInt32 count) {
  return (array && kxArray_growInRoom(array, count)) || kxArray_regrow(array, count);
}

// Declares a typed array: a kxArray subclass whose only operation of its own is create.
#define KX_TYPED_ARRAY(C) KX_SETUP_CLASS(C, kxArray)

// Defines a typed array declared with KX_TYPED_ARRAY: its create runs kxArray's, then fixes the
// element constructor (null for plain values and pointers), size, store-pointer flag and compare.
#define KX_DEFINE_TYPED_ARRAY(C, ctor, size, storePointer, compare)                                         \
  KX_DEFINE_SETUP_CLASS(C, kxArray_describe(self, ctor, static_cast<kxInt32>(size), storePointer, compare))
