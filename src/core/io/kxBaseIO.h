// kxBaseIO: the interface of an IO device, the object through which bytes are read and written.
// Every operation has a do-nothing default; the line and string operations are written once on
// top of readChar, writeChar and isAtEnd and serve every device.
//
// Counts, sizes and positions are signed 64-bit. A device reports failure only through its
// results (false, 0 or a short count) and logs nothing; a device that is not open refuses every
// transfer.
#pragma once

#include "kxBaseClass.h"

struct kxBaseIO;

// Size of the open-mode text, its terminating zero included.
inline constexpr int kxBaseIO_ModeSize = 8;

struct kxBaseIO_VT : kxBaseClass_VT {
  bool (*open)(kxBaseIO* self, const char* mode);
  void (*close)(kxBaseIO* self);
  bool (*goToBegin)(kxBaseIO* self);
  bool (*goToEnd)(kxBaseIO* self);
  bool (*goTo)(kxBaseIO* self, kxInt64 offset);
  bool (*goToAbs)(kxBaseIO* self, kxInt64 offset);
  kxInt64 (*getPos)(kxBaseIO* self);
  void (*flush)(kxBaseIO* self);
  bool (*isAtEnd)(kxBaseIO* self);
  void (*setOpenMode)(kxBaseIO* self, const char* mode);
  const char* (*getOpenMode)(kxBaseIO* self);
  bool (*readChar)(kxBaseIO* self, char* destination);
  bool (*writeChar)(kxBaseIO* self, char byte);
  kxInt64 (*readBytes)(kxBaseIO* self, void* destination, kxInt64 count);
  kxInt64 (*writeBytes)(kxBaseIO* self, const void* source, kxInt64 count);
  kxInt64 (*readLine)(kxBaseIO* self, char* buffer, kxInt64 size);
  kxInt64 (*writeLine)(kxBaseIO* self, const char* text);
  kxInt64 (*readString)(kxBaseIO* self, char* buffer, kxInt64 size);
  kxInt64 (*writeString)(kxBaseIO* self, const char* text);
  bool (*isOpen)(kxBaseIO* self);
};

struct kxBaseIO : kxBaseClass {
  // The mode the device was opened with, "np" while it is not open.
  char openMode[kxBaseIO_ModeSize];

  static bool create(kxBaseIO* self);
  static void destroy(kxBaseIO* self);
  static bool open(kxBaseIO* self, const char* mode);
  static void close(kxBaseIO* self);
  static bool goToBegin(kxBaseIO* self);
  static bool goToEnd(kxBaseIO* self);
  static bool goTo(kxBaseIO* self, kxInt64 offset);
  static bool goToAbs(kxBaseIO* self, kxInt64 offset);
  static kxInt64 getPos(kxBaseIO* self);
  static void flush(kxBaseIO* self);
  static bool isAtEnd(kxBaseIO* self);
  static void setOpenMode(kxBaseIO* self, const char* mode);
  static const char* getOpenMode(kxBaseIO* self);
  static bool readChar(kxBaseIO* self, char* destination);
  static bool writeChar(kxBaseIO* self, char byte);
  static kxInt64 readBytes(kxBaseIO* self, void* destination, kxInt64 count);
  static kxInt64 writeBytes(kxBaseIO* self, const void* source, kxInt64 count);
  static kxInt64 readLine(kxBaseIO* self, char* buffer, kxInt64 size);
  static kxInt64 writeLine(kxBaseIO* self, const char* text);
  static kxInt64 readString(kxBaseIO* self, char* buffer, kxInt64 size);
  static kxInt64 writeString(kxBaseIO* self, const char* text);
  static bool isOpen(kxBaseIO* self);
};

KX_CLASS(kxBaseIO, kxBaseClass, kxBaseIO_VT, kxClassFunctions)

