#include "kxObject.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "kxOOPStartup.h"
#include "kxObjectStream.h"
#include "kxObjectTables.h"
#include "kxPropertyContainers.h"
#include "kxPropertyInfoMap.h"
#include "kxPropertyTypes.h"
#include "kxReference.h"
#include "kxTypedMaps.h"

KX_DEFINE_CLASS(kxObject)

namespace {

// Shared by all classes; the first object of the process gets 0.
std::atomic<kxInt32> nameCounter{0};
// kxObject's property "name" while its class lives.
kxProperty* nameProperty = nullptr;
kxPropertyInfoMap* classPropertyInfo = nullptr;
// Each kxObject class's static table, by class name, held through a reference.
kxStringReferenceMap* staticTables = nullptr;
// Counts the changes of staticTables and of the tables in it: each thread remembers the tables it
// looked up lately by class record, valid while the count stays the same.
std::atomic<kxUInt32> staticTablesChanges{1};
using StoredList = std::vector<kxProperty*>;
struct KnownTable {
  kxClassRecord* record;
  kxPropertyMap* table;
  // Whether the table holds a stored property (no getter, no setter).
  bool stored;
  kxUInt32 changes;
  // The class's stored properties in declaration order, listed by the first object stream that
  // needs them and kept until the tables change; shared, since a value written or read meanwhile
  // may take the slot for another class.
  std::shared_ptr<const StoredList> storedList;
};
constexpr size_t kxKnownTables = 64;
thread_local KnownTable knownTables[kxKnownTables];

void staticTablesChanged() { staticTablesChanges.fetch_add(1, std::memory_order_acq_rel); }

kxPropertyMap* lookUpStaticTable(kxClassRecord* record) {
  if (!staticTables || !record || !record->name) return nullptr;
  auto* holder = static_cast<kxReference*>(kxMap_findValue(staticTables, kxStringKey(record->name).get()));
  return holder ? static_cast<kxPropertyMap*>(kxReference_getPtr(holder)) : nullptr;
}

// Signal names are formed in 128 bytes: "sig" + name + "Changing" must fit.
constexpr size_t kxMaxPropertyName = 116;
constexpr size_t kxSignalNameSize = 128;
constexpr const char* kxTypeSuffix = "PropertyType";

bool namesFit(const char* name, const char* typeName, const char* className) {
  return name && typeName && className && std::strlen(name) <= kxMaxPropertyName &&
         std::strlen(typeName) + std::strlen(kxTypeSuffix) < kxPropertyClassNameSize &&
         std::strlen(className) < kxPropertyClassNameSize;
}

// The registered type named "<typeName>PropertyType"; the length was checked by namesFit.
kxClassRecord* typeClassOf(const char* typeName) {
  char typeClass[kxPropertyClassNameSize];
  std::snprintf(typeClass, sizeof typeClass, "%s%s", typeName, kxTypeSuffix);
  return kxProperty_getPropertyTypeClass(typeClass);
}

void setSignalName(kxString* signal, const char* format, const char* name) {
  char text[kxSignalNameSize];
  std::snprintf(text, sizeof text, format, name);
  kxString_set(signal, text);
}

// A created property with its name, type, signal names and owner class; names were checked.
kxProperty* newProperty(const char* name, kxClassRecord* type, const char* className, const char* changedSignal) {
  kxProperty* made = kxProperty_ctor(nullptr, false);
  if (!made) return nullptr;
  if (!kxBaseClass_create(made)) {
    kxOOP_release(made);
    return nullptr;
  }
  kxString_set(made->name, name);
  made->type = type;
  setSignalName(made->changingSignal, "sig%sChanging", name);
  if (changedSignal) {
    kxString_set(made->changedSignal, changedSignal);
  } else {
    setSignalName(made->changedSignal, "sig%sChanged", name);
  }
  std::memcpy(made->className, className, std::strlen(className) + 1);
  return made;
}

kxProperty* findIn(kxPropertyMap* table, kxString* key) {
  return table ? static_cast<kxProperty*>(kxMap_findValue(table, key)) : nullptr;
}

kxInt32 sizeOf(kxPropertyMap* table) { return table ? kxContainer_getSize(table) : 0; }

template <class Visit>
void forEachProperty(kxPropertyMap* table, Visit visit) {
  kxPropertyContainers_forEach(table, [&](kxMapItem* entry) { visit(static_cast<kxProperty*>(entry->value)); });
}

void appendAll(kxPropertyMap* table, kxPropertyPtrArray* out) {
  forEachProperty(table, [&](kxProperty* property) { kxArray_pushBack(out, property); });
}

kxObject_VT* objectTable(kxClassRecord* record) {
  return kxObject_isObjectClass(record) ? kxVTableOf<kxObject_VT>(record) : nullptr;
}

void createStaticTable(kxClassRecord* record) {
  if (!staticTables || kxObject_staticTable(record)) return;
  kxPropertyMap* table = kxPropertyMap_ctor(nullptr, true);
  kxReference* holder = kxReference_ctor(nullptr, true);
  if (table && holder) {
    kxReference_setPtr(holder, table);
    kxMap_push(staticTables, kxStringKey(record->name).get(), holder);
    staticTablesChanged();
  } else {
    kxOOP_release(table);
  }
  kxOOP_release(holder);
}

void forgetBridges(kxPropertyMap* table) {
  forEachProperty(table, [](kxProperty* property) {
    if (property->setter.function) kxProperty_forgetSetPropertyOverrides(property);
  });
}

// A subclass routes the setters it inherits (and does not override) through their bridges too.
void installBridges(kxClassRecord* record, kxClassRecord* ancestor) {
  forEachProperty(kxObject_staticTable(ancestor), [&](kxProperty* property) {
    if (property->setter.function) {
      kxOOP_overrideFunctionSignatureByName(record, property->setter.function, property->bridgeName,
                                            property->setBridge);
    }
  });
}

// "<alias>_<number>" into text (1024 bytes), cut as snprintf would cut it.
void formatDefaultName(char (&text)[1024], const char* alias, kxInt32 number) {
  char digits[16];
  char* end = digits + sizeof digits;
  char* first = end;
  auto magnitude = static_cast<kxUInt32>(number < 0 ? 0u - static_cast<kxUInt32>(number) : number);
  do {
    *--first = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude);
  if (number < 0) *--first = '-';
  size_t length = strnlen(alias, sizeof text - 1);
  std::memcpy(text, alias, length);
  if (length < sizeof text - 1) text[length++] = '_';
  size_t count = std::min(static_cast<size_t>(end - first), sizeof text - 1 - length);
  std::memcpy(text + length, first, count);
  text[length + count] = '\0';
}

// Whether setting a fresh object's name through its bridge could be heard: the object itself has
// no connection yet, so only through a class that routes setName elsewhere or through receivers
// of the name property's own signals.
bool namingHeard(kxObject* self) {
  kxProperty* property = nameProperty;
  if (!property || kxVT(self)->setName != &namegeneralsetbridge) return true;
  for (const char* name : {"sigPropertyChanging", "sigPropertyChanged", "sigChanged"}) {
    if (kxSigSlot_connectionCount(property, name, nullptr) > 0) return true;
  }
  return false;
}

// A table the object makes on first use.
template <class Table>
Table* madeOnDemand(Table*& table) {
  if (!table) table = kxClassEngine<Table>::construct(nullptr, true);
  return table;
}

// The object's name string, made with its default text on first use; null when it cannot be
// made.
kxString* objectNameMade(kxObject* self) {
  if (self->name) return self->name;
  if (!madeOnDemand(self->name)) return nullptr;
  char text[1024];
  formatDefaultName(text, kxOOP_getClassAlias(self->classRecord->name), self->nameNumber);
  kxString_set(self->name, text);
  return self->name;
}

// The change sequence of the name on a fresh object, when nobody can hear it, comes down to the
// new text and the property's two change signals on the object, which it has from its creation
// (the class's signals at creation, made when first looked up). Then the text waits for the
// first use of the name: most objects (rows, nodes) never show theirs.
void giveDefaultName(kxObject* self) {
  self->nameNumber = nameCounter.fetch_add(1);
  if (!namingHeard(self)) return;
  char text[1024];
  formatDefaultName(text, kxOOP_getClassAlias(self->classRecord->name), self->nameNumber);
  // The heard change starts from an empty name. The text is copied from a key: nothing need be
  // made and released, and no temporary a caller holds while it makes objects is overwritten.
  madeOnDemand(self->name);
  kxObject_setName(self, kxStringKey(text).get());
}

// The object's dynamic properties; null while it has none.
kxPropertyMap* dynamicOf(kxObject* self) { return self->tables ? self->tables->dynamicProperties : nullptr; }

// Calls visit with each class of the object's chain, root first, while it answers true; chains
// are short, so each class is reached from the object's own without making a list.
template <class Visit>
bool forChainRootFirst(kxObject* self, Visit visit) {
  kxInt32 depth = 0;
  for (kxClassRecord* r = self->classRecord; r; r = r->parent) ++depth;
  for (kxInt32 level = depth - 1; level >= 0; --level) {
    kxClassRecord* record = self->classRecord;
    for (kxInt32 i = 0; i < level; ++i) record = record->parent;
    if (!visit(record)) return false;
  }
  return true;
}

bool holdsStored(kxPropertyMap* table) {
  bool found = false;
  forEachProperty(table, [&](kxProperty* property) {
    found = found || (!property->getter.function && !property->setter.function);
  });
  return found;
}

// Class chains are walked on every property lookup and object read: a class's table is looked up
// by name once per change of the tables.
KnownTable& knownTable(kxClassRecord* record) {
  KnownTable& known = knownTables[(reinterpret_cast<std::uintptr_t>(record) >> 4) % kxKnownTables];
  kxUInt32 changes = staticTablesChanges.load(std::memory_order_acquire);
  if (known.record != record || known.changes != changes) {
    kxPropertyMap* table = lookUpStaticTable(record);
    known.record = record;
    known.table = table;
    known.stored = holdsStored(table);
    known.changes = changes;
    known.storedList.reset();
  }
  return known;
}

// The stored properties of a class as its class function lists them; null when memory runs out.
std::shared_ptr<const StoredList> listStored(kxClassRecord* record) {
  kxPropertyPtrArray* stored = kxPropertyPtrArray_ctor(nullptr, true);
  if (!stored) return nullptr;
  kxObject_getClassDynamicProperties(record->name, stored);
  auto list = std::make_shared<StoredList>();
  for (kxInt32 i = 0; i < kxContainer_getSize(stored); ++i) {
    list->push_back(static_cast<kxProperty*>(kxArray_getAt(stored, i)));
  }
  kxOOP_release(stored);
  return list;
}

// Calls block with the stored properties a class declares; classes without any are skipped.
// Objects of one class are written and read by the thousand: the list is made once per change of
// the tables.
template <class Block>
bool withStoredProperties(kxClassRecord* record, Block block) {
  KnownTable& known = knownTable(record);
  if (!known.stored) return true;
  std::shared_ptr<const StoredList> stored = known.storedList;
  if (!stored) {
    kxUInt32 changes = known.changes;
    stored = listStored(record);
    if (!stored) return false;
    // Listing looks at tables, which may take the slot; the list is kept only for the tables it
    // was made from.
    KnownTable& again = knownTable(record);
    if (again.changes == changes) again.storedList = stored;
  }
  return stored->empty() || block(*stored);
}

// Name, size, value; the size is written once the value's length is known.
bool writeEntry(kxObject* self, kxProperty* property, kxDataStream* stream) {
  if (!kxBaseClass_writeObject(property->name, stream)) return false;
  kxInt64 sizeAt = kxBaseStream_getPos(stream);
  if (!kxDataStream_writeInt(stream, 0)) return false;
  kxInt64 start = kxBaseStream_getPos(stream);
  if (!kxProperty_writeValue(property, stream, self)) return false;
  kxInt64 end = kxBaseStream_getPos(stream);
  if (end - start > INT32_MAX) return false;
  return kxBaseStream_goToAbs(stream, sizeAt) && kxDataStream_writeInt(stream, static_cast<kxInt32>(end - start)) &&
         kxBaseStream_goToAbs(stream, end);
}

bool writeEntries(kxObject* self, const StoredList& stored, kxDataStream* stream) {
  if (!kxDataStream_writeInt(stream, static_cast<kxInt32>(stored.size()))) return false;
  for (kxProperty* property : stored) {
    if (!writeEntry(self, property, stream)) return false;
  }
  return true;
}

kxProperty* storedNamed(const StoredList& stored, kxString* name) {
  for (kxProperty* property : stored) {
    if (kxBaseClass_isEqual(property->name, name)) return property;
  }
  return nullptr;
}

// The recorded size must be exactly what the value took, else the entries after it are garbage.
bool readSized(kxObject* self, kxProperty* property, kxInt32 size, kxDataStream* stream) {
  kxInt64 start = kxBaseStream_getPos(stream);
  return kxProperty_readValue(property, stream, self) && kxBaseStream_getPos(stream) - start == size;
}

bool readEntry(kxObject* self, const StoredList& stored, kxDataStream* stream) {
  kxString* name = kxString_ctor(nullptr, true);
  kxInt32 size = 0;
  bool ok = name && kxBaseClass_readObject(name, stream) && kxDataStream_readInt(stream, &size) &&
            kxObjectStream_countFits(stream, size, 1);
  if (ok) {
    kxProperty* property = storedNamed(stored, name);
    ok = property ? readSized(self, property, size, stream) : kxBaseStream_goTo(stream, size);
  }
  kxOOP_release(name);
  return ok;
}

bool readEntries(kxObject* self, const StoredList& stored, kxDataStream* stream) {
  kxInt32 count = 0;
  constexpr kxInt64 entryBytes = kxObjectStream_minObjectBytes + 4;
  if (!kxDataStream_readInt(stream, &count) || !kxObjectStream_countFits(stream, count, entryBytes)) return false;
  for (kxInt32 i = 0; i < count; ++i) {
    if (!readEntry(self, stored, stream)) return false;
  }
  return true;
}

}  // namespace

