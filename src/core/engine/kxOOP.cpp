#include "kxOOP.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

#include "kxBaseClass.h"
#include "kxLc.h"
#include "kxm.h"

namespace {

// Written under the registration lock, read by any thread.
std::atomic<kxClassItem*> classlist{nullptr};
std::atomic<kxInt32> classcount{0};

// Registration of a class runs its parent's and its hooks, which may construct other classes (or
// the class itself): one recursive lock serialises first uses across threads.
std::recursive_mutex registrationLock;
// Classes whose registration is running on the thread holding the lock.
std::vector<kxClassRecord*> registering;
std::atomic<kxUInt32> ownListRuns{0};

// Names are looked up on every object read and every clone; a hashed index over the list keeps that
// from walking hundreds of names. Written under the registration lock, read by any thread.
constexpr kxUInt32 kBuckets = 1024;
std::atomic<kxClassItem*> buckets[kBuckets];

// Mixes the length with the first and the last eight bytes: class names differ there (they share
// a prefix, and a family shares its ending), and no byte loop runs per lookup.
kxUInt32 bucketOf(const char* name) {
  size_t length = std::strlen(name);
  std::uint64_t head = 0;
  std::uint64_t tail = 0;
  std::memcpy(&head, name, std::min<size_t>(length, 8));
  if (length > 8) {
    size_t rest = std::min<size_t>(length - 8, 8);
    std::memcpy(&tail, name + length - rest, rest);
  }
  std::uint64_t hash = (head ^ (tail * 0xC2B2AE3D27D4EB4Full) ^ length) * 0x9E3779B97F4A7C15ull;
  return static_cast<kxUInt32>(hash >> 32) % kBuckets;
}

// A record without a name can never be found by one, so it stays out of the index.
void linkIntoBucket(kxClassItem* node) {
  node->sameHash = nullptr;
  if (!node->classRecord->name) return;
  std::atomic<kxClassItem*>& head = buckets[bucketOf(node->classRecord->name)];
  node->sameHash = head.load(std::memory_order_relaxed);
  head.store(node, std::memory_order_release);
}

void unlinkFromBucket(kxClassItem* node) {
  if (!node->classRecord->name) return;
  std::atomic<kxClassItem*>& head = buckets[bucketOf(node->classRecord->name)];
  kxClassItem* first = head.load(std::memory_order_relaxed);
  if (first == node) {
    head.store(node->sameHash, std::memory_order_release);
    return;
  }
  for (kxClassItem* before = first; before; before = before->sameHash) {
    if (before->sameHash == node) {
      before->sameHash = node->sameHash;
      return;
    }
  }
}

// Names met in a lookup mostly differ in their first two bytes, which are compared in place: the
// method-signature lookups of a class's registration (one over the whole table for each of the
// class's operations) then call strcmp for few entries.
bool sameName(const char* a, const char* b) {
  return a && b && a[0] == b[0] && (a[0] == '\0' || (a[1] == b[1] && std::strcmp(a, b) == 0));
}

// Most names looked up are a record's own (an object's class and its ancestors, when objects are
// made, named, read and written): each thread remembers by address the names it found lately
// that are their record's very name pointer. Any registration or unregistration forgets them all.
std::atomic<kxUInt32> registryChanges{1};
struct KnownClass {
  const char* name;
  kxClassItem* node;
  kxUInt32 changes;
};
constexpr size_t kKnownClasses = 64;
thread_local KnownClass knownClasses[kKnownClasses];

void registryChanged() { registryChanges.fetch_add(1, std::memory_order_acq_rel); }

KnownClass& knownSlot(const char* name) {
  return knownClasses[(reinterpret_cast<std::uintptr_t>(name) >> 3) % kKnownClasses];
}

template <class T>
T* growByOne(T* table, kxInt32 count) {
  void* grown = table ? kxm_realloc(table, static_cast<kxInt32>(sizeof(T)) * (count + 1))
                      : kxm_alloc(static_cast<kxInt32>(sizeof(T)));
  return static_cast<T*>(grown);
}

// A slot holds a function pointer of the operation's exact type; all function pointers share one
// representation, so the erased value is copied in byte for byte.
void writeSlot(void* slot, kxFuncPtr function) { std::memcpy(slot, &function, sizeof function); }

void addSubclassName(kxClassRecord* parent, const char* name) {
  for (kxInt32 i = 0; i < parent->subclassCount; ++i) {
    if (sameName(parent->subclassNames[i], name)) return;
  }
  const char** grown = growByOne(parent->subclassNames, parent->subclassCount);
  if (!grown) return;
  grown[parent->subclassCount++] = name;
  parent->subclassNames = grown;
}

// Appends a name to a null-terminated list (null for an empty one) unless it holds it already;
// the list is left as it was when memory runs out.
template <class T>
void appendEntry(T**& list, T* entry, bool (*same)(T*, T*)) {
  kxInt32 count = 0;
  for (; list && list[count]; ++count) {
    if (same(list[count], entry)) return;
  }
  auto bytes = static_cast<kxInt32>(sizeof(T*)) * (count + 2);
  auto* grown = static_cast<T**>(list ? kxm_realloc(list, bytes) : kxm_alloc(bytes));
  if (!grown) return;
  grown[count] = entry;
  grown[count + 1] = nullptr;
  list = grown;
}

void appendName(const char**& list, const char* name) {
  appendEntry<const char>(list, name, [](const char* a, const char* b) { return sameName(a, b); });
}

bool listed(const char* const* list, const char* name) {
  for (; list && *list; ++list) {
    if (sameName(*list, name)) return true;
  }
  return false;
}

}  // namespace

