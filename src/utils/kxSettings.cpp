/*
 * Stores typed settings in a section file through the owned kxParser. open and createNew first
 * close any file, then build a path from a location type and a name and set opened; every read,
 * write and flush checks opened first. Writes turn the value into text, open or create the
 * section, set the key and save the file at once. Reads fetch the value text, reject it when it is
 * longer than that kind's limit, and convert it; the numeric reads store the default first, so any
 * failed read leaves the default in place.
 */
#include "kxSettings.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kxCu.h"
#include "kxString.h"
#include "kxTypedArrays.h"
#include "kxUnopened.h"
#include "kxos.h"

KX_DEFINE_CLASS(kxSettings)

namespace {

// The longest value text each kind reads (its read buffer less the terminator).
constexpr size_t kMaxNumberText = 127;
// readText compares the value's length against these limits, so a stored value longer than its
// kind's limit makes the read return false and keeps the default.
constexpr size_t kMaxUidText = 255;
constexpr size_t kMaxStringText = 4103;
constexpr size_t kMaxDataText = 2055;

// The location's path for the name, separators cleaned, in path (kxSettings_MaxPath + 1 bytes);
// false when a folder cannot be told or the path would not fit.
bool buildPath(kxInt32 location, const char* name, char* path) {
  char folder[kxOS_PathBufferSize];
  int length = -1;
  // For location 0 without an application folder, the last branch excludes 0, so length stays -1
  // and buildPath returns false; locations 3 and 4 without a user folder fail the same way.
  if (location == 0 && kxOS_getAppDirectory(folder)) {
    length = std::snprintf(path, kxSettings_MaxPath + 1, "%s/%s", folder, name);
  } else if (location == 2) {
    length = std::snprintf(path, kxSettings_MaxPath + 1, "%s", name);
  } else if ((location == 3 || location == 4) && kxOS_getUserDirectory(folder)) {
    length = std::snprintf(path, kxSettings_MaxPath + 1, "%s/%s", folder, name);
  } else if (location != 0 && location != 3 && location != 4) {
    length = std::snprintf(path, kxSettings_MaxPath + 1, "./%s", name);
  }
  // snprintf returns the length it would have written, so a result above kxSettings_MaxPath means
  // the path was cut; a 1030-character path returns false instead of a truncated one.
  if (length < 0 || length > kxSettings_MaxPath) return false;
  kxCu_fixPath(path);
  return true;
}

// Only a confirmed ENOENT counts as missing; access failing for any other reason gives false, so
// open never creates a file over one that exists but is unreadable.
bool fileMissing(const char* path) { return access(path, F_OK) != 0 && errno == ENOENT; }

// Opens the section, creating it when missing, sets the value and saves.
bool writeSetting(kxSettings* self, const char* section, const char* key, const char* text) {
  if (!self->opened || !section || !key) return false;
  // createSection runs only when openSection fails, so an existing section is reused and not
  // duplicated.
  if (!kxParser_openSection(self->parser, section) && !kxParser_createSection(self->parser, section)) return false;
  // The && chain saves only after setValue succeeds, so every successful write has already reached
  // the file.
  return kxParser_setValue(self->parser, key, text) && kxSettings_flush(self);
}

// The value text of the key in the section, into text; false when missing or longer than limit.
bool readText(kxSettings* self, const char* section, const char* key, char* text, size_t limit) {
  // getValue fills text, which callers size as kxParser_ValueSize; the strlen check then applies
  // the kind's limit, so a 200-character number text exceeds 127 and the read fails.
  return self->opened && section && key && kxParser_openSection(self->parser, section) &&
         kxParser_getValue(self->parser, key, text) && std::strlen(text) <= limit;
}

// The same 32 bits as a signed value: "%d" stores a uid above 2^31-1 negative.
kxInt32 wrap32(long long value) { return static_cast<kxInt32>(static_cast<kxUInt32>(value)); }

// Stores the default, then the converted value text when it is there and fits limit bytes.
template <class T, class Convert>
bool readConverted(kxSettings* self, const char* section, const char* key, T* value, T defaultValue, size_t limit,
                   Convert convert) {
  char text[kxParser_ValueSize];
  // A null out pointer returns false before anything is stored.
  if (!value) return false;
  *value = defaultValue;
  // The default is already stored here, so a closed store, a missing section or key, or an
  // overlong value all return false with the default in value.
  if (!readText(self, section, key, text, limit)) return false;
  *value = convert(text);
  return true;
}

// strtoll reads up to 64 bits and wrap32 keeps the low 32, so the text 4294967295 becomes -1; text
// with no leading digits gives 0.
kxInt32 toInt(const char* text) { return wrap32(std::strtoll(text, nullptr, 10)); }

// Returns -1 for any non-hex character, including the terminator, which is what ends the digit run
// in decodeHex.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes the leading run of hex digits, pair by pair; false for an odd run.
bool decodeHex(const char* text, kxByteArray* bytes) {
  size_t digits = 0;
  while (hexDigit(text[digits]) >= 0) ++digits;
  // An odd count returns false before the array is resized, so the default already copied into
  // bytes stays; "ABC" has 3 digits and fails.
  if (digits % 2 || !kxArray_resize(bytes, static_cast<kxInt32>(digits / 2))) return false;
  auto* data = static_cast<kxByte*>(kxArray_getData(bytes));
  for (size_t i = 0; i < digits / 2; ++i) {
    // The first digit of each pair is the high half: "1F" gives 1*16 + 15 = 31.
    data[i] = static_cast<kxByte>(hexDigit(text[2 * i]) * 16 + hexDigit(text[2 * i + 1]));
  }
  return true;
}

}  // namespace

