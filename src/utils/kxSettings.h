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
struct kxSettings;
struct kxString;

// Paths are at most this many bytes, the terminator not counted.
inline constexpr int kxSettings_MaxPath = 1023;
// The largest byte array writeData stores.
inline constexpr kxInt32 kxSettings_MaxData = 1024;

struct kxSettings_VT : kxClassDef<kxBaseClass>::VT {
  bool (*createNew)(kxSettings* self, kxInt32 location, const char* name);
  bool (*open)(kxSettings* self, kxInt32 location, const char* name);
  void (*close)(kxSettings* self);
  bool (*readInt)(kxSettings* self, const char* section, const char* key, kxInt32* value, kxInt32 defaultValue);
  bool (*writeInt)(kxSettings* self, const char* section, const char* key, kxInt32 value);
  bool (*readString)(kxSettings* self, const char* section, const char* key, kxString* value, const char* defaultValue);
  bool (*writeString)(kxSettings* self, const char* section, const char* key, kxString* value);
  bool (*writeFloat)(kxSettings* self, const char* section, const char* key, double value);
  bool (*readFloat)(kxSettings* self, const char* section, const char* key, double* value, double defaultValue);
  bool (*writeUid)(kxSettings* self, const char* section, const char* key, kxUid value);
  bool (*readUid)(kxSettings* self, const char* section, const char* key, kxUid* value, kxUid defaultValue);
  bool (*writeData)(kxSettings* self, const char* section, const char* key, kxByteArray* value);
  bool (*readData)(kxSettings* self, const char* section, const char* key, kxByteArray* value,
                   kxByteArray* defaultValue);
  bool (*valueExist)(kxSettings* self, const char* section, const char* key);
  bool (*flush)(kxSettings* self);
};

struct kxSettings : kxBaseClass {
  bool opened;
  kxParser* parser;

  static bool create(kxSettings* self);
  static void destroy(kxSettings* self);
  static bool createNew(kxSettings* self, kxInt32 location, const char* name);
  static bool open(kxSettings* self, kxInt32 location, const char* name);
  static void close(kxSettings* self);
  static bool readInt(kxSettings* self, const char* section, const char* key, kxInt32* value, kxInt32 defaultValue);
  static bool writeInt(kxSettings* self, const char* section, const char* key, kxInt32 value);
  static bool readString(kxSettings* self, const char* section, const char* key, kxString* value,
                         const char* defaultValue);
  static bool writeString(kxSettings* self, const char* section, const char* key, kxString* value);
  static bool writeFloat(kxSettings* self, const char* section, const char* key, double value);
  static bool readFloat(kxSettings* self, const char* section, const char* key, double* value, double defaultValue);
  static bool writeUid(kxSettings* self, const char* section, const char* key, kxUid value);
  static bool readUid(kxSettings* self, const char* section, const char* key, kxUid* value, kxUid defaultValue);
  static bool writeData(kxSettings* self, const char* section, const char* key, kxByteArray* value);
  static bool readData(kxSettings* self, const char* section, const char* key, kxByteArray* value,
                       kxByteArray* defaultValue);
  static bool valueExist(kxSettings* self, const char* section, const char* key);
  static bool flush(kxSettings* self);
};

KX_CLASS(kxSettings, kxBaseClass, kxSettings_VT, kxClassFunctions)

// Closes, then creates the file empty (truncating it); false when the path is too long or the
// file cannot be created.
KX_VIRTUAL(kxSettings, createNew)
// Closes, then opens the file, creating it empty only when it does not exist; false (an existing
// file untouched) when it cannot be read and written.
KX_VIRTUAL(kxSettings, open)
// Drops the lines held; reads and writes fail until the next open.
KX_VIRTUAL(kxSettings, close)
// The reads store the default first, then the stored value; false when closed, the section or
// key is missing or the value does not fit its buffer. Out values belong to the caller.
KX_VIRTUAL(kxSettings, readInt)
// The writes set the value and save the file; false when closed, for a null argument, when the
// line cannot be made or when the save fails (the value then stays in memory).
KX_VIRTUAL(kxSettings, writeInt)
KX_VIRTUAL(kxSettings, readString)
KX_VIRTUAL(kxSettings, writeString)
KX_VIRTUAL(kxSettings, writeFloat)
KX_VIRTUAL(kxSettings, readFloat)
KX_VIRTUAL(kxSettings, writeUid)
KX_VIRTUAL(kxSettings, readUid)
// Also false for an array of more than kxSettings_MaxData bytes.
KX_VIRTUAL(kxSettings, writeData)
// Also false, default kept, for an odd number of hex digits; value takes a copy of the default
// array when both are given.
KX_VIRTUAL(kxSettings, readData)
// True when open and the section holds a value line of the key.
KX_VIRTUAL(kxSettings, valueExist)
// Saves every line; false when closed or when the save fails.
KX_VIRTUAL(kxSettings, flush)
