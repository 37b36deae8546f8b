// kxBaseStream: the common base of the streams. A stream turns values into bytes on an IO device
// that it refers to through a weak pointer: it never closes a device it was given, and reads null
// once that device is deleted. Positioning and the line and string operations go to the device.
// A memory device that the stream makes itself (setByteArray) belongs to the stream: it lives
// until another device is set or the stream (and every clone sharing it) is gone.
//
// Without a device, isAtEnd answers true and every other operation false or 0.
#pragma once

#include <cstring>

#include "kxBaseClass.h"
#include "kxBaseIO.h"
#include "kxObserver.h"

struct kxBaseStream;
struct kxBuffer;
struct kxByteArray;
struct kxObserver;

#define kxBaseStream_METHODS(X, C)                                                                  \
  /* Makes the device (or none for null) the stream's; the previous device is neither closed nor    \
     released unless the stream made it. The caller keeps the device. */                            \
  X(C, NEW, void, setIO, kxBaseIO* device)                                                          \
  /* The device, or null (none set, or deleted since); never owned by the caller. */                \
  X(C, NEW, kxBaseIO*, getIO)                                                                       \
  /* Makes a memory device over the array (the array's contents stay), opens it with "w+" at        \
     position 0 and makes it the stream's; nothing changes when it cannot be made. The caller keeps \
     the array. */                                                                                  \
  X(C, NEW, void, setByteArray, kxByteArray* array)                                                 \
  /* The device's isAtEnd; true without a device. */                                                \
  X(C, NEW, bool, isAtEnd)                                                                          \
  /* The device's goToBegin; false without a device. */                                             \
  X(C, NEW, bool, goToBegin)                                                                        \
  /* The device's goToEnd; false without a device. */                                               \
  X(C, NEW, bool, goToEnd)                                                                          \
  /* The device's goTo (relative); false without a device. */                                       \
  X(C, NEW, bool, goTo, kxInt64 offset)                                                             \
  /* The device's goToAbs; false without a device. */                                               \
  X(C, NEW, bool, goToAbs, kxInt64 offset)                                                          \
  /* The device's getPos; 0 without a device. */                                                    \
  X(C, NEW, kxInt64, getPos)                                                                        \
  /* The device's readLine; 0 without a device. */                                                  \
  X(C, NEW, kxInt64, readLine, char* buffer, kxInt64 size)                                          \
  /* The device's writeLine; 0 without a device. */                                                 \
  X(C, NEW, kxInt64, writeLine, const char* text)                                                   \
  /* The device's readString; 0 without a device. */                                                \
  X(C, NEW, kxInt64, readString, char* buffer, kxInt64 size)                                        \
  /* The device's writeString; 0 without a device. */                                               \
  X(C, NEW, kxInt64, writeString, const char* text)
#define kxBaseStream_FIELDS(X, C)                                                              \
  /* The device read and written; a copy refers to the same one. */                              \
  X(C, WEAK, kxBaseIO, device)                                                                    \
  /* The memory device made by setByteArray, held with one reference per stream sharing it, so  \
     that it lives as long as any of them. */                                                    \
  X(C, HOLD, kxBuffer, ownDevice)
struct kxBaseStream : kxBaseClass {
  KX_MEMBERS(kxBaseStream, kxBaseClass)
  KX_FIELDS(kxBaseStream)
};

KX_CLASS(kxBaseStream)

// The stream's device, or null (none set, or deleted since), read without a call: what
// kxBaseStream::getIO answers, for the typed operations that ask once per value.
inline kxBaseIO* kxBaseStream_device(const kxBaseStream* stream) {
  return stream->device ? static_cast<kxBaseIO*>(stream->device->target) : nullptr;
}

// The stream's device when it has one and it is open; null otherwise. Owned by whoever made it.
kxBaseIO* kxBaseStream_openIO(kxBaseStream* stream);

