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

// Registration order of the root's entries (the slots keep the order above).
#define kxBaseClass_METHODS(X, C)                                                                    \
  X(C, FILL, classInstanceCreate)                                                                    \
  X(C, FILL, classInstanceDestroy)                                                                   \
  X(C, ABSTRACT, isEqual)                                                                            \
  X(C, ABSTRACT, isLess)                                                                             \
  X(C, ABSTRACT, isMajor)                                                                            \
  X(C, OVERRIDE, create)                                                                             \
  X(C, OVERRIDE, assign)                                                                             \
  X(C, OVERRIDE, clone)                                                                              \
  X(C, OVERRIDE, destroy)                                                                            \
  X(C, OVERRIDE, read)                                                                               \
  X(C, OVERRIDE, write)                                                                              \
  X(C, OVERRIDE, generateUid)                                                                        \
  X(C, OVERRIDE, setUid)                                                                             \
  X(C, OVERRIDE, getUid)                                                                             \
  X(C, OVERRIDE, ref)                                                                                \
  X(C, OVERRIDE, unRef)                                                                              \
  X(C, OVERRIDE, dealloc)                                                                            \
  X(C, OVERRIDE, getRefCount)                                                                        \
  X(C, OVERRIDE, getObserverSet)                                                                     \
  X(C, OVERRIDE, setUidChangedCb)                                                                    \
  X(C, OVERRIDE, getUidChangedCb)                                                                    \
  /* The object stream. writeObject appends the object's class name, class chain, block sizes and  \
     one block per class, root first; readObject fills an existing object from such a stream,      \
     skipping blocks of classes it does not know. classWrite puts the total size in front;          \
     classRead creates the object by its stored class name: a new object owned by the caller, or   \
     null (size 0 on failure; the stored size and the stream back at its start when the class is   \
     not registered). The name buffer, when given, holds 256 bytes. */                              \
  X(C, CLASS_FN, kxBaseClass*, classRead, kxDataStream* stream, kxInt32* size, char* name)           \
  X(C, CLASS_FN, bool, classWrite, kxBaseClass* object, kxDataStream* stream)                        \
  X(C, CLASS_FN, bool, readObject, kxBaseClass* object, kxDataStream* stream)                        \
  X(C, CLASS_FN, bool, writeObject, kxBaseClass* object, kxDataStream* stream)                       \
  X(C, CLASS_FN, bool, setClassAlias, const char* name, const char* alias)                           \
  X(C, CLASS_FN, const char*, getClassAlias, const char* name)

struct kxBaseClass {
  KX_MEMBERS(kxBaseClass, void)
  kxClassRecord* classRecord;
  kxUInt32 refCount;
  kxUid uid;
  kxPtrSet* observerSet;
  kxUidChangedCb uidChangedCb;
};

KX_ROOT_CLASS(kxBaseClass)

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
