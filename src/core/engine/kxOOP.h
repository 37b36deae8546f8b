// The class registry: registration, lookup and creation by name, method-signature tables and the
// handlers installed in abstract vtable entries.
#pragma once

#include "kxClassRecord.h"

// Registers a record under a name unless a class of that name is registered already: 1, or 0 when
// the registry node cannot be allocated.
int kxAddClass(kxClassRecord* record, const char* name, kxBaseClass* (*ctor)(void*, bool),
               void (*destroyHook)(kxClassRecord*));
// Unregisters the first class of that name and frees its tables; an unknown name does nothing.
void kxFreeClass(const char* name);

// False for a null or unknown name.
bool kxOOP_isClassRegistered(const char* name);
// Null for a null or unknown name; the record is static and never owned by the caller.
kxClassRecord* kxOOP_findClass(const char* name);
// Null for a null or unknown name; the node belongs to the registry.
kxClassItem* kxOOP_findClassItem(const char* name);
bool kxOOP_classExists(const char* name);
// A new, created object with reference count 0, owned by the caller; null for an unknown name.
kxBaseClass* kxOOP_newFromName(const char* name);
kxBaseClass* kxOOP_newClassInstance(const char* name);
// The registry list, most recent class first; null when empty.
kxClassItem* kxOOP_getClasseslist();
kxInt32 kxOOP_getClassesCount();
// Null for a null object.
kxClassRecord* kxOOP_getClass(kxBaseClass* object);
kxClassRecord* kxOOP_getParentClass(kxClassRecord* record);
bool kxOOP_hasParentClass(kxClassRecord* record);
bool kxOOP_isSameClass(kxClassRecord* a, kxClassRecord* b);
// False unless both names are registered.
bool kxOOP_isClassOf(const char* className, const char* baseName);
bool kxOOP_isBaseClass(kxClassRecord* record, kxClassRecord* baseRecord);
// False for an unknown name or a null alias; longer aliases are cut to 255 bytes.
bool kxOOP_setClassAlias(const char* name, const char* alias);

// True when the class or an ancestor is address-bound (see kxClassRecord::addressBound).
bool kxOOP_isAddressBound(kxClassRecord* record);

// 0: the data stream swaps every integer into big-endian order.
int kxGetByteOrdering();
template <class T>
inline void kx_assert(const T&) {}

// First entry whose methodName equals the name, or null.
kxMethodSignature* kx_findFunctionSignature(const char* methodName, kxInt32 count, kxMethodSignature* table);
kxMethodSignature* kxOOP_getFunctionSignatureByName(kxClassRecord* record, const char* functionName);
kxMethodSignature* kxOOP_getFunctionSignatureByAddress(kxClassRecord* record, kxFuncPtr function);
// Routes the operation that holds `current` to `replacement` under a new function name; null when
// a name or function is missing or no entry holds `current`.
kxMethodSignature* kxOOP_overrideFunctionSignatureByName(kxClassRecord* record, kxFuncPtr current, const char* newName,
                                                         kxFuncPtr replacement);
// Copies another record's entry (name and function) into the entry that holds `current`.
kxMethodSignature* kxOOP_overrideFunctionSignature(kxClassRecord* record, kxFuncPtr current, kxClassRecord* source,
                                                   kxFuncPtr sourceFunction);

// Installed in every abstract vtable entry: logs the call and answers 0.
int kxOOP_kxVirtualFuncHandler(kxBaseClass* object);
// For code that checks an entry before calling it: logs the missing member and answers 0.
int kxOOP_HandleNullFuncPtr(kxBaseClass* object, const char* memberName);

// Looks an operation up by name in a record's signatures and installs a function for it,
// appending an entry for a new operation; the slot is written by the caller.
void kxOOP_setMethodSignature(kxClassRecord* record, const char* methodName, void* slot, kxFuncPtr function);

// Adds a signal name (static storage) to the record's own list of declared signals, and to the
// signals its objects have from creation when atCreate is set; its argument list (static
// storage) to the record's own argument lists. Run for the SIGNAL and SIGNAL_AT_CREATE entries of
// a class's list while the class registers; a name or argument list already listed is not added
// again.
void kxOOP_declareSignal(kxClassRecord* record, const char* name, bool atCreate, const kxSignalType* type);
// True when the class or an ancestor declares a signal of that name; false for null.
bool kxOOP_declaresSignal(kxClassRecord* record, const char* name);

// Unregisters every class, newest first: all classInstanceDestroy hooks and tables first, then
// each classDestroy hook with its registry node.
void kxOOP_freeAllClasses();

// Frees a record's method-signature table and subclass list, leaving both empty.
void kxOOP_freeClassTables(kxClassRecord* record);
