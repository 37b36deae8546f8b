// The run-time class record, its method-signature entries and the class-function table layout.
#pragma once

#include "kxTypes.h"

struct kxBaseClass_VT;
struct kxSignalType;

// One virtual operation of a class record: the slot it occupies in that record's vtable and the
// function last installed there under this name.
struct kxMethodSignature {
  const char* methodName;
  const char* functionName;
  void* slot;
  kxFuncPtr function;
};

// The ten entries every class-function table starts with; a class's own class functions follow
// in a struct derived from this one.
struct kxClassFunctions {
  kxBaseClass* (*newop)();
  kxBaseClass* (*ctor)(void* memory, bool create);
  void (*InitTable)(kxClassRecord* record, bool nested);
  kxFuncPtr allocator;
  kxUInt32 (*Version)(kxClassRecord* record, kxBaseClass* object);
  const char* (*ClassName)(kxClassRecord* record, kxBaseClass* object);
  bool (*IsClass)(kxClassRecord* record, kxBaseClass* object, const char* name);
  bool (*IsClassOf)(kxClassRecord* record, kxBaseClass* object, const char* name);
  void (*classInit)(kxClassRecord* record);
  void (*classDestroy)(kxClassRecord* record);
};

inline constexpr int kxClassAliasSize = 256;

// One per class, static, zero at start apart from the two table pointers.
struct kxClassRecord {
  kxClassRecord* parent;
  kxUInt32 version;
  kxUInt32 instanceSize;
  const char* name;
  kxInt32 subclassCount;
  const char** subclassNames;
  char alias[kxClassAliasSize];
  kxUInt8 initialized;
  kxInt32 signatureCount;
  kxMethodSignature* signatures;
  kxClassFunctions* classFunctions;
  kxBaseClass_VT* vtable;
  // Set for classes whose instances are registered elsewhere under their own address (a weak
  // pointer sits in its target's observer set): containers move them by clone and destroy,
  // never by copying bytes.
  kxUInt8 addressBound;
  // The signals the class's own list declares (null-terminated; null when none): with those of its
  // ancestors, the names its objects emit and are connected by.
  const char** signalNames;
  // The signals an object of the class has from its creation, its ancestors' first
  // (null-terminated; null when none). Both lists are made at registration and kept for the life
  // of the process, since objects made before the class is unregistered still read them.
  const char** signalsAtCreate;
  // The argument lists of the class's own signals, one per SIGNAL entry (null-terminated; null
  // when none; kxSignalTypes.h), kept like the lists above.
  const kxSignalType** signalTypes;
};

// A node of the class registry: newest class first. `sameHash` chains the nodes of one bucket of
// the registry's name index.
struct kxClassItem {
  kxClassRecord* classRecord;
  kxClassItem* next;
  kxClassItem* sameHash;
};
