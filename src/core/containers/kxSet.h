// kxSet: an ordered set of keys without duplicates, kept in an AVL tree that the set owns and
// makes items for. The key descriptor decides what a key is (a copied value, a stored pointer or
// a cloned object); keys are handed to push, pop and find in the form the set stores.
#pragma once

#include <bit>
#include <cstring>

#include "kxAvlTree.h"
#include "kxSetContainer.h"
#include "kxSetItem.h"

#define kxSet_METHODS(X, C)                                                                         \
  X(C, OVERRIDE, read)                                                                              \
  X(C, OVERRIDE, write)                                                                             \
  X(C, OVERRIDE, create)                                                                            \
  X(C, OVERRIDE, assign)                                                                            \
  X(C, OVERRIDE_AS, kxBaseClass*, clone, kxSet* destination)                                        \
  KX_ITEM_OPERATIONS(X, C)                                                                          \
  X(C, OVERRIDE, setCompareFunction)                                                                \
  X(C, OVERRIDE, getSize)                                                                           \
  /* push: the item holding the set's own copy of the key, owned by the set; null when an equal key \
     is present, the key is null (unless pointers are stored) or refused by the set's kind, or the  \
     set has a key and no compare function yet. Nothing changes on failure. */                      \
  X(C, NEW, kxSetItem*, push, void* key)                                                            \
  /* pop: 1 when the equal key was removed (the set's copy deleted), 0 when none matched. */        \
  X(C, NEW, kxInt32, pop, const void* key)                                                          \
  /* empty: removes and deletes every key; never fails. */                                          \
  X(C, NEW, void, empty)                                                                            \
  /* find: the item whose data is the stored key, owned by the set; null when none matches. */      \
  X(C, NEW, kxSetItem*, find, const void* key)
#define kxSet_FIELDS(X, C) X(C, OWN, kxAvlTree, tree)
struct kxSet : kxSetContainer {
  KX_MEMBERS(kxSet, kxSetContainer)
  KX_FIELDS(kxSet)
};

KX_CLASS(kxSet)

// Fixes a typed set's key descriptor and order, in the order the container framework sets them.
// Always true.
bool kxSet_describeKeys(kxSet* set, kxInt32 keySize, bool storePointer, kxCtorFn keyConstructor, kxCompareFunc compare);

// Declares a typed set C whose only operation of its own is the create that fixes its keys.
#define KX_TYPED_SET(C) KX_SETUP_CLASS(C, kxSet)

// Defines a typed set declared with KX_TYPED_SET: kxSet's create, then the key descriptor and
// the compare function.
#define KX_DEFINE_TYPED_SET(C, keySize, storePointer, keyConstructor, compare)                       \
  KX_DEFINE_SETUP_CLASS(C, kxSet_describeKeys(self, keySize, storePointer, keyConstructor, compare))

// The order of the typed sets: 1 when stored is greater than key, 0 when equal, otherwise -1 (so
// a floating-point NaN on either side gives -1).
template <class T>
int kxSet_compareValues(T stored, T key) {
  // Branch-free: the result is as random as the keys, so a branch would be mispredicted half the
  // time in every tree descent.
  return static_cast<int>(stored > key) - static_cast<int>(!(stored >= key));
}

// The order of two handles of which one or both are null: null first, two nulls equal.
inline int kxSet_compareNulls(const void* stored, const void* key) { return (stored != nullptr) - (key != nullptr); }

// The same order for values read at two addresses; a null address orders before any value.
template <class T>
int kxSet_compareAt(const void* stored, const void* key) {
  if (!stored || !key) return kxSet_compareNulls(stored, key);
  T a;
  T b;
  std::memcpy(&a, stored, sizeof(T));
  std::memcpy(&b, key, sizeof(T));
  return kxSet_compareValues(a, b);
}

// The same order for values carried in the bits of the two pointers themselves.
template <class T>
int kxSet_compareBits(const void* stored, const void* key) {
  auto bits = [](const void* p) {
    auto word = reinterpret_cast<kxUInt64>(p);
    if constexpr (sizeof(T) == sizeof(word)) {
      return std::bit_cast<T>(word);
    } else {
      return static_cast<T>(word);
    }
  };
  return kxSet_compareValues(bits(stored), bits(key));
}