bool kxObject_isObjectClass(kxClassRecord* record) {
  for (kxClassRecord* r = record; r; r = r->parent) {
    if (r == kxObjectClass_Instance()) return true;
  }
  return false;
}

kxPropertyMap* kxObject_staticTable(kxClassRecord* record) { return knownTable(record).table; }

kxPropertyInfoMap* kxObject_classPropertyInfoTable() { return classPropertyInfo; }

int kxObject_propertiesSortFunc(const void* a, const void* b) {
  kxProperty* first = nullptr;
  kxProperty* second = nullptr;
  std::memcpy(&first, a, sizeof first);
  std::memcpy(&second, b, sizeof second);
  if (!first || !second) return (first != nullptr) - (second != nullptr);
  return (first->index > second->index) - (first->index < second->index);
}

void kxObject_runBridge(const char* methodName, kxObject* object, const void* value) {
  kxProperty_setFunctionOverride(methodName, object, value);
}

namespace {

// A name is declared by the object when it is the change signal of one of its properties.
bool isPropertySignal(kxSigSlot* object, const char* name) {
  auto* self = kxOOP_cast<kxObject>(object);
  if (!self) return false;
  kxStringKey key(name);
  auto names = [&](kxProperty* property) {
    return kxBaseClass_isEqual(property->changedSignal, key.get()) ||
           kxBaseClass_isEqual(property->changingSignal, key.get());
  };
  bool found = false;
  for (kxClassRecord* r = self->classRecord; kxObject_isObjectClass(r) && !found; r = r->parent) {
    forEachProperty(kxObject_staticTable(r), [&](kxProperty* property) { found = found || names(property); });
  }
  forEachProperty(dynamicOf(self), [&](kxProperty* property) { found = found || names(property); });
  return found;
}

}  // namespace

