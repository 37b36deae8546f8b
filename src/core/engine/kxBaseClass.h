// kxBaseClass: the root of every class, with the instance header, reference counting, uids and
// the class functions of the object stream.
#pragma once

#include "kxClass.h"

struct kxBaseClass_VT {
  kxFuncPtr (*Allocator)(kxBaseClass* self);
  void (*classInstanceCreate)(kxClassRecord* record);
  void (*classInstanceDestroy)(kxClassRecord* record);
  kxFuncPtr reserved;
  bool (*read)(kxBaseClass* self, kxDataStream* stream, kxUInt32 version);
  bool (*write)(kxBaseClass* self, kxDataStream* stream);
  bool (*create)(kxBaseClass* self);
  kxBaseClass* (*clone)(kxBaseClass* self, kxBaseClass* destination);
  bool (*assign)(kxBaseClass* self, kxBaseClass* source);
  bool (*isEqual)(kxBaseClass* self, kxBaseClass* other);
  bool (*isLess)(kxBaseClass* self, kxBaseClass* other);
  bool (*isMajor)(kxBaseClass* self, kxBaseClass* other);
  void (*destroy)(kxBaseClass* self);
  kxUInt32 (*ref)(kxBaseClass* self);
  kxUInt32 (*unRef)(kxBaseClass* self);
  void (*dealloc)(kxBaseClass* self);
  kxUInt32 (*getRefCount)(kxBaseClass* self);
  void (*generateUid)(kxBaseClass* self);
  void (*setUid)(kxBaseClass* self, kxUid uid);
  kxUid (*getUid)(kxBaseClass* self);
  kxPtrSet* (*getObserverSet)(kxBaseClass* self);
  kxUidChangedCb (*setUidChangedCb)(kxBaseClass* self, kxUidChangedCb callback);
  kxUidChangedCb (*getUidChangedCb)(kxBaseClass* self);
};

struct kxBaseClass_CT : kxClassFunctions {
  kxBaseClass* (*classRead)(kxClassRecord* record, kxDataStream* stream, kxInt32* size, char* name);
  bool (*classWrite)(kxClassRecord* record, kxBaseClass* object, kxDataStream* stream);
  bool (*readObject)(kxClassRecord* record, kxBaseClass* object, kxDataStream* stream);
  bool (*writeObject)(kxClassRecord* record, kxBaseClass* object, kxDataStream* stream);
  bool (*setClassAlias)(kxClassRecord* record, const char* name, const char* alias);
  const char* (*getClassAlias)(kxClassRecord* record, const char* name);
};

struct kxBaseClass {
  kxClassRecord* classRecord;
  kxUInt32 refCount;
  kxUid uid;
  kxPtrSet* observerSet;
  kxUidChangedCb uidChangedCb;

  static void classInstanceCreate(kxClassRecord* record);
  static void classInstanceDestroy(kxClassRecord* record);
  static bool create(kxBaseClass* self);
  static kxBaseClass* clone(kxBaseClass* self, kxBaseClass* destination);
  static bool assign(kxBaseClass* self, kxBaseClass* source);
  static void destroy(kxBaseClass* self);
  static kxUInt32 ref(kxBaseClass* self);
  static kxUInt32 unRef(kxBaseClass* self);
  static void dealloc(kxBaseClass* self);
  static kxUInt32 getRefCount(kxBaseClass* self);
  static void generateUid(kxBaseClass* self);
  static void setUid(kxBaseClass* self, kxUid uid);
  static kxUid getUid(kxBaseClass* self);
  static kxPtrSet* getObserverSet(kxBaseClass* self);
  static kxUidChangedCb setUidChangedCb(kxBaseClass* self, kxUidChangedCb callback);
  static kxUidChangedCb getUidChangedCb(kxBaseClass* self);

  static bool read(kxBaseClass* self, kxDataStream* stream, kxUInt32 version);
  static bool write(kxBaseClass* self, kxDataStream* stream);

  static kxBaseClass* classRead(kxClassRecord* record, kxDataStream* stream, kxInt32* size, char* name);
  static bool classWrite(kxClassRecord* record, kxBaseClass* object, kxDataStream* stream);
  static bool readObject(kxClassRecord* record, kxBaseClass* object, kxDataStream* stream);
  static bool writeObject(kxClassRecord* record, kxBaseClass* object, kxDataStream* stream);
  static bool setClassAlias(kxClassRecord* record, const char* name, const char* alias);
  static const char* getClassAlias(kxClassRecord* record, const char* name);
};

KX_CLASS(kxBaseClass, void, kxBaseClass_VT, kxBaseClass_CT)

KX_VIRTUAL(kxBaseClass, read)
KX_VIRTUAL(kxBaseClass, write)
KX_VIRTUAL(kxBaseClass, create)
KX_VIRTUAL(kxBaseClass, clone)
KX_VIRTUAL(kxBaseClass, assign)
KX_VIRTUAL(kxBaseClass, isEqual)
KX_VIRTUAL(kxBaseClass, isLess)
KX_VIRTUAL(kxBaseClass, isMajor)
KX_VIRTUAL(kxBaseClass, destroy)
KX_VIRTUAL(kxBaseClass, ref)
KX_VIRTUAL(kxBaseClass, unRef)
KX_VIRTUAL(kxBaseClass, dealloc)
KX_VIRTUAL(kxBaseClass, getRefCount)
KX_VIRTUAL(kxBaseClass, generateUid)
KX_VIRTUAL(kxBaseClass, setUid)
KX_VIRTUAL(kxBaseClass, getUid)
KX_VIRTUAL(kxBaseClass, getObserverSet)
KX_VIRTUAL(kxBaseClass, setUidChangedCb)
KX_VIRTUAL(kxBaseClass, getUidChangedCb)

// The object stream (through kxBaseClass's class functions). writeObject appends the object's
// class name, class chain, block sizes and one block per class, root first; readObject fills an
// existing object from such a stream, skipping blocks of classes it does not know. classWrite
// puts the total size in front; classRead creates the object by its stored class name: a new
// object owned by the caller, or null (size 0 on failure; the stored size and the stream back at
// its start when the class is not registered). The name buffer, when given, holds 256 bytes.
bool kxBaseClass_writeObject(kxBaseClass* object, kxDataStream* stream);
bool kxBaseClass_readObject(kxBaseClass* object, kxDataStream* stream);
bool kxBaseClass_classWrite(kxBaseClass* object, kxDataStream* stream);
kxBaseClass* kxBaseClass_classRead(kxDataStream* stream, kxInt32* size, char* name);

// The object as a C when its class is C or descends from it; null otherwise (or for null). The
// object stays owned by its holder.
template <class C>
C* kxOOP_cast(kxBaseClass* object) {
  for (kxClassRecord* r = object ? object->classRecord : nullptr; r; r = r->parent) {
    if (r == kxClassDef<C>::record()) return static_cast<C*>(object);
  }
  return nullptr;
}

// The release rule: unRef while the object is shared, dealloc when only its holder has it.
// Null is ignored. The count is the object's own field: no class keeps it elsewhere.
inline void kxOOP_release(kxBaseClass* object) {
  if (!object) return;
  if (object->refCount != 0) {
    kxBaseClass_unRef(object);
  } else {
    kxBaseClass_dealloc(object);
  }
}
