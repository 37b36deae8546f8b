// kxJSON: the JSON document tree. Every value is one node; arrays and objects hold their members
// as a doubly linked list of children, object members carrying their name as the key. Parses
// NUL-terminated text into a new tree, prints a tree indented or compact, strips whitespace and
// comments from text in place, and edits trees.
//
// Kind, string value and key are plain fields: a caller that stores a string value or key hands
// over a block from kxm_alloc, which the node frees with kxm_free. A reference node shares the
// children and string value of the node it was made from; that node must outlive it.
//
// Nesting is bounded: a text nested deeper than KX_JSON_MAX_DEPTH arrays and objects does not
// parse, and a tree nested deeper does not print (so a reference that contains itself fails the
// print instead of recursing forever). Destroying a tree never recurses, whatever its depth.
#pragma once

#include "kxBaseClass.h"

inline constexpr kxInt32 KX_JSON_FALSE = 1;
inline constexpr kxInt32 KX_JSON_TRUE = 2;
inline constexpr kxInt32 KX_JSON_NULL = 4;
inline constexpr kxInt32 KX_JSON_NUMBER = 8;
inline constexpr kxInt32 KX_JSON_STRING = 16;
inline constexpr kxInt32 KX_JSON_ARRAY = 32;
inline constexpr kxInt32 KX_JSON_OBJECT = 64;
inline constexpr kxInt32 KX_JSON_REFERENCE = 0x100;
inline constexpr kxInt32 KX_JSON_CONST_KEY = 0x200;

// The deepest nesting of arrays and objects that parses and prints.
inline constexpr kxInt32 KX_JSON_MAX_DEPTH = 512;

// The growing buffer of buffered printing.
struct kxJSONPrintBuffer {
  char* block;
  kxInt32 capacity;
  kxInt32 used;
};

#define kxJSON_METHODS(X, C)                                                                           \
  X(C, OVERRIDE, create)                                                                               \
  X(C, OVERRIDE, destroy)                                                                              \
  /* The tree as indented text; null when a node has no valid kind, the tree is nested too deeply or   \
     memory runs out. The caller frees the text with kxm_free. */                                      \
  X(C, NEW, char*, print)                                                                              \
  /* The tree as compact text; null and ownership as for print. */                                     \
  X(C, NEW, char*, printUnformatted)                                                                   \
  /* The text printed into one block that starts at initialSize bytes (at least 1) and doubles as      \
     needed; null (block already freed) on failure. The caller frees the text with kxm_free. */        \
  X(C, NEW, char*, printBuffered, kxInt32 initialSize, bool formatted)                                 \
  /* The number of children; 0 without children. */                                                    \
  X(C, NEW, kxInt32, getArraySize)                                                                     \
  /* The child at the index (the first for 0 or below), owned by the node; null past the end. */       \
  X(C, NEW, C*, getArrayItem, kxInt32 index)                                                           \
  /* The first child whose key matches ignoring ASCII case (a null key finds the first child without   \
     a key), owned by the node; null when none. */                                                     \
  X(C, NEW, C*, getObjectItem, const char* key)                                                        \
  /* False when getObjectItem finds nothing. */                                                        \
  X(C, NEW, bool, hasObjectItem, const char* key)                                                      \
  /* Takes ownership of item and appends it; a null item, or the node itself, is ignored. */           \
  X(C, NEW, void, addItemToArray, C* item)                                                             \
  /* Takes ownership of item, gives it a copy of key (null when key is null or cannot be copied)       \
     and appends it; a null item is ignored. */                                                        \
  X(C, NEW, void, addItemToObject, const char* key, C* item)                                           \
  /* Appends a new reference node sharing item's children and string value; the caller keeps item.     \
     Nothing happens for a null item or when memory runs out. */                                       \
  X(C, NEW, void, addItemReferenceToArray, C* item)                                                    \
  /* As addItemReferenceToArray, the reference receiving a copy of key. */                             \
  X(C, NEW, void, addItemReferenceToObject, const char* key, C* item)                                  \
  /* The child at the index unlinked from the node, now owned by the caller; null when none. */        \
  X(C, NEW, C*, detachItemFromArray, kxInt32 index)                                                    \
  /* Releases the child at the index; nothing when none. */                                            \
  X(C, NEW, void, deleteItemFromArray, kxInt32 index)                                                  \
  /* The first child with a matching key unlinked, now owned by the caller; null when none. */         \
  X(C, NEW, C*, detachItemFromObject, const char* key)                                                 \
  /* Releases the first child with a matching key; nothing when none. */                               \
  X(C, NEW, void, deleteItemFromObject, const char* key)                                               \
  /* Takes ownership of item and inserts it before the child at the index, or appends it when there    \
     is none; a null item is ignored. */                                                               \
  X(C, NEW, void, insertItemInArray, kxInt32 index, C* item)                                           \
  /* Takes ownership of item in place of the child at the index, releasing that child; with no child   \
     there, or a null item, nothing happens and item stays the caller's. */                            \
  X(C, NEW, void, replaceItemInArray, kxInt32 index, C* item)                                          \
  /* As replaceItemInArray at the first child with a matching key, item receiving a copy of key. */    \
  X(C, NEW, void, replaceItemInObject, const char* key, C* item)                                       \
  /* Sets integer and number value; the kind stays. */                                                 \
  X(C, NEW, void, setIntValue, kxInt32 value)                                                          \
  /* Sets the number value and its truncation, saturated to 32 bits (0 for NaN); the kind stays. */    \
  X(C, NEW, void, setFloatValue, double value)                                                         \
  /* The first child's member with a matching key, owned by that child; null when none. */             \
  X(C, NEW, C*, getObjectItemInArray, const char* key)                                                 \
  /* A new tree (reference count 0) owned by the caller, who releases its root; null for a null        \
     text, a syntax error, a bad escape, nesting deeper than KX_JSON_MAX_DEPTH or lack of memory. */   \
  X(C, CLASS_FN, C*, parse, const char* text)                                                          \
  /* A new empty node of the given kind (flags included), owned by the caller; null without memory. */ \
  X(C, CLASS_FN, C*, createItem, kxInt32 kind)                                                         \
  /* Removes whitespace and comments outside strings, in place; a null text is ignored. */             \
  X(C, CLASS_FN, void, minify, char* text)

struct kxJSON : kxBaseClass {
  KX_MEMBERS(kxJSON, kxBaseClass)
  kxJSON* next;
  kxJSON* prev;
  kxJSON* child;
  kxInt32 kind;
  char* valueString;
  kxInt32 valueInt;
  double valueDouble;
  char* key;
};

KX_CLASS(kxJSON)