void kxObject::classInit(kxClassRecord* record) {
  kxClassEngine<kxProperty>::ensureRegistered();
  kxClassEngine<kxPropertyMap>::ensureRegistered();
  kxClassEngine<kxPropertyInfoMap>::ensureRegistered();
  if (!classPropertyInfo) classPropertyInfo = kxPropertyInfoMap_ctor(nullptr, true);
  if (!staticTables) staticTables = kxStringReferenceMap_ctor(nullptr, true);
  staticTablesChanged();
  kxSigSlot_setPropertySignalCheck(&isPropertySignal);
  kxSignalTypes_setSharedBase(record);
}

// The bridge table must not keep properties whose tables go now.
void kxObject::classDestroy(kxClassRecord*) {
  kxOOP_releaseField(classPropertyInfo);
  kxPropertyContainers_forEach(staticTables, [](kxMapItem* entry) {
    forgetBridges(static_cast<kxPropertyMap*>(kxReference_getPtr(static_cast<kxReference*>(entry->value))));
  });
  kxOOP_releaseField(staticTables);
  staticTablesChanged();
}

void kxObject::classInstanceCreate(kxClassRecord* record) {
  createStaticTable(record);
  for (kxClassRecord* ancestor = record->parent; kxObject_isObjectClass(ancestor); ancestor = ancestor->parent) {
    installBridges(record, ancestor);
  }
  kxObject_initProperties(record);
  if (record == kxObjectClass_Instance())
    nameProperty = findIn(kxObject_staticTable(record), kxStringKey("name").get());
}

