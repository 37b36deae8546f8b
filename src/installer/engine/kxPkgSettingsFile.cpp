/*
 * Writes the installed application's settings file: its path comes from the main file's base name
 * and major version under the home folder, its folder is made, and it is opened through
 * kxSettings. The fixed app/info and app/gui entries are written first, then each of the package's
 * ini value texts in order; a desktop icon place is logged after that when the package asks. The
 * first failure stores a message and stops, and what was written stays. kxPkgOwned ties each
 * temporary kxString to a scope, so every early return releases it.
 */
#include "kxPkgSettingsFile.h"

#include <cstdlib>
#include <cstring>

#include "kxCu.h"
#include "kxDm.h"
#include "kxLc.h"
#include "kxPkgFormat.h"
#include "kxPkgPath.h"
#include "kxPkgText.h"
#include "kxSettings.h"
#include "kxString.h"
#include "kxStringArray.h"
#include "kxTypedArrays.h"
#include "kxi18n.h"
#include "kxos.h"

namespace {

// The fields of an ini value text: section, key, type, value, overwrite.
constexpr int kIniFieldCount = 5;

bool hasControlByte(const char* text) {
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    // Only 0x00-0x1f and 0x7f count, since bytes are read unsigned; UTF-8 text passes.
    if (*p < 0x20 || *p == 0x7f) return true;
  }
  return false;
}

// A name that becomes part of a folder or file name.
bool isPlainName(const char* text) { return text[0] && kxPkgPath_isSafeName(text) && !std::strstr(text, ".."); }

bool fail(std::string* error, const std::string& message) {
  *error = message;
  return false;
}

// The text after the last "/", "\" or ":" of mainFileName, cut at its last ".".
std::string baseNameOf(kxString* mainFileName) {
  std::string name = kxCu_extractFileName(kxString_get(mainFileName), nullptr);
  // Returning name.c_str() builds a new string up to the first NUL byte, so a terminator written
  // into name's buffer shortens the result even though name's own length is unchanged;
  // "bin/Foo.app" gives "Foo".
  kxCu_cutFileExt(name.data());
  return name.c_str();
}

// Owned strings for the worker, released on every path.
struct kxPkgOwned {
  // May be null when construction fails; every user tests text before use.
  kxString* text = kxString_ctor(nullptr, true);
  kxPkgOwned() = default;
  kxPkgOwned(const kxPkgOwned&) = delete;
  kxPkgOwned& operator=(const kxPkgOwned&) = delete;
  ~kxPkgOwned() { kxOOP_release(text); }
};

bool writeText(kxSettings* settings, const char* section, const char* key, const char* value) {
  kxPkgOwned text;
  // A value with a control byte is refused before anything is written, so no line break enters the
  // file.
  return text.text && !hasControlByte(value) && kxString_set(text.text, value) &&
         kxSettings_writeString(settings, section, key, text.text);
}

bool writeFixed(kxSettings* settings, kxPkgFormat* package, const char* installDir, const char* locale,
                const char* theme, const char* decorator, std::string* error) {
  struct Entry {
    const char* section;
    const char* key;
    const char* value;
    const char* message;
  };
  const Entry entries[] = {
      {"app/info", "path", installDir, "Error writing path setting"},
      {"app/info", "vermajor", kxString_get(package->versionMajor), "Error writing vermajor setting"},
      {"app/info", "verminor", kxString_get(package->versionMinor), "Error writing verminor setting"},
      {"app/info", "verpatch", kxString_get(package->versionPatch), "Error writing verpatch setting"},
      {"app/gui", "locale", locale, "Error writing locale setting"},
      {"app/gui", "theme", theme, "Error writing theme setting"},
      {"app/gui", "decorator", decorator, "Error writing decorator setting"},
  };
  for (const Entry& entry : entries) {
    // A null or empty value, such as a theme that was not set, is skipped rather than written
    // empty.
    if (!entry.value || !entry.value[0]) continue;
    if (!writeText(settings, entry.section, entry.key, entry.value)) return fail(error, kxi18n_translate(entry.message));
  }
  return true;
}

bool writeTyped(kxSettings* settings, const char* section, const char* key, const char* type, const char* value) {
  // atoi and atof give 0 for text that is no number; an unknown type gives false.
  if (std::strcmp(type, "kxInt") == 0) return kxSettings_writeInt(settings, section, key, std::atoi(value));
  if (std::strcmp(type, "kxFloat") == 0) return kxSettings_writeFloat(settings, section, key, std::atof(value));
  if (std::strcmp(type, "kxString") == 0) return writeText(settings, section, key, value);
  // RawData stores the value's own bytes, at most kxSettings_MaxData of them.
  if (std::strcmp(type, "RawData") != 0 || std::strlen(value) > static_cast<std::size_t>(kxSettings_MaxData)) {
    return false;
  }
  kxByteArray* bytes = kxByteArray_ctor(nullptr, true);
  bool written = bytes != nullptr;
  for (const char* p = value; written && *p; ++p) {
    const kxByte byte = static_cast<kxByte>(*p);
    kxArray_pushBack(bytes, &byte);
    // Comparing the size after each push detects a push that did not grow the array and stops the
    // loop.
    written = kxContainer_getSize(bytes) == p - value + 1;
  }
  written = written && kxSettings_writeData(settings, section, key, bytes);
  kxOOP_release(bytes);
  return written;
}

