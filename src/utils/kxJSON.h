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

struct kxJSON;

struct kxJSON_VT : kxBaseClass_VT {
  char* (*print)(kxJSON* self);
  char* (*printUnformatted)(kxJSON* self);
  char* (*printBuffered)(kxJSON* self, kxInt32 initialSize, bool formatted);
  kxInt32 (*getArraySize)(kxJSON* self);
  kxJSON* (*getArrayItem)(kxJSON* self, kxInt32 index);
  kxJSON* (*getObjectItem)(kxJSON* self, const char* key);
  bool (*hasObjectItem)(kxJSON* self, const char* key);
  void (*addItemToArray)(kxJSON* self, kxJSON* item);
  void (*addItemToObject)(kxJSON* self, const char* key, kxJSON* item);
  void (*addItemReferenceToArray)(kxJSON* self, kxJSON* item);
  void (*addItemReferenceToObject)(kxJSON* self, const char* key, kxJSON* item);
  kxJSON* (*detachItemFromArray)(kxJSON* self, kxInt32 index);
  void (*deleteItemFromArray)(kxJSON* self, kxInt32 index);
  kxJSON* (*detachItemFromObject)(kxJSON* self, const char* key);
  void (*deleteItemFromObject)(kxJSON* self, const char* key);
  void (*insertItemInArray)(kxJSON* self, kxInt32 index, kxJSON* item);
  void (*replaceItemInArray)(kxJSON* self, kxInt32 index, kxJSON* item);
  void (*replaceItemInObject)(kxJSON* self, const char* key, kxJSON* item);
  void (*setIntValue)(kxJSON* self, kxInt32 value);
  void (*setFloatValue)(kxJSON* self, double value);
  kxJSON* (*getObjectItemInArray)(kxJSON* self, const char* key);
};

struct kxJSON_CT : kxClassFunctions {
  kxJSON* (*parse)(kxClassRecord* record, const char* text);
  kxJSON* (*createItem)(kxClassRecord* record, kxInt32 kind);
  void (*minify)(kxClassRecord* record, char* text);
};

struct kxJSON : kxBaseClass {
  kxJSON* next;
  kxJSON* prev;
  kxJSON* child;
  kxInt32 kind;
  char* valueString;
  kxInt32 valueInt;
  double valueDouble;
  char* key;

  static bool create(kxJSON* self);
  static void destroy(kxJSON* self);
  static char* print(kxJSON* self);
  static char* printUnformatted(kxJSON* self);
  static char* printBuffered(kxJSON* self, kxInt32 initialSize, bool formatted);
  static kxInt32 getArraySize(kxJSON* self);
  static kxJSON* getArrayItem(kxJSON* self, kxInt32 index);
  static kxJSON* getObjectItem(kxJSON* self, const char* key);
  static bool hasObjectItem(kxJSON* self, const char* key);
  static void addItemToArray(kxJSON* self, kxJSON* item);
  static void addItemToObject(kxJSON* self, const char* key, kxJSON* item);
  static void addItemReferenceToArray(kxJSON* self, kxJSON* item);
  static void addItemReferenceToObject(kxJSON* self, const char* key, kxJSON* item);
  static kxJSON* detachItemFromArray(kxJSON* self, kxInt32 index);
  static void deleteItemFromArray(kxJSON* self, kxInt32 index);
  static kxJSON* detachItemFromObject(kxJSON* self, const char* key);
  static void deleteItemFromObject(kxJSON* self, const char* key);
  static void insertItemInArray(kxJSON* self, kxInt32 index, kxJSON* item);
  static void replaceItemInArray(kxJSON* self, kxInt32 index, kxJSON* item);
  static void replaceItemInObject(kxJSON* self, const char* key, kxJSON* item);
  static void setIntValue(kxJSON* self, kxInt32 value);
  static void setFloatValue(kxJSON* self, double value);
  static kxJSON* getObjectItemInArray(kxJSON* self, const char* key);