int kxAddClass(kxClassRecord* record, const char* name, kxBaseClass* (*)(void*, bool), void (*)(kxClassRecord*)) {
  std::lock_guard lock(registrationLock);
  if (!record || !name || kxOOP_isClassRegistered(name)) return 1;
  auto* node = static_cast<kxClassItem*>(kxm_alloc(sizeof(kxClassItem)));
  if (!node) return 0;
  node->classRecord = record;
  node->next = classlist.load(std::memory_order_relaxed);
  linkIntoBucket(node);
  classlist.store(node, std::memory_order_release);
  ++classcount;
  registryChanged();
  return 1;
}

void kxOOP_freeClassTables(kxClassRecord* record) {
  kxm_free(record->signatures);
  record->signatures = nullptr;
  record->signatureCount = 0;
  kxm_free(record->subclassNames);
  record->subclassNames = nullptr;
  record->subclassCount = 0;
}

// Unlinks a registry node; the caller holds the registration lock.
void unlinkClassItem(kxClassItem* node) {
  registryChanged();
  unlinkFromBucket(node);
  kxClassItem* first = classlist.load(std::memory_order_relaxed);
  if (first == node) {
    classlist.store(node->next, std::memory_order_release);
  } else {
    kxClassItem* before = first;
    while (before->next != node) before = before->next;
    before->next = node->next;
  }
  --classcount;
  kxm_free(node);
}

void kxFreeClass(const char* name) {
  std::lock_guard lock(registrationLock);
  kxClassItem* node = kxOOP_findClassItem(name);
  if (!node) return;
  kxClassRecord* record = node->classRecord;
  record->vtable->classInstanceDestroy(record);
  kxOOP_freeClassTables(record);
  if (record->classFunctions->classDestroy) record->classFunctions->classDestroy(record);
  unlinkClassItem(node);
}

void kxOOP_freeAllClasses() {
  std::lock_guard lock(registrationLock);
  for (kxClassItem* node = kxOOP_getClasseslist(); node; node = node->next) {
    kxClassRecord* record = node->classRecord;
    record->vtable->classInstanceDestroy(record);
    kxOOP_freeClassTables(record);
  }
  while (kxClassItem* node = kxOOP_getClasseslist()) {
    kxClassRecord* record = node->classRecord;
    if (record->classFunctions->classDestroy) record->classFunctions->classDestroy(record);
    unlinkClassItem(node);
  }
}

