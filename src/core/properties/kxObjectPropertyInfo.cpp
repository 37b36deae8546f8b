// kxObject's class functions of property information: the class-level table (one for the
// process) and each object's own table, both filled on demand from the properties' defaults.
#include "kxOOPStartup.h"
#include "kxObject.h"
#include "kxObjectTables.h"
#include "kxPropertyContainers.h"
#include "kxPropertyInfoMap.h"
#include "kxSetIterator.h"
#include "kxStringSet.h"
#include "kxi18n.h"

namespace {

// The five texts of one entry, in the order setTexts writes them.
struct Texts {
  const char* alias;
  const char* categoryAlias;
  const char* shortDescription;
  const char* description;
  const char* unitType;
};

// A key string of the caller's, released by the destructor.
class Key {
 public:
  // Key for an object's own table: the bare property name. When the string cannot be made, key_
  // stays null and storeTexts and lookUp refuse it.
  explicit Key(const char* text) : key_(kxString_ctor(nullptr, true)) {
    if (key_) kxString_set(key_, text);
  }
  // Key for the class-level table: ("kxTree", "name") gives "kxTree::name". A null property name
  // gives "kxTree::".
  Key(const char* className, const char* propertyName) : key_(kxString_ctor(nullptr, true)) {
    if (key_) kxString_format(key_, "%s::%s", className, propertyName ? propertyName : "");
  }
  ~Key() { kxOOP_release(key_); }
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  kxString* get() const { return key_; }

 private:
  kxString* key_;
};

// Null unless the class is registered and is an object class, so callers treat any other class as
// unknown.
kxClassRecord* objectClassNamed(const char* className) {
  kxClassRecord* record = kxOOP_findClass(className);
  return kxObject_isObjectClass(record) ? record : nullptr;
}

void setTexts(kxPropertyInfo* info, const Texts& texts) {
  kxString_set(info->alias, texts.alias);
  kxString_set(info->categoryAlias, texts.categoryAlias);
  kxString_set(info->shortDescription, texts.shortDescription);
  kxString_set(info->description, texts.description);
  kxString_set(info->unitType, texts.unitType);
  // Marks the texts for translation on their next lookUp.
  info->translationPending = 1;
}

// Sets the texts of the entry under key, made (visible, enabled) when missing.
bool storeTexts(kxPropertyInfoMap* table, kxString* key, const Texts& texts) {
  if (!table || !key) return false;
  // An existing entry keeps its visibility; a second call for the same key overwrites the first
  // call's texts.
  if (auto* info = static_cast<kxPropertyInfo*>(kxMap_findValue(table, key))) {
    setTexts(info, texts);
    return true;
  }
  kxPropertyInfo* made = kxPropertyInfo_ctor(nullptr, true);
  if (!made || !made->alias) {
    kxOOP_release(made);
    return false;
  }
  setTexts(made, texts);
  // The local reference is released whatever the push returned; success is judged only by a
  // non-null result.
  bool added = kxMap_push(table, key, made) != nullptr;
  kxOOP_release(made);
  return added;
}

// The stored entry, translated when its texts are new; null when missing.
kxPropertyInfo* lookUp(kxPropertyInfoMap* table, kxString* key) {
  auto* info = table && key ? static_cast<kxPropertyInfo*>(kxMap_findValue(table, key)) : nullptr;
  // Translation is done lazily, here on read, and only once per setting of the texts.
  kxObject_updatePropertyInfoTranslation(info);
  return info;
}

// A new entry from the property's own name and category; the null info when it cannot be made.
kxPropertyInfo* addDefaults(kxPropertyInfoMap* table, kxString* key, kxProperty* property) {
  const char* name = kxString_get(property->name);
  // A property "width" in category "Layout" gets the alias, short description and description
  // "width", the category alias "Layout", and no unit type.
  Texts defaults{name, kxString_get(property->category), name, name, nullptr};
  // The null-info sentinel, not nullptr, so callers can test the result with
  // kxPropertyInfo_isNull.
  if (!storeTexts(table, key, defaults)) return kxPropertyInfo_getNull();
  // Read back through lookUp so the fresh defaults are translated before they are returned.
  return lookUp(table, key);
}

void translate(kxString* text) {
  const char* original = kxString_get(text);
  const char* translated = kxi18n_translate(original);
  // A null result or the same pointer means no translation, and the text stays as it was.
  if (translated && translated != original) kxString_set(text, translated);
}

}  // namespace

bool kxObject::setPropertyInfo(kxClassRecord*, const char* className, const char* propertyName, const char* alias,
                               const char* categoryAlias, const char* shortDescription, const char* description,
                               const char* unitType) {
  kxClassRecord* record = objectClassNamed(className);
  // Texts are refused for a class that is not an object class or that lacks the property.
  if (!record || !kxObject_haveProperty(record, propertyName)) return false;
  Key key(className, propertyName);
  return storeTexts(kxObject_classPropertyInfoTable(), key.get(),
                    {alias, categoryAlias, shortDescription, description, unitType});
}

