// kxMap: the ordered key-to-value map, one entry per key, kept in an AVL tree that the map owns
// and makes entries for. The key and value descriptors decide what a key and a value are (a
// copied value, a stored pointer or a cloned object); both are handed to push, pop and find as
// element handles, in the form the entry stores them.
//
// Null keys are never held. A null value is held only when values are stored pointers. An object
// key or value must have the instance size of the class its constructor makes, since its clone
// fills such an instance byte for byte.
#pragma once

#include "kxAssociativeContainer.h"
#include "kxAvlTree.h"
#include "kxMapItem.h"

struct kxMap;
struct kxIterator;

// What push hands the tree and the tree hands newItem: the two handles of one entry, and whether
// the entry takes references to object handles instead of cloning them.
struct kxMapPair {
  void* key;
  void* value;
  bool shared = false;
};

#define kxMap_METHODS(X, C)                                                                          \
  X(C, OVERRIDE, create)                                                                             \
  X(C, OVERRIDE_AS, kxBaseClass*, clone, kxMap* destination)                                         \
  X(C, OVERRIDE, read)                                                                               \
  X(C, OVERRIDE, write)                                                                              \
  KX_ITEM_OPERATIONS(X, C)                                                                           \
  X(C, OVERRIDE, setCompareFunction)                                                                 \
  X(C, OVERRIDE, getSize)                                                                            \
  /* push: the new entry holding the map's own copies of key and value, owned by the map; null when  \
     the key is present (the old entry keeps its value), a handle is refused (see above), a second   \
     key arrives before a compare function, or memory runs out. Nothing changes on failure. */       \
  X(C, NEW, kxMapItem*, push, void* key, void* value)                                                \
  /* pop: true when the entry with that key was removed and its key and value released; false when   \
     none had the key. */                                                                            \
  X(C, NEW, bool, pop, const void* key)                                                              \
  /* empty: removes and releases every entry; never fails. */                                        \
  X(C, NEW, void, empty)                                                                             \
  /* find: the entry whose key compares equal, owned by the map; null when none does. */             \
  X(C, NEW, kxMapItem*, find, const void* key)                                                       \
  /* findValue: the value handle of that entry, owned by the map; null when no entry has the key. */ \
  X(C, NEW, void*, findValue, const void* key)
#define kxMap_FIELDS(X, C) X(C, OWN, kxAvlTree, tree)
struct kxMap : kxAssociativeContainer {
  KX_MEMBERS(kxMap, kxAssociativeContainer)
  KX_FIELDS(kxMap)
};

KX_CLASS(kxMap)

// Element descriptors for kxMap_describe: plain values of size bytes, stored pointers, objects
// of class C.
constexpr kxElementDesc kxMap_plain(kxInt32 size) { return {size, false, nullptr}; }
constexpr kxElementDesc kxMap_pointers() { return {static_cast<kxInt32>(sizeof(void*)), true, nullptr}; }
template <class C>
constexpr kxElementDesc kxMap_objects() {
  return {static_cast<kxInt32>(sizeof(C)), false, &kxCtorOf<C>};
}
// A clone of an owned object field in fresh memory of its own class, as a clone operation copies
// it: null for null or when memory runs out; the caller owns it.
template <class C>
C* kxCopyOf(C* source) {
  return kxOOP_copy(source);
}

// Fixes a typed map's descriptors and compare functions in the order the typed maps set them:
// key constructor and size, value constructor and size, compare function, value compare
// function. Always true, so that a typed create can end with it.
bool kxMap_describe(kxMap* map, const kxElementDesc& key, const kxElementDesc& value, kxCompareFunc compare,
                    kxCompareFunc valueCompare);

// push for a map of object keys and values that the caller made for it: the entry takes a
// reference to key and value instead of cloning them (a descriptor that is not of objects copies
// as push does). The caller keeps its own references and must not change the key afterwards.
// Returns the entry owned by the map; null as push fails.
kxMapItem* kxMap_pushShared(kxMap* map, kxBaseClass* key, kxBaseClass* value);

// Makes the entries of the map's tree with itemConstructor and the map the tree's item manager,
// for subclasses with entries of their own. False when the map has no tree.
bool kxMap_useItems(kxMap* map, kxCtorFn itemConstructor);

// The second half of a map clone, after the container clone has copied source into destination
// and given it a new, empty tree: the tree takes entries made by itemConstructor and source's
// compare function, then a push of every entry that an iterator of class walker visits in source.
// Returns destination; null when the tree or the iterator cannot be made.
kxBaseClass* kxMap_cloneEntries(kxMap* source, kxMap* destination, kxCtorFn itemConstructor, kxCtorFn walker);

// Declares a typed map C, a subclass of P (kxMap or kxMultiMap) whose only operation of its own
// is the create that fixes its descriptors.
#define KX_TYPED_MAP(C, P) KX_SETUP_CLASS(C, P)

// Defines a typed map declared with KX_TYPED_MAP: the parent's create, then kxMap_describe.
#define KX_DEFINE_TYPED_MAP(C, key, value, compare, valueCompare)                   \
  KX_DEFINE_SETUP_CLASS(C, kxMap_describe(self, key, value, compare, valueCompare))