kxClassItem* kxOOP_findClassItem(const char* name) {
  if (!name) return nullptr;
  KnownClass& known = knownSlot(name);
  kxUInt32 changes = registryChanges.load(std::memory_order_acquire);
  if (known.name == name && known.changes == changes && known.node->classRecord->name == name) return known.node;
  for (kxClassItem* node = buckets[bucketOf(name)].load(std::memory_order_acquire); node; node = node->sameHash) {
    if (!sameName(node->classRecord->name, name)) continue;
    if (node->classRecord->name == name) known = {name, node, changes};
    return node;
  }
  return nullptr;
}

kxClassRecord* kxOOP_findClass(const char* name) {
  kxClassItem* node = kxOOP_findClassItem(name);
  return node ? node->classRecord : nullptr;
}

bool kxOOP_isClassRegistered(const char* name) { return kxOOP_findClassItem(name) != nullptr; }

bool kxOOP_classExists(const char* name) { return kxOOP_findClass(name) != nullptr; }

kxBaseClass* kxOOP_newFromName(const char* name) {
  kxClassRecord* record = kxOOP_findClass(name);
  if (!record || !record->classFunctions->ctor) return nullptr;
  return record->classFunctions->ctor(nullptr, true);
}

kxBaseClass* kxOOP_newClassInstance(const char* name) { return kxOOP_newFromName(name); }

kxClassItem* kxOOP_getClasseslist() { return classlist.load(std::memory_order_acquire); }

kxInt32 kxOOP_getClassesCount() { return classcount; }

kxClassRecord* kxOOP_getClass(kxBaseClass* object) { return object ? object->classRecord : nullptr; }

kxClassRecord* kxOOP_getParentClass(kxClassRecord* record) { return record ? record->parent : nullptr; }

bool kxOOP_hasParentClass(kxClassRecord* record) { return kxOOP_getParentClass(record) != nullptr; }

bool kxOOP_isSameClass(kxClassRecord* a, kxClassRecord* b) { return a && b && sameName(a->name, b->name); }

bool kxOOP_isClassOf(const char* className, const char* baseName) {
  kxClassRecord* record = kxOOP_findClass(className);
  if (!record || !kxOOP_isClassRegistered(baseName)) return false;
  for (; record; record = record->parent) {
    if (sameName(record->name, baseName)) return true;
  }
  return false;
}

bool kxOOP_isBaseClass(kxClassRecord* record, kxClassRecord* baseRecord) {
  return record && baseRecord && kxOOP_isClassOf(record->name, baseRecord->name);
}

bool kxOOP_setClassAlias(const char* name, const char* alias) {
  kxClassRecord* record = kxOOP_findClass(name);
  if (!record || !alias) return false;
  size_t length = strnlen(alias, kxClassAliasSize - 1);
  std::memcpy(record->alias, alias, length);
  record->alias[length] = '\0';
  return true;
}

bool kxOOP_isAddressBound(kxClassRecord* record) {
  for (; record; record = record->parent) {
    if (record->addressBound) return true;
  }
  return false;
}

int kxGetByteOrdering() { return 0; }

kxMethodSignature* kx_findFunctionSignature(const char* methodName, kxInt32 count, kxMethodSignature* table) {
  for (kxInt32 i = 0; i < count; ++i) {
    if (sameName(table[i].methodName, methodName)) return &table[i];
  }
  return nullptr;
}

kxMethodSignature* kxOOP_getFunctionSignatureByName(kxClassRecord* record, const char* functionName) {
  if (!record) return nullptr;
  for (kxInt32 i = 0; i < record->signatureCount; ++i) {
    if (sameName(record->signatures[i].functionName, functionName)) return &record->signatures[i];
  }
  return nullptr;
}

kxMethodSignature* kxOOP_getFunctionSignatureByAddress(kxClassRecord* record, kxFuncPtr function) {
  if (!record || !function) return nullptr;
  for (kxInt32 i = 0; i < record->signatureCount; ++i) {
    if (record->signatures[i].function == function) return &record->signatures[i];
  }
  return nullptr;
}