bool kxObject::setObjectPropertyInfo(kxClassRecord*, kxObject* object, const char* propertyName, const char* alias,
                                     const char* categoryAlias, const char* shortDescription, const char* description,
                                     const char* unitType) {
  // Unlike setPropertyInfo, this does not check that the object has the property.
  if (!object || !propertyName) return false;
  Key key(propertyName);
  return storeTexts(kxObject_ownPropertyInfo(object), key.get(),
                    {alias, categoryAlias, shortDescription, description, unitType});
}

// The entry is the asked class's own: kxTree::name is made from the property's defaults and does
// not inherit what was set under kxObject::name.
kxPropertyInfo* kxObject::getPropertyInfo(kxClassRecord*, const char* className, const char* propertyName) {
  if (!className || !propertyName) return kxPropertyInfo_getNull();
  kxPropertyInfoMap* table = kxObject_classPropertyInfoTable();
  Key key(className, propertyName);
  // A stored entry is returned before the class is checked.
  if (kxPropertyInfo* found = lookUp(table, key.get())) return found;
  kxClassRecord* record = objectClassNamed(className);
  kxProperty* property = record && kxObject_haveProperty(record, propertyName)
                             ? kxObject_getPropertyItem(record, nullptr, propertyName)
                             : nullptr;
  // The first request for a missing entry stores defaults, so later calls find that entry.
  return property ? addDefaults(table, key.get(), property) : kxPropertyInfo_getNull();
}

kxPropertyInfo* kxObject::getObjectPropertyInfo(kxClassRecord*, kxObject* object, const char* propertyName) {
  if (!object || !propertyName) return kxPropertyInfo_getNull();
  Key key(propertyName);
  // An object without tables has no own entries yet and falls through to the defaults.
  if (kxPropertyInfo* found = lookUp(object->tables ? object->tables->objectPropertyInfo : nullptr, key.get()))
    return found;
  // The object is passed too, so a property added to this object alone is also found.
  kxProperty* property = kxObject_getPropertyItem(object->classRecord, object, propertyName);
  return property ? addDefaults(kxObject_ownPropertyInfo(object), key.get(), property) : kxPropertyInfo_getNull();
}

// With subclasses every class that has the property is changed, also when another lacks it.
bool kxObject::showHideProperty(kxClassRecord*, const char* className, const char* propertyName, bool visible,
                                bool withSubclasses) {
  if (!withSubclasses) {
    // getPropertyInfo stores a default entry when none exists, so showing or hiding a property
    // also creates its entry.
    kxPropertyInfo* info = kxObject_getPropertyInfo(className, propertyName);
    if (!info || kxPropertyInfo_isNull(info)) return false;
    kxPropertyInfo_setVisible(info, visible);
    return true;
  }
  kxStringSet* names = kxStringSet_ctor(nullptr, true);
  if (!names) return false;
  kxOOP_getChildrenClassesList(className, names, true);
  bool everyOneHas = true;
  kxSetIterator* walk = kxSetIterator_ctor(nullptr, true);
  for (kxContainerItem* item = walk ? kxIterator_first(walk, names) : nullptr; item; item = kxIterator_next(walk)) {
    kxPropertyInfo* info = kxObject_getPropertyInfo(kxString_get(static_cast<kxString*>(item->data)), propertyName);
    if (info && !kxPropertyInfo_isNull(info)) {
      kxPropertyInfo_setVisible(info, visible);
    } else {
      everyOneHas = false;
    }
  }
  kxOOP_release(walk);
  kxOOP_release(names);
  return everyOneHas;
}

// Collects the class's static properties that have neither getter nor setter, sorted by
// kxObject_propertiesSortFunc. The array is appended to without being cleared, so the result also
// counts entries that were already in it.
bool kxObject::getClassDynamicProperties(kxClassRecord*, const char* className, kxPropertyPtrArray* out) {
  kxClassRecord* record = objectClassNamed(className);
  if (!record || !out) return false;
  kxPropertyContainers_forEach(kxObject_staticTable(record), [&](kxMapItem* entry) {
    auto* property = static_cast<kxProperty*>(entry->value);
    if (!property->getter.function && !property->setter.function) kxArray_pushBack(out, property);
  });
  kxSequenceContainer_sort(out, &kxObject_propertiesSortFunc);
  return kxContainer_getSize(out) > 0;
}

// Only four texts pass through translate; the unit type stays as given. The flag is cleared so a
// later lookUp does not translate text that is already translated.
void kxObject_updatePropertyInfoTranslation(kxPropertyInfo* info) {
  if (!info || !info->translationPending) return;
  translate(info->alias);
  translate(info->categoryAlias);
  translate(info->shortDescription);
  translate(info->description);
  info->translationPending = 0;
}