void kxObject::classInstanceDestroy(kxClassRecord* record) {
  if (record == kxObjectClass_Instance()) nameProperty = nullptr;
  forgetBridges(kxObject_staticTable(record));
  if (staticTables) kxMap_pop(staticTables, kxStringKey(record->name).get());
  staticTablesChanged();
  kxSuper<kxObject>()->classInstanceDestroy(record);
}

// The stored values, the dynamic properties and the object's own information are made on first
// use.
bool kxObject::create(kxObject* self) {
  if (!kxFields_create(self)) return false;
  giveDefaultName(self);
  kxBaseClass_generateUid(self);
  return true;
}

kxBaseClass* kxObject::clone(kxObject* self, kxObject* destination) {
  // The copy takes the source's name, default or not.
  objectNameMade(self);
  return kxFields_clone(self, destination) ? destination : nullptr;
}

bool kxObject::write(kxObject* self, kxDataStream* stream) {
  if (!objectNameMade(self) || !kxBaseClass_writeObject(self->name, stream)) return false;
  return forChainRootFirst(self, [&](kxClassRecord* record) {
    return withStoredProperties(record, [&](const StoredList& stored) { return writeEntries(self, stored, stream); });
  });
}

// Which classes carry entries is decided by the reader's own class definitions.
bool kxObject::read(kxObject* self, kxDataStream* stream, kxUInt32) {
  if (!objectNameMade(self) || !kxBaseClass_readObject(self->name, stream)) return false;
  return forChainRootFirst(self, [&](kxClassRecord* record) {
    return withStoredProperties(record, [&](const StoredList& stored) { return readEntries(self, stored, stream); });
  });
}

