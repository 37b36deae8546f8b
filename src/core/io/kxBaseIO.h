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

#define kxBaseIO_METHODS(X, C)                                                                        \
  X(C, OVERRIDE, create)                                                                              \
  X(C, OVERRIDE, destroy)                                                                             \
  /* Opens the device with a stdio-style mode of at most 7 characters; false leaves it closed. */     \
  X(C, NEW, bool, open, const char* mode)                                                             \
  /* Closes the device (a closed device stays closed); never fails. */                                \
  X(C, NEW, void, close)                                                                              \
  /* Seeks to the first byte; false when not open or the seek fails. */                               \
  X(C, NEW, bool, goToBegin)                                                                          \
  /* Seeks to the end; false when not open or the seek fails. */                                      \
  X(C, NEW, bool, goToEnd)                                                                            \
  /* Seeks relative to the position; false (position kept) when not open or out of range. */          \
  X(C, NEW, bool, goTo, kxInt64 offset)                                                               \
  /* Seeks from the beginning; false (position kept) when not open or out of range. */                \
  X(C, NEW, bool, goToAbs, kxInt64 offset)                                                            \
  /* The position; 0 when not open, -1 when a file cannot tell it. */                                 \
  X(C, NEW, kxInt64, getPos)                                                                          \
  /* Pushes buffered output to the medium; never fails. */                                            \
  X(C, NEW, void, flush)                                                                              \
  /* True at the end and whenever the device is not open. */                                          \
  X(C, NEW, bool, isAtEnd)                                                                            \
  /* Records the mode; a null text or one of more than 7 characters is refused (mode kept). */        \
  X(C, NEW, void, setOpenMode, const char* mode)                                                      \
  /* The device's own mode text ("np" while closed), owned by the device. */                          \
  X(C, NEW, const char*, getOpenMode)                                                                 \
  /* Reads one byte; false (destination untouched) when none came. */                                 \
  X(C, NEW, bool, readChar, char* destination)                                                        \
  /* Writes one byte; false when it was not written. */                                               \
  X(C, NEW, bool, writeChar, char byte)                                                               \
  /* Reads up to count bytes; the count read, 0 when not open, at the end or for count <= 0. */       \
  X(C, NEW, kxInt64, readBytes, void* destination, kxInt64 count)                                     \
  /* Writes count bytes; the count written, 0 when not open or for count <= 0. */                     \
  X(C, NEW, kxInt64, writeBytes, const void* source, kxInt64 count)                                   \
  /* Reads one line, newline kept, at most size - 1 characters, zero-terminated; 0 (buffer            \
     untouched) for size < 2 or when nothing came. Longer lines come in pieces. */                    \
  X(C, NEW, kxInt64, readLine, char* buffer, kxInt64 size)                                            \
  /* Writes the text and a newline unless it ends with one; the characters written, 0 for an empty    \
     or null text. */                                                                                 \
  X(C, NEW, kxInt64, writeLine, const char* text)                                                     \
  /* Reads the rest of the device as text (newlines and zero bytes included), at most size - 1        \
     characters, zero-terminated; 0 (buffer untouched) for size < 2 or when nothing came. */          \
  X(C, NEW, kxInt64, readString, char* buffer, kxInt64 size)                                          \
  /* Writes the text's characters (no terminator, no newline); the characters written, 0 for null. */ \
  X(C, NEW, kxInt64, writeString, const char* text)                                                   \
  /* True while the device is open. */                                                                \
  X(C, NEW, bool, isOpen)
struct kxBaseIO : kxBaseClass {
  KX_MEMBERS(kxBaseIO, kxBaseClass)
  // The mode the device was opened with, "np" while it is not open.
  char openMode[kxBaseIO_ModeSize];
};

KX_CLASS(kxBaseIO)

// Whether the device's recorded mode says open, read without a call: what kxBaseIO::isOpen
// answers for every device that keeps the base class's mode.
inline bool kxBaseIO_hasOpenMode(const kxBaseIO* device) {
  return !(device->openMode[0] == 'n' && device->openMode[1] == 'p' && device->openMode[2] == '\0');
}

// The operations a concrete device implements, in slot order: KX_DEVICE_OPERATIONS(X, C) in its
// list.
#define KX_DEVICE_OPERATIONS(X, C)                       \
  X(C, OVERRIDE, create)                                 \
  X(C, OVERRIDE_AS, kxBaseClass*, clone, C* destination) \
  X(C, OVERRIDE, destroy)                                \
  X(C, OVERRIDE, open)                                   \
  X(C, OVERRIDE, close)                                  \
  X(C, OVERRIDE, goToBegin)                              \
  X(C, OVERRIDE, goToEnd)                                \
  X(C, OVERRIDE, goTo)                                   \
  X(C, OVERRIDE, goToAbs)                                \
  X(C, OVERRIDE, getPos)                                 \
  X(C, OVERRIDE, flush)                                  \
  X(C, OVERRIDE, isAtEnd)                                \
  X(C, OVERRIDE, readBytes)                              \
  X(C, OVERRIDE, writeBytes)
