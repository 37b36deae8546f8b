// kxBaseStream: the common base of the streams. A stream turns values into bytes on an IO device
// that it refers to through a weak pointer: it never closes a device it was given, and reads null
// once that device is deleted. Positioning and the line and string operations go to the device.
// A memory device that the stream makes itself (setByteArray) belongs to the stream: it lives
// until another device is set or the stream (and every clone sharing it) is gone.
//
// Without a device, isAtEnd answers true and every other operation false or 0.
#pragma once

#include "kxBaseClass.h"

struct kxBaseIO;
struct kxBaseStream;
struct kxBuffer;
struct kxByteArray;
struct kxObserver;

struct kxBaseStream_VT : kxBaseClass_VT {
  void (*setIO)(kxBaseStream* self, kxBaseIO* device);
  kxBaseIO* (*getIO)(kxBaseStream* self);
  void (*setByteArray)(kxBaseStream* self, kxByteArray* array);
  bool (*isAtEnd)(kxBaseStream* self);
  bool (*goToBegin)(kxBaseStream* self);
  bool (*goToEnd)(kxBaseStream* self);
  bool (*goTo)(kxBaseStream* self, kxInt64 offset);
  bool (*goToAbs)(kxBaseStream* self, kxInt64 offset);
  kxInt64 (*getPos)(kxBaseStream* self);
  kxInt64 (*readLine)(kxBaseStream* self, char* buffer, kxInt64 size);
  kxInt64 (*writeLine)(kxBaseStream* self, const char* text);
  kxInt64 (*readString)(kxBaseStream* self, char* buffer, kxInt64 size);
  kxInt64 (*writeString)(kxBaseStream* self, const char* text);
};

struct kxBaseStream : kxBaseClass {
  kxObserver* device;
  // The memory device made by setByteArray, held with one reference per stream sharing it.
  kxBuffer* ownDevice;

  static bool create(kxBaseStream* self);
  static kxBaseClass* clone(kxBaseStream* self, kxBaseStream* destination);
  static void destroy(kxBaseStream* self);
  static void setIO(kxBaseStream* self, kxBaseIO* device);
  static kxBaseIO* getIO(kxBaseStream* self);
  static void setByteArray(kxBaseStream* self, kxByteArray* array);
  static bool isAtEnd(kxBaseStream* self);
  static bool goToBegin(kxBaseStream* self);
  static bool goToEnd(kxBaseStream* self);
  static bool goTo(kxBaseStream* self, kxInt64 offset);
  static bool goToAbs(kxBaseStream* self, kxInt64 offset);
  static kxInt64 getPos(kxBaseStream* self);
  static kxInt64 readLine(kxBaseStream* self, char* buffer, kxInt64 size);
  static kxInt64 writeLine(kxBaseStream* self, const char* text);
  static kxInt64 readString(kxBaseStream* self, char* buffer, kxInt64 size);
  static kxInt64 writeString(kxBaseStream* self, const char* text);
};

KX_CLASS(kxBaseStream, kxBaseClass, kxBaseStream_VT, kxClassFunctions)

// Makes the device (or none for null) the stream's; the previous device is neither closed nor
// released unless the stream made it. The caller keeps the device.
KX_VIRTUAL(kxBaseStream, setIO)
// The device, or null (none set, or deleted since); never owned by the caller.
KX_VIRTUAL(kxBaseStream, getIO)
// Makes a memory device over the array (the array's contents stay), opens it with "w+" at
// position 0 and makes it the stream's; nothing changes when it cannot be made. The caller keeps
// the array.
KX_VIRTUAL(kxBaseStream, setByteArray)
// The device's isAtEnd; true without a device.
KX_VIRTUAL(kxBaseStream, isAtEnd)
// The device's goToBegin; false without a device.
KX_VIRTUAL(kxBaseStream, goToBegin)
// The device's goToEnd; false without a device.
KX_VIRTUAL(kxBaseStream, goToEnd)
// The device's goTo (relative); false without a device.
KX_VIRTUAL(kxBaseStream, goTo)
// The device's goToAbs; false without a device.
KX_VIRTUAL(kxBaseStream, goToAbs)
// The device's getPos; 0 without a device.
KX_VIRTUAL(kxBaseStream, getPos)
// The device's readLine; 0 without a device.
KX_VIRTUAL(kxBaseStream, readLine)
// The device's writeLine; 0 without a device.
KX_VIRTUAL(kxBaseStream, writeLine)
// The device's readString; 0 without a device.
KX_VIRTUAL(kxBaseStream, readString)
// The device's writeString; 0 without a device.
KX_VIRTUAL(kxBaseStream, writeString)