bool kxObject::addProperty(kxClassRecord* record, const char* name, const char* category, const char* typeName,
                           kxPropertyGetter getter, kxPropertySetter setter, std::uintptr_t userData,
                           const char* className, const char* bridgeName, kxFuncPtr bridgeFunction,
                           const char* changedSignalName) {
  kxPropertyMap* table = kxObject_staticTable(record);
  if (!table || !namesFit(name, typeName, className) || kxObject_getPropertyItem(record, nullptr, name)) return false;
  kxClassRecord* owner = kxOOP_findClass(className);
  kxClassRecord* type = typeClassOf(typeName);
  kxProperty* made = owner && type ? newProperty(name, type, className, changedSignalName) : nullptr;
  if (!made) return false;
  kxString_set(made->category, category);
  kxMethodSignature* entry =
      setter.function ? kxOOP_overrideFunctionSignatureByName(owner, setter.function, bridgeName, bridgeFunction)
                      : nullptr;
  made->getter = getter;
  made->setter = setter;
  made->userData = userData;
  made->index = sizeOf(table);
  made->bridgeName = bridgeName;
  made->setBridge = bridgeFunction;
  if (!entry) made->ownData.size = -1;
  made->stored = !getter.function && !setter.function;
  kxMapItem* added = kxMap_push(table, made->name, made);
  kxOOP_release(made);
  staticTablesChanged();
  if (added && entry) kxProperty_addSetPropertyOverridePair(entry->methodName, static_cast<kxProperty*>(added->value));
  return added != nullptr;
}

// Static tables from the class towards the root, then the object's own properties.
kxProperty* kxObject::getPropertyItem(kxClassRecord* record, kxObject* object, const char* name) {
  if (!name) return nullptr;
  kxStringKey key(name);
  for (kxClassRecord* r = record; kxObject_isObjectClass(r); r = r->parent) {
    if (kxProperty* found = findIn(kxObject_staticTable(r), key.get())) return found;
  }
  return object ? findIn(dynamicOf(object), key.get()) : nullptr;
}