kxMethodSignature* kxOOP_overrideFunctionSignatureByName(kxClassRecord* record, kxFuncPtr current, const char* newName,
                                                         kxFuncPtr replacement) {
  if (!newName || !replacement) return nullptr;
  kxMethodSignature* entry = kxOOP_getFunctionSignatureByAddress(record, current);
  if (!entry) return nullptr;
  entry->functionName = newName;
  writeSlot(entry->slot, replacement);
  return entry;
}

kxMethodSignature* kxOOP_overrideFunctionSignature(kxClassRecord* record, kxFuncPtr current, kxClassRecord* source,
                                                   kxFuncPtr sourceFunction) {
  kxMethodSignature* entry = kxOOP_getFunctionSignatureByAddress(record, current);
  kxMethodSignature* from = kxOOP_getFunctionSignatureByAddress(source, sourceFunction);
  if (!entry || !from) return nullptr;
  entry->functionName = from->functionName;
  writeSlot(entry->slot, sourceFunction);
  return entry;
}

void kxOOP_setMethodSignature(kxClassRecord* record, const char* methodName, void* slot, kxFuncPtr function) {
  kxMethodSignature* entry = kx_findFunctionSignature(methodName, record->signatureCount, record->signatures);
  if (entry) {
    entry->functionName = methodName;
    entry->function = function;
    return;
  }
  kxMethodSignature* grown = growByOne(record->signatures, record->signatureCount);
  if (!grown) return;
  grown[record->signatureCount++] = {methodName, methodName, slot, function};
  record->signatures = grown;
}

static const char* classNameOf(kxBaseClass* object) {
  return object && object->classRecord && object->classRecord->name ? object->classRecord->name : "(null)";
}

int kxOOP_kxVirtualFuncHandler(kxBaseClass* object) {
  kxLc_log("kxOOP -> Error: Trying to call a virtual function member for class: %s\n", classNameOf(object));
  return 0;
}

int kxOOP_HandleNullFuncPtr(kxBaseClass* object, const char* memberName) {
  kxLc_log("kxOOP -> Error: Trying to call an uninitialized (NULL) function member: [%s] for class: [%s]\n",
           memberName ? memberName : "(null)", classNameOf(object));
  kxLc_log("kxOOP -> Hint: Probably a missed KX_OVERRIDE_METHOD in the classInit function\n");
  return 0;
}

namespace {

// The registry steps once a record's tables are filled: standard class functions, name, version
// and size; registry node; classInit hook; parent link; classInstanceCreate hook; initialized
// flag; the parent's subclass list; in that order.
void enterRegistry(const kxClassRegistration& how, kxClassRecord* parent) {
  kxClassRecord* record = how.record;
  kxClassFunctions* table = record->classFunctions;
  table->newop = how.standard.newop;
  table->ctor = how.standard.ctor;
  table->InitTable = how.standard.InitTable;
  table->Version = how.standard.Version;
  table->ClassName = how.standard.ClassName;
  table->IsClass = how.standard.IsClass;
  table->IsClassOf = how.standard.IsClassOf;
  record->name = how.name;
  record->version = how.version;
  record->instanceSize = how.instanceSize;
  if (!kxOOP_isClassRegistered(how.name)) kxAddClass(record, how.name, table->ctor, table->classDestroy);
  if (table->classInit) table->classInit(record);
  record->parent = parent;
  record->vtable->classInstanceCreate(record);
  std::atomic_ref<kxUInt8>(record->initialized).store(1, std::memory_order_release);
  if (parent) addSubclassName(parent, how.name);
}

// The own list collected the class's own signals at creation; its objects have the parent's
// first. A class that adds none shares its parent's list.
void inheritSignalsAtCreate(kxClassRecord* record, kxClassRecord* parent) {
  const char** own = record->signalsAtCreate;
  const char* const* inherited = parent ? parent->signalsAtCreate : nullptr;
  if (!own || !inherited) {
    if (!own) record->signalsAtCreate = const_cast<const char**>(inherited);
    return;
  }
  const char** both = nullptr;
  for (const char* const* name = inherited; *name; ++name) appendName(both, *name);
  for (const char* const* name = own; *name; ++name) appendName(both, *name);
  if (!both) return;
  kxm_free(own);
  record->signalsAtCreate = both;
}

bool isRegistering(kxClassRecord* record) {
  for (kxClassRecord* r : registering) {
    if (r == record) return true;
  }
  return false;
}

}  // namespace