bool kxSettings::create(kxSettings* self) {
  if (!kxFields_create(self)) return false;
  // opened starts false, so every read and write fails until open or createNew succeeds.
  self->opened = false;
  return true;
}

bool kxSettings::createNew(kxSettings* self, kxInt32 location, const char* name) {
  char path[kxSettings_MaxPath + 1];
  // Closing comes first, so a failed createNew leaves the object closed even when a file was open
  // before.
  kxSettings_close(self);
  self->opened = name && buildPath(location, name, path) && kxParser_newfile(self->parser, path);
  return self->opened;
}

bool kxSettings::open(kxSettings* self, kxInt32 location, const char* name) {
  char path[kxSettings_MaxPath + 1];
  kxSettings_close(self);
  if (!name || !buildPath(location, name, path)) return false;
  // errno is cleared before the open and saved right after it, because the access call in
  // fileMissing can change errno; the saved value is the one kxUnopened_note receives.
  errno = 0;
  self->opened = kxParser_openOwnFile(self->parser, path);
  // A file that is there but could not be read for lack of descriptors leaves the program
  // without the user's settings.
  const int error = errno;
  // A new empty file is made only when the path does not exist; any other failure leaves opened
  // false.
  if (!self->opened) self->opened = fileMissing(path) && kxParser_newfile(self->parser, path);
  if (!self->opened) kxUnopened_note(path, error);
  return self->opened;
}

void kxSettings::close(kxSettings* self) {
  kxParser_closeFile(self->parser);
  // Clearing opened makes every later read, write and flush return false.
  self->opened = false;
}

bool kxSettings::readInt(kxSettings* self, const char* section, const char* key, kxInt32* value, kxInt32 defaultValue) {
  return readConverted(self, section, key, value, defaultValue, kMaxNumberText, toInt);
}

bool kxSettings::writeInt(kxSettings* self, const char* section, const char* key, kxInt32 value) {
  // 16 bytes fit the longest int text, "-2147483648", at 11 characters plus the terminator.
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  return writeSetting(self, section, key, text);
}

bool kxSettings::readString(kxSettings* self, const char* section, const char* key, kxString* value,
                            const char* defaultValue) {
  char text[kxParser_ValueSize];
  if (!value) return false;
  if (defaultValue) kxString_set(value, defaultValue);
  // kxString_set runs only after readText succeeds, so a failed read keeps the default; with a
  // null default the string keeps whatever it held.
  return readText(self, section, key, text, kMaxStringText) && kxString_set(value, text);
}

bool kxSettings::writeString(kxSettings* self, const char* section, const char* key, kxString* value) {
  return value && writeSetting(self, section, key, kxString_get(value));
}

bool kxSettings::writeFloat(kxSettings* self, const char* section, const char* key, double value) {
  char text[kxParser_ValueSize];
  // %f of a very large double prints hundreds of digits; the length checks refuse any text
  // snprintf had to cut rather than save a shortened number.
  const int length = std::snprintf(text, sizeof text, "%f", value);
  return length > 0 && static_cast<size_t>(length) < sizeof text && writeSetting(self, section, key, text);
}

bool kxSettings::readFloat(kxSettings* self, const char* section, const char* key, double* value, double defaultValue) {
  return readConverted(self, section, key, value, defaultValue, kMaxNumberText,
                       [](const char* text) { return std::strtod(text, nullptr); });
}

bool kxSettings::writeUid(kxSettings* self, const char* section, const char* key, kxUid value) {
  // wrap32 keeps the low 32 bits as a signed int, so a uid of 4294967295 is written as -1; readUid
  // turns the same bits back into a kxUid through toInt.
  return kxSettings_writeInt(self, section, key, wrap32(value));
}

bool kxSettings::readUid(kxSettings* self, const char* section, const char* key, kxUid* value, kxUid defaultValue) {
  return readConverted(self, section, key, value, defaultValue, kMaxUidText,
                       [](const char* text) { return static_cast<kxUid>(toInt(text)); });
}

bool kxSettings::writeData(kxSettings* self, const char* section, const char* key, kxByteArray* value) {
  // A null array gets size -1 and so returns false at the range check.
  const kxInt32 size = value ? kxContainer_getSize(value) : -1;
  if (size < 0 || size > kxSettings_MaxData) return false;
  // Each byte takes two characters plus one terminator; the zeroed buffer makes an empty array
  // write an empty value.
  char text[2 * kxSettings_MaxData + 1] = {};
  const auto* data = static_cast<const kxByte*>(kxArray_getData(value));
  // Each snprintf writes two hex digits and a terminator that the next byte overwrites, so bytes
  // {0x0A, 0xFF} give "0AFF".
  for (kxInt32 i = 0; i < size; ++i) std::snprintf(text + 2 * i, 3, "%.2X", data[i]);
  return writeSetting(self, section, key, text);
}

bool kxSettings::readData(kxSettings* self, const char* section, const char* key, kxByteArray* value,
                          kxByteArray* defaultValue) {
  char text[kxParser_ValueSize];
  if (!value) return false;
  // The default is copied only when given; decodeHex fails before resizing on an odd digit count,
  // so the copy survives that failure.
  if (defaultValue) kxBaseClass_assign(value, defaultValue);
  return readText(self, section, key, text, kMaxDataText) && decodeHex(text, value);
}

bool kxSettings::valueExist(kxSettings* self, const char* section, const char* key) {
  // These are readText's checks without its length limit, so a value too long to read still counts
  // as existing.
  return self->opened && section && key && kxParser_openSection(self->parser, section) &&
         kxParser_getValue(self->parser, key, nullptr);
}

bool kxSettings::flush(kxSettings* self) { return self->opened && kxParser_writeChanges(self->parser); }