void kxObject::getStaticProperties(kxClassRecord* record, kxPropertyPtrArray* out) {
  if (!out) return;
  kxArray_empty(out);
  appendAll(kxObject_staticTable(record), out);
  kxSequenceContainer_sort(out, &kxObject_propertiesSortFunc);
}

bool kxObject::haveProperty(kxClassRecord* record, const char* name) {
  return kxObject_getPropertyItem(record, nullptr, name) != nullptr;
}

bool kxObject::setProperty(kxObject* self, const char* name, const char* typeName, const void* value) {
  if (kxProperty* found = kxObject_getPropertyItem(self->classRecord, self, name)) {
    return kxProperty_setValue(found, self, value) != 0;
  }
  const char* className = self->classRecord->name;
  if (!namesFit(name, typeName, className)) return false;
  kxClassRecord* type = typeClassOf(typeName);
  kxObjectTables* tables = madeOnDemand(self->tables);
  kxProperty* made =
      type && tables && madeOnDemand(tables->dynamicProperties) ? newProperty(name, type, className, nullptr) : nullptr;
  if (!made) return false;
  made->perObject = 1;
  made->index = sizeOf(kxObject_staticTable(self->classRecord)) + sizeOf(tables->dynamicProperties);
  kxPropertyType_allocDynamicProperty(type, &made->ownData, value);
  bool added = kxMap_push(tables->dynamicProperties, made->name, made) != nullptr;
  kxOOP_release(made);
  return added;
}

bool kxObject::getProperty(kxObject* self, const char* name, const char*, void* out) {
  kxProperty* found = kxObject_getPropertyItem(self->classRecord, self, name);
  return found && kxProperty_getValue(found, self, out);
}

void kxObject::getProperties(kxObject* self, kxPropertyPtrArray* out) {
  if (!out) return;
  kxObject_getStaticProperties(self->classRecord, out);
  appendAll(dynamicOf(self), out);
  kxSequenceContainer_sort(out, &kxObject_propertiesSortFunc);
}

void kxObject::getDynamicProperties(kxObject* self, kxPropertyPtrArray* out) {
  if (!out) return;
  kxArray_empty(out);
  appendAll(dynamicOf(self), out);
  kxSequenceContainer_sort(out, &kxObject_propertiesSortFunc);
}

void kxObject::setName(kxObject* self, kxString* name) {
  if (name && madeOnDemand(self->name)) kxBaseClass_assign(self->name, name);
}

kxString* kxObject::getName(kxObject* self) { return objectNameMade(self); }

kxPropertyDataMap* kxObject_ownValues(kxObject* object) {
  kxObjectTables* tables = object ? madeOnDemand(object->tables) : nullptr;
  return tables ? madeOnDemand(tables->values) : nullptr;
}

kxPropertyInfoMap* kxObject_ownPropertyInfo(kxObject* object) {
  kxObjectTables* tables = object ? madeOnDemand(object->tables) : nullptr;
  return tables ? madeOnDemand(tables->objectPropertyInfo) : nullptr;
}

void kxObject::nullSet(kxObject*) {}

bool kxObject_addProperty(kxClassRecord* record, const char* name, const char* category, const char* typeName,
                          kxPropertyGetter getter, kxPropertySetter setter, std::uintptr_t userData,
                          const char* className, const char* bridgeName, kxFuncPtr bridgeFunction,
                          const char* changedSignalName) {
  kxObject_VT* vt = objectTable(record);
  return vt && vt->addProperty(record, name, category, typeName, getter, setter, userData, className, bridgeName,
                               bridgeFunction, changedSignalName);
}

kxProperty* kxObject_getPropertyItem(kxClassRecord* record, kxObject* object, const char* name) {
  kxObject_VT* vt = objectTable(record);
  return vt ? vt->getPropertyItem(record, object, name) : nullptr;
}

void kxObject_initProperties(kxClassRecord* record) {
  if (kxObject_VT* vt = objectTable(record)) vt->initProperties(record);
}

void kxObject_getStaticProperties(kxClassRecord* record, kxPropertyPtrArray* out) {
  if (kxObject_VT* vt = objectTable(record)) vt->getStaticProperties(record, out);
}

bool kxObject_haveProperty(kxClassRecord* record, const char* name) {
  kxObject_VT* vt = objectTable(record);
  return vt && vt->haveProperty(record, name);
}