// Opens the device with a stdio-style mode of at most 7 characters; false leaves it closed.
KX_VIRTUAL(kxBaseIO, open)
// Closes the device (a closed device stays closed); never fails.
KX_VIRTUAL(kxBaseIO, close)
// Seeks to the first byte; false when not open or the seek fails.
KX_VIRTUAL(kxBaseIO, goToBegin)
// Seeks to the end; false when not open or the seek fails.
KX_VIRTUAL(kxBaseIO, goToEnd)
// Seeks relative to the position; false (position kept) when not open or out of range.
KX_VIRTUAL(kxBaseIO, goTo)
// Seeks from the beginning; false (position kept) when not open or out of range.
KX_VIRTUAL(kxBaseIO, goToAbs)
// The position; 0 when not open, -1 when a file cannot tell it.
KX_VIRTUAL(kxBaseIO, getPos)
// Pushes buffered output to the medium; never fails.
KX_VIRTUAL(kxBaseIO, flush)
// True at the end and whenever the device is not open.
KX_VIRTUAL(kxBaseIO, isAtEnd)
// Records the mode; a null text or one of more than 7 characters is refused (mode kept).
KX_VIRTUAL(kxBaseIO, setOpenMode)
// The device's own mode text ("np" while closed), owned by the device.
KX_VIRTUAL(kxBaseIO, getOpenMode)
// Reads one byte; false (destination untouched) when none came.
KX_VIRTUAL(kxBaseIO, readChar)
// Writes one byte; false when it was not written.
KX_VIRTUAL(kxBaseIO, writeChar)
// Reads up to count bytes; the count read, 0 when not open, at the end or for count <= 0.
KX_VIRTUAL(kxBaseIO, readBytes)
// Writes count bytes; the count written, 0 when not open or for count <= 0.
KX_VIRTUAL(kxBaseIO, writeBytes)
// Reads one line, newline kept, at most size - 1 characters, zero-terminated; 0 (buffer
// untouched) for size < 2 or when nothing came. Longer lines come in pieces.
KX_VIRTUAL(kxBaseIO, readLine)
// Writes the text and a newline unless it ends with one; the characters written, 0 for an empty
// or null text.
KX_VIRTUAL(kxBaseIO, writeLine)
// Reads the rest of the device as text (newlines and zero bytes included), at most size - 1
// characters, zero-terminated; 0 (buffer untouched) for size < 2 or when nothing came.
KX_VIRTUAL(kxBaseIO, readString)
// Writes the text's characters (no terminator, no newline); the characters written, 0 for null.
KX_VIRTUAL(kxBaseIO, writeString)
// True while the device is open.
KX_VIRTUAL(kxBaseIO, isOpen)

// The operations a concrete device implements, declared as static members of C.
#define KX_DEVICE_OPERATIONS(C)                                        \
  static bool create(C* self);                                         \
  static kxBaseClass* clone(C* self, C* destination);                  \
  static void destroy(C* self);                                        \
  static bool open(C* self, const char* mode);                         \
  static void close(C* self);                                          \
  static bool goToBegin(C* self);                                      \
  static bool goToEnd(C* self);                                        \
  static bool goTo(C* self, kxInt64 offset);                           \
  static bool goToAbs(C* self, kxInt64 offset);                        \
  static kxInt64 getPos(C* self);                                      \
  static void flush(C* self);                                          \
  static bool isAtEnd(C* self);                                        \
  static kxInt64 readBytes(C* self, void* destination, kxInt64 count); \
  static kxInt64 writeBytes(C* self, const void* source, kxInt64 count);

// Installs them, in slot order, inside ownTable(kxClassRecord* R).
#define KX_OVERRIDE_DEVICE_OPERATIONS(R) \
  KX_OVERRIDE_METHOD(R, create);         \
  KX_OVERRIDE_METHOD(R, clone);          \
  KX_OVERRIDE_METHOD(R, destroy);        \
  KX_OVERRIDE_METHOD(R, open);           \
  KX_OVERRIDE_METHOD(R, close);          \
  KX_OVERRIDE_METHOD(R, goToBegin);      \
  KX_OVERRIDE_METHOD(R, goToEnd);        \
  KX_OVERRIDE_METHOD(R, goTo);           \
  KX_OVERRIDE_METHOD(R, goToAbs);        \
  KX_OVERRIDE_METHOD(R, getPos);         \
  KX_OVERRIDE_METHOD(R, flush);          \
  KX_OVERRIDE_METHOD(R, isAtEnd);        \
  KX_OVERRIDE_METHOD(R, readBytes);      \
  KX_OVERRIDE_METHOD(R, writeBytes)
