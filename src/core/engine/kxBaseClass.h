// kxBaseClass: the root of every class, with the instance header, reference counting, uids and
// the class functions of the object stream.
#pragma once

#include "kxClass.h"

// The slots every vtable starts with, in their order.
#define kxBaseClass_SLOTS(X, C)                                       \
  X(C, NEW, kxFuncPtr, Allocator)                                     \
  X(C, SLOT_ON_RECORD, void, classInstanceCreate)                     \
  X(C, SLOT_ON_RECORD, void, classInstanceDestroy)                    \
  X(C, RESERVED, reserved)                                            \
  X(C, NEW, bool, read, kxDataStream* stream, kxUInt32 version)       \
  X(C, NEW, bool, write, kxDataStream* stream)                        \
  X(C, NEW, bool, create)                                             \
  X(C, NEW, kxBaseClass*, clone, kxBaseClass* destination)            \
  X(C, NEW, bool, assign, kxBaseClass* source)                        \
  X(C, NEW, bool, isEqual, kxBaseClass* other)                        \
  X(C, NEW, bool, isLess, kxBaseClass* other)                         \
  X(C, NEW, bool, isMajor, kxBaseClass* other)                        \
  X(C, NEW, void, destroy)                                            \
  X(C, NEW, kxUInt32, ref)                                            \
  X(C, NEW, kxUInt32, unRef)                                          \
  X(C, NEW, void, dealloc)                                            \
  X(C, NEW, kxUInt32, getRefCount)                                    \
  X(C, NEW, void, generateUid)                                        \
  X(C, NEW, void, setUid, kxUid uid)                                  \
  X(C, NEW, kxUid, getUid)                                            \
  X(C, NEW, kxPtrSet*, getObserverSet)                                \
  X(C, NEW, kxUidChangedCb, setUidChangedCb, kxUidChangedCb callback) \
  X(C, NEW, kxUidChangedCb, getUidChangedCb)

KX_ROOT_VTABLE(kxBaseClass)

// Registration order of the root's entries.
#define kxBaseClass_METHODS(X, C)                                                                 \
  X(C, FILL, classInstanceCreate)                                                                 \
  X(C, FILL, classInstanceDestroy)                                                                \
  X(C, ABSTRACT, isEqual)                                                                         \
  X(C, ABSTRACT, isLess)                                                                          \
  X(C, ABSTRACT, isMajor)                                                                         \
  X(C, OVERRIDE, create)                                                                          \
  X(C, OVERRIDE, assign)                                                                          \
  X(C, OVERRIDE, clone)                                                                           \
  X(C, OVERRIDE, destroy)                                                                         \
  X(C, OVERRIDE, read)                                                                            \
  X(C, OVERRIDE, write)                                                                           \
  X(C, OVERRIDE, generateUid)                                                                     \
  X(C, OVERRIDE, setUid)                                                                          \
  X(C, OVERRIDE, getUid)                                                                          \
  X(C, OVERRIDE, ref)                                                                             \
  X(C, OVERRIDE, unRef)                                                                           \
  X(C, OVERRIDE, dealloc)                                                                         \
  X(C, OVERRIDE, getRefCount)                                                                     \
  X(C, OVERRIDE, getObserverSet)                                                                  \
  X(C, OVERRIDE, setUidChangedCb)                                                                 \
  X(C, OVERRIDE, getUidChangedCb)                                                                 \
  /* The object stream. writeObject appends the object's class name, class chain, block sizes and \
     one block per class, root first; readObject fills an existing object from such a stream,     \
     skipping blocks of classes it does not know. classWrite puts the total size in front;        \
     classRead creates the object by its stored class name: a new object owned by the caller, or  \
     null (size 0 on failure; the stored size and the stream back at its start when the class is  \
     not registered). The name buffer, when given, holds 256 bytes. */                            \
  X(C, CLASS_FN, kxBaseClass*, classRead, kxDataStream* stream, kxInt32* size, char* name)        \
  X(C, CLASS_FN, bool, classWrite, kxBaseClass* object, kxDataStream* stream)                     \
  X(C, CLASS_FN, bool, readObject, kxBaseClass* object, kxDataStream* stream)                     \
  X(C, CLASS_FN, bool, writeObject, kxBaseClass* object, kxDataStream* stream)                    \
  X(C, CLASS_FN, bool, setClassAlias, const char* name, const char* alias)                        \
  X(C, CLASS_FN, const char*, getClassAlias, const char* name)

struct kxBaseClass {
  KX_MEMBERS(kxBaseClass, void)
  kxClassRecord* classRecord;
  kxUInt32 refCount;
  kxUid uid;
  kxPtrSet* observerSet;
};

KX_ROOT_CLASS(kxBaseClass)

// How many times an object that already had a uid was given another one (from any thread). A
// summary of uids taken while this count stays the same still holds; never fails.
kxUInt32 kxBaseClass_uidChanges();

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

// The count of an object kept for the process: ref, unRef and the release rule leave it alone, so
// that objects made once and shared by every holder (a literal's string) are never written to,
// and any thread may hold them. No object reaches this count by references.
constexpr kxUInt32 kxOOP_keptForever = 0xFFFFFFFFu;

// Keeps the object for the process: from now on nothing releases it. Null is ignored.
inline void kxOOP_keepForever(kxBaseClass* object) {
  if (object) object->refCount = kxOOP_keptForever;
}

inline bool kxOOP_isKeptForever(const kxBaseClass* object) {
  return object && object->refCount == kxOOP_keptForever;
}

// Releases an owned field and empties it, so that a second release finds null.
template <class T>
inline void kxOOP_releaseField(T*& field) {
  kxOOP_release(field);
  field = nullptr;
}

// A clone of the object in fresh memory of its own class, as a clone operation copies an owned
// field: null for null or when the copy cannot be made; the caller owns it.
kxBaseClass* kxOOP_copyObject(kxBaseClass* source);
template <class T>
T* kxOOP_copy(T* source) {
  return static_cast<T*>(kxOOP_copyObject(source));
}

// Field lists build on the release rule and the copy above.
#include "kxFields.h"
