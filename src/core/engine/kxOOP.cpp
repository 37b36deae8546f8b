#include "kxOOP.h"

#include <cstring>

#include "kxBaseClass.h"
#include "kxLc.h"
#include "kxm.h"

namespace {

kxClassItem* classlist = nullptr;
kxInt32 classcount = 0;

bool sameName(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }

template <class T>
T* growByOne(T* table, kxInt32 count) {
  void* grown = table ? kxm_realloc(table, static_cast<kxInt32>(sizeof(T)) * (count + 1))
                      : kxm_alloc(static_cast<kxInt32>(sizeof(T)));
  return static_cast<T*>(grown);
}

void addSubclassName(kxClassRecord* parent, const char* name) {
  for (kxInt32 i = 0; i < parent->subclassCount; ++i) {
    if (sameName(parent->subclassNames[i], name)) return;
  }
  const char** grown = growByOne(parent->subclassNames, parent->subclassCount);
  if (!grown) return;
  grown[parent->subclassCount++] = name;
  parent->subclassNames = grown;
}

}  // namespace

int kxAddClass(kxClassRecord* record, const char* name, kxBaseClass* (*)(void*, bool), void (*)(kxClassRecord*)) {
  if (!record || !name || kxOOP_isClassRegistered(name)) return 1;
  auto* node = static_cast<kxClassItem*>(kxm_alloc(sizeof(kxClassItem)));
  if (!node) return 1;
  node->classRecord = record;
  node->next = classlist;
  classlist = node;
  ++classcount;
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

void kxFreeClass(const char* name) {
  kxClassItem** link = &classlist;
  while (*link && !sameName((*link)->classRecord->name, name)) link = &(*link)->next;
  kxClassItem* node = *link;
  if (!node) return;
  kxClassRecord* record = node->classRecord;
  record->vtable->classInstanceDestroy(record);
  kxOOP_freeClassTables(record);
  if (record->classFunctions->classDestroy) record->classFunctions->classDestroy(record);
  *link = node->next;
  --classcount;
  kxm_free(node);
}

void kxOOP_freeAllClasses() {
  for (kxClassItem* node = classlist; node; node = node->next) {
    kxClassRecord* record = node->classRecord;
    record->vtable->classInstanceDestroy(record);
    kxOOP_freeClassTables(record);
  }
  while (kxClassItem* node = classlist) {
    kxClassRecord* record = node->classRecord;
    if (record->classFunctions->classDestroy) record->classFunctions->classDestroy(record);
    classlist = node->next;
    --classcount;
    kxm_free(node);
  }
}

kxClassItem* kxOOP_findClassItem(const char* name) {
  if (!name) return nullptr;
  for (kxClassItem* node = classlist; node; node = node->next) {
    if (sameName(node->classRecord->name, name)) return node;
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

kxClassItem* kxOOP_getClasseslist() { return classlist; }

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

// A slot holds a function pointer of the operation's exact type; all function pointers share one
// representation, so the erased value is copied in byte for byte.
static void writeSlot(void* slot, kxFuncPtr function) { std::memcpy(slot, &function, sizeof function); }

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

void kxOOP_registerClassFromDef(kxClassRecord* record, kxClassRecord* parent, const char* name, kxUInt32 version,
                                kxUInt32 size, const kxClassFunctions& standard) {
  kxClassFunctions* table = record->classFunctions;
  table->newop = standard.newop;
  table->ctor = standard.ctor;
  table->InitTable = standard.InitTable;
  table->Version = standard.Version;
  table->ClassName = standard.ClassName;
  table->IsClass = standard.IsClass;
  table->IsClassOf = standard.IsClassOf;
  record->name = name;
  record->version = version;
  record->instanceSize = size;
  if (!kxOOP_isClassRegistered(name)) kxAddClass(record, name, table->ctor, table->classDestroy);
  if (table->classInit) table->classInit(record);
  record->parent = parent;
  record->vtable->classInstanceCreate(record);
  record->initialized = 1;
  if (parent) addSubclassName(parent, name);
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