  static kxJSON* parse(kxClassRecord* record, const char* text);
  static kxJSON* createItem(kxClassRecord* record, kxInt32 kind);
  static void minify(kxClassRecord* record, char* text);
};

KX_CLASS(kxJSON, kxBaseClass, kxJSON_VT, kxJSON_CT)

// The tree as indented text; null when a node has no valid kind, the tree is nested too deeply or
// memory runs out. The caller frees the text with kxm_free.
KX_VIRTUAL(kxJSON, print)
// The tree as compact text; null and ownership as for print.
KX_VIRTUAL(kxJSON, printUnformatted)
// The text printed into one block that starts at initialSize bytes (at least 1) and doubles as
// needed; null (block already freed) on failure. The caller frees the text with kxm_free.
KX_VIRTUAL(kxJSON, printBuffered)
// The number of children; 0 without children.
KX_VIRTUAL(kxJSON, getArraySize)
// The child at the index (the first for 0 or below), owned by the node; null past the end.
KX_VIRTUAL(kxJSON, getArrayItem)
// The first child whose key matches ignoring ASCII case (a null key finds the first child without
// a key), owned by the node; null when none.
KX_VIRTUAL(kxJSON, getObjectItem)
// False when getObjectItem finds nothing.
KX_VIRTUAL(kxJSON, hasObjectItem)
// Takes ownership of item and appends it; a null item, or the node itself, is ignored.
KX_VIRTUAL(kxJSON, addItemToArray)
// Takes ownership of item, gives it a copy of key (null when key is null or cannot be copied)
// and appends it; a null item is ignored.
KX_VIRTUAL(kxJSON, addItemToObject)
// Appends a new reference node sharing item's children and string value; the caller keeps item.
// Nothing happens for a null item or when memory runs out.
KX_VIRTUAL(kxJSON, addItemReferenceToArray)
// As addItemReferenceToArray, the reference receiving a copy of key.
KX_VIRTUAL(kxJSON, addItemReferenceToObject)
// The child at the index unlinked from the node, now owned by the caller; null when none.
KX_VIRTUAL(kxJSON, detachItemFromArray)
// Releases the child at the index; nothing when none.
KX_VIRTUAL(kxJSON, deleteItemFromArray)
// The first child with a matching key unlinked, now owned by the caller; null when none.
KX_VIRTUAL(kxJSON, detachItemFromObject)
// Releases the first child with a matching key; nothing when none.
KX_VIRTUAL(kxJSON, deleteItemFromObject)
// Takes ownership of item and inserts it before the child at the index, or appends it when there
// is none; a null item is ignored.
KX_VIRTUAL(kxJSON, insertItemInArray)
// Takes ownership of item in place of the child at the index, releasing that child; with no child
// there, or a null item, nothing happens and item stays the caller's.
KX_VIRTUAL(kxJSON, replaceItemInArray)
// As replaceItemInArray at the first child with a matching key, item receiving a copy of key.
KX_VIRTUAL(kxJSON, replaceItemInObject)
// Sets integer and number value; the kind stays.
KX_VIRTUAL(kxJSON, setIntValue)
// Sets the number value and its truncation, saturated to 32 bits (0 for NaN); the kind stays.
KX_VIRTUAL(kxJSON, setFloatValue)
// The first child's member with a matching key, owned by that child; null when none.
KX_VIRTUAL(kxJSON, getObjectItemInArray)

// The class functions, called through kxJSON's class-function table.

// A new tree (reference count 0) owned by the caller, who releases its root; null for a null
// text, a syntax error, a bad escape, nesting deeper than KX_JSON_MAX_DEPTH or lack of memory.
kxJSON* kxJSON_parse(const char* text);

// A new empty node of the given kind (flags included), owned by the caller; null without memory.
kxJSON* kxJSON_createItem(kxInt32 kind);

// Removes whitespace and comments outside strings, in place; a null text is ignored.
void kxJSON_minify(char* text);