// The installer makes no desktop icon; it tells where one would go.
void logDesktopIcon(kxPkgFormat* package) {
  // target is destination/subfolder/mainFileName; the icon name is joined to its folder part and
  // only logged.
  const std::string target = kxPkgPath_join(kxPkgPath_join(kxString_get(package->destination),
                                                           kxString_get(package->subfolder)),
                                            kxString_get(package->mainFileName));
  const char* folder = kxDm_extractPath(target.c_str(), nullptr);
  const std::string icon = kxPkgPath_join(folder ? folder : "", kxString_get(package->desktopIconName));
  kxLc_log("kxPkgInstaller_createDesktopIcon: desktop icon file: %s\n", icon.c_str());
}

bool fieldsUsable(const char* section, const char* key, const char* type, const char* overwrite) {
  // Control bytes are refused in every field but the value, as are "]" in the section and "=" in
  // the key; the value is checked later, and only by the kxString and RawData writers.
  return !hasControlByte(section) && !hasControlByte(key) && !hasControlByte(type) && !hasControlByte(overwrite) &&
         !std::strchr(section, ']') && !std::strchr(key, '=');
}

}  // namespace

bool kxPkgSettingsFile_path(const char* app, const char* major, kxString* out) {
  char home[kxOS_PathBufferSize] = {};
  if (!app || !major || !out || !isPlainName(app) || !isPlainName(major) || !kxOS_getUserDirectory(home) ||
      !home[0]) {
    return false;
  }
  // With home "/home/u/", app "Foo" and major "2" the path is "/home/u/.Foo2/Foo.ini"; join folds
  // home's trailing "/".
  std::string path = kxPkgPath_join(kxPkgPath_join(home, std::string(".") + app + major), std::string(app) + ".ini");
  return kxString_set(out, path.c_str()) != nullptr;
}

bool kxPkgSettingsFile_pathOf(kxPkgFormat* package, kxString* out) {
  // A null package gives false before anything is read.
  return package && kxPkgSettingsFile_path(baseNameOf(package->mainFileName).c_str(),
                                           kxString_get(package->versionMajor), out);
}

bool kxPkgIniValue_apply(kxSettings* settings, const char* text, std::string* error) {
  kxStringArray* fields = kxStringArray_ctor(nullptr, true);
  kxPkgOwned value;
  kxPkgOwned source;
  if (!fields || !value.text || !source.text || !kxString_set(source.text, text)) {
    kxOOP_release(fields);
    return fail(error, kxi18n_translate("Setup is corrupted"));
  }
  kxString_charSplit(source.text, '|', fields);
  // For "app/gui|size|kxInt|12|kxFalse" found is 5, and the value "12" is written as an int.
  const kxInt32 found = kxContainer_getSize(fields);
  auto field = [&](int i) { return kxString_get(static_cast<kxString*>(kxArray_getAt(fields, i))); };
  bool applied = false;
  if (found != kIniFieldCount) {
    fail(error, kxPkgText_format("Wrong ini value data size (Expect %d found %d). Setup is corrupted", kIniFieldCount,
                                 found));
  } else if (!fieldsUsable(field(0), field(1), field(2), field(4)) || !kxPkgPath_replaceToken(field(3), value.text)) {
    fail(error, kxPkgText_format("Error writing ini value: %s", field(1)));
  } else if (std::strcmp(field(4), "kxTrue") != 0 && kxSettings_valueExist(settings, field(0), field(1))) {
    applied = true;
  } else if (!(applied = writeTyped(settings, field(0), field(1), field(2), kxString_get(value.text)))) {
    fail(error, kxPkgText_format("Error writing ini value: %s", field(1)));
  }
  kxOOP_release(fields);
  return applied;
}

bool kxPkgSettingsFile_write(kxPkgFormat* package, const char* installDir, const char* locale, const char* theme,
                             const char* decorator, std::string* error) {
  kxPkgOwned file;
  if (!file.text || !kxPkgSettingsFile_pathOf(package, file.text)) {
    const std::string name = baseNameOf(package->mainFileName) + kxString_get(package->versionMajor);
    return fail(error, kxPkgText_format("Error creating settings dir: %s", name.c_str()));
  }
  const std::string path = kxString_get(file.text);
  // The path always holds a "/", since it is joined onto a non-empty home folder.
  const std::string folder = path.substr(0, path.rfind('/'));
  if (!kxDm_makeDir(folder.c_str())) {
    return fail(error, kxPkgText_format("Error creating settings dir: %s", folder.c_str()));
  }
  kxSettings* settings = kxSettings_ctor(nullptr, true);
  bool written = settings && kxSettings_open(settings, 2, kxString_get(file.text));
  if (!written) {
    fail(error, kxPkgText_format("Error opening settings file: %s", kxString_get(file.text)));
  } else {
    written = writeFixed(settings, package, installDir, locale, theme, decorator, error);
  }
  // Runs only while everything so far succeeded; the first failing text ends the loop with its
  // message in *error.
  for (kxInt32 i = 0; written && i < kxContainer_getSize(package->iniValues); ++i) {
    written = kxPkgIniValue_apply(settings, kxString_get(static_cast<kxString*>(kxArray_getAt(package->iniValues, i))),
                                  error);
  }
  kxOOP_release(settings);
  // The settings object is released before the icon is logged, and the icon is logged only after a
  // full write.
  if (written && package->createDesktopIcon) logDesktopIcon(package);
  return written;
}
