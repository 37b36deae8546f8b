// kxSettings: the settings store, a section file at a place chosen by a location type and a name,
// with typed values addressed by section and key. Every write is saved at once through the safe
// save, so the file never lags behind memory and is never left half-written.
//
// Location types: 0 the application folder, 2 the name as given, 3 and 4 the home folder, any
// other value the current folder. Stored forms: Int and Uid "%d" (a Uid above 2^31-1 stored
// negative), Float "%f", String as it is, Data as upper-case hex pairs (at most 1024 bytes).
#pragma once

#include "kxParser.h"

struct kxByteArray;
struct kxString;

// Paths are at most this many bytes, the terminator not counted.
inline constexpr int kxSettings_MaxPath = 1023;
// The largest byte array writeData stores.
inline constexpr kxInt32 kxSettings_MaxData = 1024;

#define kxSettings_METHODS(X, C)                                                                                 \
  X(C, OVERRIDE, create)                                                                                         \
  /* Closes, then creates the file empty (truncating it); false when the path is too long or the                 \
     file cannot be created. */                                                                                  \
  X(C, NEW, bool, createNew, kxInt32 location, const char* name)                                                 \
  /* Closes, then opens the file (kxParser_openOwnFile), creating it empty only when it does not exist;          \
     false (an existing file untouched) when it cannot be read and written, or is a FIFO (never waited on),      \
     a socket or a folder (for lack of descriptors: noted with kxUnopened_note). */                              \
  X(C, NEW, bool, open, kxInt32 location, const char* name)                                                      \
  /* Drops the lines held; reads and writes fail until the next open. */                                         \
  X(C, NEW, void, close)                                                                                         \
  /* The reads store the default first, then the stored value; false when closed, the section or                 \
     key is missing or the value does not fit its buffer. Out values belong to the caller. */                    \
  X(C, NEW, bool, readInt, const char* section, const char* key, kxInt32* value, kxInt32 defaultValue)           \
  /* The writes set the value and save the file; false when closed, for a null argument, when the                \
     line cannot be made or when the save fails (the value then stays in memory). */                             \
  X(C, NEW, bool, writeInt, const char* section, const char* key, kxInt32 value)                                 \
  X(C, NEW, bool, readString, const char* section, const char* key, kxString* value, const char* defaultValue)   \
  X(C, NEW, bool, writeString, const char* section, const char* key, kxString* value)                            \
  X(C, NEW, bool, writeFloat, const char* section, const char* key, double value)                                \
  X(C, NEW, bool, readFloat, const char* section, const char* key, double* value, double defaultValue)           \
  X(C, NEW, bool, writeUid, const char* section, const char* key, kxUid value)                                   \
  X(C, NEW, bool, readUid, const char* section, const char* key, kxUid* value, kxUid defaultValue)               \
  /* Also false for an array of more than kxSettings_MaxData bytes. */                                           \
  X(C, NEW, bool, writeData, const char* section, const char* key, kxByteArray* value)                           \
  /* Also false, default kept, for an odd number of hex digits; value takes a copy of the default                \
     array when both are given. */                                                                               \
  X(C, NEW, bool, readData, const char* section, const char* key, kxByteArray* value, kxByteArray* defaultValue) \
  /* True when open and the section holds a value line of the key. */                                            \
  X(C, NEW, bool, valueExist, const char* section, const char* key)                                              \
  /* Saves every line; false when closed or when the save fails. */                                              \
  X(C, NEW, bool, flush)

#define kxSettings_FIELDS(X, C) X(C, OWN, kxParser, parser)
struct kxSettings : kxBaseClass {
  KX_MEMBERS(kxSettings, kxBaseClass)
  KX_FIELDS(kxSettings)
  bool opened;
};

KX_CLASS(kxSettings)