void kxOOP_copyClassTables(kxClassRecord* from, kxClassRecord* to, kxUInt32 vtableSize) {
  std::memcpy(static_cast<void*>(to->vtable), from->vtable, vtableSize);
  auto* fromBase = reinterpret_cast<char*>(from->vtable);
  auto* toBase = reinterpret_cast<char*>(to->vtable);
  // A record without entries (every class as it registers) takes the list in one block: its names
  // are distinct already, so looking each up before appending it would find nothing, and the
  // lookups grow with the square of the list (hundreds of entries for a widget).
  kxMethodSignature* whole = to->signatureCount == 0 && from->signatureCount > 0
                                 ? static_cast<kxMethodSignature*>(kxm_alloc(
                                       static_cast<kxInt32>(sizeof(kxMethodSignature)) * from->signatureCount))
                                 : nullptr;
  for (kxInt32 i = 0; i < from->signatureCount; ++i) {
    const kxMethodSignature& entry = from->signatures[i];
    // The slot at the same distance into the other vtable, holding the function installed for
    // the operation (not one routed through kxOOP_overrideFunctionSignatureByName later).
    void* slot = toBase + (static_cast<char*>(entry.slot) - fromBase);
    if (whole) {
      whole[i] = {entry.methodName, entry.methodName, slot, entry.function};
    } else {
      kxOOP_setMethodSignature(to, entry.methodName, slot, entry.function);
    }
    writeSlot(slot, entry.function);
  }
  if (!whole) return;
  kxm_free(to->signatures);
  to->signatures = whole;
  to->signatureCount = from->signatureCount;
}

void kxOOP_registerClass(const kxClassRegistration& how) {
  std::lock_guard lock(registrationLock);
  kxClassRecord* record = how.record;
  if (kxOOP_isInitialized(record) || isRegistering(record)) return;
  registering.push_back(record);
  kxClassRecord* parent = how.parent ? how.parent() : nullptr;
  if (parent) kxOOP_copyClassTables(parent, record, how.parentVTableSize);
  record->signalsAtCreate = nullptr;
  kxBaseClass_VT* vt = record->vtable;
  vt->Allocator = how.allocator;
  vt->read = how.nullRead;
  vt->write = how.nullWrite;
  how.ownList(record);
  inheritSignalsAtCreate(record, parent);
  ++ownListRuns;
  enterRegistry(how, parent);
  std::erase(registering, record);
}

kxUInt32 kxOOP_ownListRuns() { return ownListRuns.load(); }

void kxOOP_declareSignal(kxClassRecord* record, const char* name, bool atCreate, const kxSignalType* type) {
  if (!record || !name) return;
  appendName(record->signalNames, name);
  if (atCreate) appendName(record->signalsAtCreate, name);
  if (type) appendEntry<const kxSignalType>(record->signalTypes, type, [](auto* a, auto* b) { return a == b; });
}

bool kxOOP_declaresSignal(kxClassRecord* record, const char* name) {
  if (!name) return false;
  for (; record; record = record->parent) {
    if (listed(record->signalNames, name)) return true;
  }
  return false;
}

const char* kxOOP_objectClassName(kxBaseClass* object) { return object ? object->classRecord->name : nullptr; }

kxUInt32 kxOOP_objectClassVersion(kxBaseClass* object) { return object ? object->classRecord->version : 0; }

bool kxOOP_objectIsClass(kxBaseClass* object, const char* name) {
  return object && sameName(object->classRecord->name, name);
}

bool kxOOP_objectIsClassOf(kxBaseClass* object, const char* name) {
  if (!object) return false;
  for (kxClassRecord* record = object->classRecord; record; record = record->parent) {
    if (sameName(record->name, name)) return true;
  }
  return false;
}

kxFuncPtr kxOOP_objectAllocator(kxBaseClass* object) {
  return object ? object->classRecord->classFunctions->allocator : nullptr;
}