// The typed operations that kxDataStream and kxTextStream both add, in slot order and with the
// same arguments, so that code written against one runs against the other: the list of both
// classes. Every write answers true only when all of the value's bytes were written; every read
// answers false (or a count of 0) and leaves the destination untouched when the value did not
// come; both fail without an open device.
#define KX_STREAM_TYPED_OPS(X, C)                      \
  X(C, NEW, bool, writeBool, bool)                     \
  X(C, NEW, bool, readBool, bool*)                     \
  X(C, NEW, bool, writeInt, kxInt32)                   \
  X(C, NEW, bool, readInt, kxInt32*)                   \
  X(C, NEW, bool, writeUInt, kxUInt32)                 \
  X(C, NEW, bool, readUInt, kxUInt32*)                 \
  X(C, NEW, bool, writeInt8, kxInt8)                   \
  X(C, NEW, bool, readInt8, kxInt8*)                   \
  X(C, NEW, bool, writeUInt8, kxUInt8)                 \
  X(C, NEW, bool, readUInt8, kxUInt8*)                 \
  X(C, NEW, bool, writeInt16, kxInt16)                 \
  X(C, NEW, bool, readInt16, kxInt16*)                 \
  X(C, NEW, bool, writeUInt16, kxUInt16)               \
  X(C, NEW, bool, readUInt16, kxUInt16*)               \
  X(C, NEW, bool, writeInt32, kxInt32)                 \
  X(C, NEW, bool, readInt32, kxInt32*)                 \
  X(C, NEW, bool, writeUInt32, kxUInt32)               \
  X(C, NEW, bool, readUInt32, kxUInt32*)               \
  X(C, NEW, bool, writeInt64, kxInt64)                 \
  X(C, NEW, bool, readInt64, kxInt64*)                 \
  X(C, NEW, bool, writeUInt64, kxUInt64)               \
  X(C, NEW, bool, readUInt64, kxUInt64*)               \
  X(C, NEW, bool, writeUid, kxUid)                     \
  X(C, NEW, bool, readUid, kxUid*)                     \
  X(C, NEW, bool, writeFloat, kxFloat)                 \
  X(C, NEW, bool, readFloat, kxFloat*)                 \
  X(C, NEW, bool, writeBytes, const void*, kxInt64)    \
  X(C, NEW, kxInt64, readBytes, void*, kxInt64)        \
  X(C, NEW, bool, writeRawBytes, const void*, kxInt64) \
  X(C, NEW, kxInt64, readRawBytes, void*, kxInt64)     \
  X(C, NEW, bool, writeChar, char)                     \
  X(C, NEW, bool, readChar, char*)

// Declares a typed stream class C: its instance struct (no fields of its own), its vtable with the
// typed operations and the dispatch wrappers C_writeBool(stream, value), ...
#define KX_TYPED_STREAM(C)                                \
  struct C : kxBaseStream {                               \
    KX_MEMBERS_LIST(C, kxBaseStream, KX_STREAM_TYPED_OPS) \
  };                                                      \
  KX_CLASS_LIST(C, KX_STREAM_TYPED_OPS)

// Defines the class of a typed stream declared with KX_TYPED_STREAM; the operations themselves
// are written as C::writeBool and so on, the scalar ones with KX_STREAM_SCALAR.
#define KX_DEFINE_TYPED_STREAM(C) KX_DEFINE_CLASS(C)

// Defines the scalar operations C::write<Name> and C::read<Name> of a typed stream through the
// encoding that follows, a type with static bool write(C*, T) and bool read(C*, T*).
#define KX_STREAM_SCALAR(C, Name, T, ...)                                           \
  bool C::write##Name(C* self, T value) { return __VA_ARGS__::write(self, value); } \
  bool C::read##Name(C* self, T* destination) { return __VA_ARGS__::read(self, destination); }

// A bool through the byte encoding E as the byte it holds, without normalising it: a bool read
// back may hold any byte value.
template <class E>
struct kxStreamBoolByte {
  template <class C>
  static bool write(C* self, bool value) {
    kxUInt8 byte = 0;
    std::memcpy(&byte, &value, 1);
    return E::write(self, byte);
  }
  template <class C>
  static bool read(C* self, bool* destination) {
    return E::read(self, reinterpret_cast<kxUInt8*>(destination));
  }
};
