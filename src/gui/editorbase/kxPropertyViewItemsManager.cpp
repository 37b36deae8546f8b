/*
 * Keeps one process-wide map from a property type name to a two-entry row: the editor class name
 * and an extra text. The map is made in classInit and released in classDestroy, so registration,
 * lookup and creation return false or null outside that span. newItem reads the class from the row
 * through findItem and creates an object only after checking that the class is baseName or derives
 * from it.
 */
#include "kxPropertyViewItemsManager.h"

#include "kxOOP.h"
#include "kxString.h"
#include "kxStringArray.h"
#include "kxStringStringListMap.h"

KX_DEFINE_CLASS(kxPropertyViewItemsManager)

namespace {

// The single table shared by every caller; it stays null until classInit runs.
kxStringStringListMap* table = nullptr;

// Appends a copy of text to the array.
void pushText(kxStringArray* array, const char* text) {
  kxString* s = kxString_ctor(nullptr, true);
  if (!s) return;
  kxString_set(s, text);
  kxArray_pushBack(array, s);
  kxOOP_release(s);
}

// The registered class of the type's row, or null.
const char* editorClassOf(const char* typeName) {
  kxStringArray* row = kxPropertyViewItemsManager_findItem(typeName);
  auto* name = row ? static_cast<kxString*>(kxArray_getAt(row, 0)) : nullptr;
  return name && !kxString_isEmpty(name) ? kxString_get(name) : nullptr;
}

}  // namespace

bool kxPropertyViewItemsManager::registerPropertyItemClass(kxClassRecord*, const char* typeName, const char* className,
                                                           const char* extra) {
  if (!table || !typeName || !className || !extra) return false;
  kxString* key = kxString_ctor(nullptr, true);
  kxStringArray* row = kxStringArray_ctor(nullptr, true);
  bool added = false;
  if (key && row) {
    kxString_set(key, typeName);
    pushText(row, className);
    pushText(row, extra);
    // A row is added only when both texts were pushed and the key is new; a second registration of
    // a type keeps the first row and returns false.
    added = kxContainer_getSize(row) == 2 && !kxMap_find(table, key) && kxMap_push(table, key, row);
  }
  // The local references are dropped whether or not the map took the key and the row.
  kxOOP_release(row);
  kxOOP_release(key);
  return added;
}

kxStringArray* kxPropertyViewItemsManager::findItem(kxClassRecord*, const char* typeName) {
  if (!table || !typeName) return nullptr;
  kxString* key = kxString_ctor(nullptr, true);
  if (!key) return nullptr;
  kxString_set(key, typeName);
  // The row is returned without an added reference; the table owns it.
  auto* row = static_cast<kxStringArray*>(kxMap_findValue(table, key));
  kxOOP_release(key);
  return row;
}

kxBaseClass* kxPropertyViewItemsManager::newItem(kxClassRecord*, const char* typeName, const char* baseName) {
  const char* className = editorClassOf(typeName);
  // The class is checked by name before anything is created, so a class of another kind is never
  // instantiated here.
  if (!className || !baseName || !kxOOP_isClassOf(className, baseName)) return nullptr;
  return kxOOP_newFromName(className);
}

void kxPropertyViewItemsManager::classInit(kxClassRecord*) {
  if (!table) table = kxStringStringListMap_ctor(nullptr, true);
}

void kxPropertyViewItemsManager::classDestroy(kxClassRecord*) { kxOOP_releaseField(table); }

void kxPropertyViewItemsManager_registerBuiltIns() {
  static const char* const kBuiltIns[][2] = {
      {"kxInt", "kxPropertyViewItemInt"},
      {"kxFloat", "kxPropertyViewItemFloat"},
      {"kxBool", "kxPropertyViewItemBool"},
      {"kxString", "kxPropertyViewItemString"},
      {"kxVector2", "kxPropertyViewItemVector2"},
      {"kxVector3", "kxPropertyViewItemVector3"},
      {"kxStringSequence", "kxPropertyViewItemStringsequence"},
      {"kxFilePath", "kxPropertyViewItemFileChooser"},
      {"kxDirPath", "kxPropertyViewItemDirChooser"},
      {"kxFloatColor", "kxPropertyViewItemFloatColor"},
      {"kxText", "kxPropertyViewItemText"},
  };
  // Every built-in gets an empty extra text; a type registered earlier keeps its existing row.
  for (const auto& row : kBuiltIns) kxPropertyViewItemsManager_registerPropertyItemClass(row[0], row[1], "");
}