// The stream's device when it has one and it is open; null otherwise. Owned by whoever made it.
kxBaseIO* kxBaseStream_openIO(kxBaseStream* stream);

// The typed operations that kxDataStream and kxTextStream both add, in slot order and with the
// same arguments, so that code written against one runs against the other. Every write answers
// true only when all of the value's bytes were written; every read answers false (or a count of
// 0) and leaves the destination untouched when the value did not come; both fail without an open
// device. X(C, operation, result, arguments...).
#define KX_STREAM_TYPED_OPS(X, C)                 \
  X(C, writeBool, bool, bool)                     \
  X(C, readBool, bool, bool*)                     \
  X(C, writeInt, bool, kxInt32)                   \
  X(C, readInt, bool, kxInt32*)                   \
  X(C, writeUInt, bool, kxUInt32)                 \
  X(C, readUInt, bool, kxUInt32*)                 \
  X(C, writeInt8, bool, kxInt8)                   \
  X(C, readInt8, bool, kxInt8*)                   \
  X(C, writeUInt8, bool, kxUInt8)                 \
  X(C, readUInt8, bool, kxUInt8*)                 \
  X(C, writeInt16, bool, kxInt16)                 \
  X(C, readInt16, bool, kxInt16*)                 \
  X(C, writeUInt16, bool, kxUInt16)               \
  X(C, readUInt16, bool, kxUInt16*)               \
  X(C, writeInt32, bool, kxInt32)                 \
  X(C, readInt32, bool, kxInt32*)                 \
  X(C, writeUInt32, bool, kxUInt32)               \
  X(C, readUInt32, bool, kxUInt32*)               \
  X(C, writeInt64, bool, kxInt64)                 \
  X(C, readInt64, bool, kxInt64*)                 \
  X(C, writeUInt64, bool, kxUInt64)               \
  X(C, readUInt64, bool, kxUInt64*)               \
  X(C, writeUid, bool, kxUid)                     \
  X(C, readUid, bool, kxUid*)                     \
  X(C, writeFloat, bool, kxFloat)                 \
  X(C, readFloat, bool, kxFloat*)                 \
  X(C, writeBytes, bool, const void*, kxInt64)    \
  X(C, readBytes, kxInt64, void*, kxInt64)        \
  X(C, writeRawBytes, bool, const void*, kxInt64) \
  X(C, readRawBytes, kxInt64, void*, kxInt64)     \
  X(C, writeChar, bool, char)                     \
  X(C, readChar, bool, char*)

#define KX_STREAM_SLOT(C, op, T, ...) T (*op)(C * self, __VA_ARGS__);
#define KX_STREAM_MEMBER(C, op, T, ...) static T op(C* self, __VA_ARGS__);
#define KX_STREAM_VIRTUAL(C, op, T, ...) KX_VIRTUAL(C, op)
// For use inside ownTable(kxClassRecord* R).
#define KX_STREAM_OVERRIDE(C, op, T, ...) KX_OVERRIDE_METHOD(R, op);

// Declares a typed stream class C: its vtable with the typed operations, its instance struct
// (no fields of its own), the class and the dispatch wrappers C_writeBool(stream, value), ...
#define KX_TYPED_STREAM(C)                            \
  struct C;                                           \
  struct C##_VT : kxBaseStream_VT {                   \
    KX_STREAM_TYPED_OPS(KX_STREAM_SLOT, C)            \
  };                                                  \
  struct C : kxBaseStream {                           \
    KX_STREAM_TYPED_OPS(KX_STREAM_MEMBER, C)          \
  };                                                  \
  KX_CLASS(C, kxBaseStream, C##_VT, kxClassFunctions) \
  KX_STREAM_TYPED_OPS(KX_STREAM_VIRTUAL, C)

// Defines the class of a typed stream declared with KX_TYPED_STREAM; the operations themselves
// are written as C::writeBool and so on.
#define KX_DEFINE_TYPED_STREAM(C) \
  KX_DEFINE_CLASS(C)              \
  void kxClassDef<C>::ownTable(kxClassRecord* R) { KX_STREAM_TYPED_OPS(KX_STREAM_OVERRIDE, C) }
