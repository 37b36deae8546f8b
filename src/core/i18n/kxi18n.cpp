#include "kxi18n.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <mutex>

#include "kxCu.h"
#include "kxDataStream.h"
#include "kxDm.h"
#include "kxFile.h"
#include "kxStringArray.h"
#include "kxStringSet.h"
#include "kxTypedMaps.h"
#include "kxUnopened.h"

namespace {

constexpr std::size_t kxi18n_LocaleSize = 16;
constexpr std::size_t kxi18n_ModuleSize = 256;
// The longest text a translation file may hold, its terminator included.
constexpr kxInt32 kxi18n_MaxText = 4096;

char _localepath[kxCu_PathBufferSize];
bool _rootset = false;
char _curlocale[kxi18n_LocaleSize];
kxStringStringMap* _i18nstrings = nullptr;
kxStringSet* _translated = nullptr;
kxStringArray* _localesfiles = nullptr;
// Guards the three tables, the locale and the root. Never destroyed, so a translation racing with
// kxi18n_free still finds a working lock.
std::mutex i18nLock;

// A text of a translation file: its bytes up to the first zero, always terminated.
struct kxi18nText {
  char chars[kxi18n_MaxText + 1];
};

// A translation file opened for reading, with a data stream over it; both go with the reader.
class kxi18nReader {
 public:
  explicit kxi18nReader(const char* path)
      : file_(kxFile_ctor(nullptr, true)), stream_(kxDataStream_ctor(nullptr, true)) {
    errno = 0;
    if (!file_ || !stream_ || !kxFile_openOwnName(file_, path, "rb")) {
      kxUnopened_note(path, errno);
      return;
    }
    kxBaseStream_setIO(stream_, file_);
    open_ = true;
  }
  ~kxi18nReader() {
    kxOOP_release(stream_);
    kxOOP_release(file_);
  }
  kxi18nReader(const kxi18nReader&) = delete;
  kxi18nReader& operator=(const kxi18nReader&) = delete;

  bool isOpen() const { return open_; }

  // False for a short read or a length outside 0..4096.
  bool readText(kxi18nText* text) {
    kxInt32 length = 0;
    if (!kxDataStream_readInt(stream_, &length) || length < 0 || length > kxi18n_MaxText) return false;
    if (kxDataStream_readRawBytes(stream_, text->chars, length) != length) return false;
    text->chars[length] = '\0';
    return true;
  }

  // Reads module, language and code; the language and code are left in the two texts.
  bool readHeader(kxi18nText* language, kxi18nText* code) {
    return readText(language) && readText(language) && readText(code);
  }

  bool readCount(kxInt32* count) { return kxDataStream_readInt(stream_, count); }

 private:
  kxFile* file_;
  kxDataStream* stream_;
  bool open_ = false;
};

// A locale code is joined into paths as one folder name below locale/: it must fit the locale
// buffer and must not leave that folder or name the folder itself.
bool isLocaleCode(const char* code) {
  std::size_t length = strnlen(code, kxi18n_LocaleSize);
  if (length == 0 || length >= kxi18n_LocaleSize) return false;
  return !std::strpbrk(code, "/\\") && !std::strstr(code, "..") && std::strcmp(code, ".") != 0;
}

void setCurrentLocale(const char* code) {
  if (code != _curlocale) std::memmove(_curlocale, code, std::strlen(code) + 1);
}

bool tablesExist() { return _i18nstrings && _translated && _localesfiles; }

void releaseTables() {
  kxOOP_releaseField(_i18nstrings);
  kxOOP_releaseField(_translated);
  kxOOP_releaseField(_localesfiles);
}

bool createTables() {
  if (tablesExist()) return true;
  _i18nstrings = kxStringStringMap_ctor(nullptr, true);
  _translated = kxStringSet_ctor(nullptr, true);
  _localesfiles = kxStringArray_ctor(nullptr, true);
  if (tablesExist()) return true;
  releaseTables();
  return false;
}

// KX_LOCALE overrides the locale at every registration; without it the first one picks "en-us".
void applyEnvironmentLocale() {
  const char* code = std::getenv("KX_LOCALE");
  if (code && isLocaleCode(code)) {
    setCurrentLocale(code);
  } else if (!_curlocale[0]) {
    setCurrentLocale("en-us");
  }
}

// Adds the entries that follow the header; the first translation of a key wins and empty ones
// are dropped. Entries read before a failure stay.
bool loadEntries(kxi18nReader* reader) {
  kxInt32 count = 0;
  if (!reader->readCount(&count)) return false;
  kxi18nText key;
  kxi18nText value;
  for (kxInt32 i = 0; i < count; ++i) {
    if (!reader->readText(&key) || !reader->readText(&value)) return false;
    if (value.chars[0]) kxMap_push(_i18nstrings, kxStringKey(key.chars).get(), kxStringKey(value.chars).get());
  }
  return true;
}

// Loads one module's file for the current locale; the lock is held and the tables exist.
bool loadModule(const char* module) {
  char path[kxCu_PathBufferSize];
  int length = std::snprintf(path, sizeof path, "%s/locale/%s/%s.kxo", _localepath, _curlocale, module);
  if (length < 0 || static_cast<std::size_t>(length) >= sizeof path) return false;
  kxi18nReader reader(path);
  kxi18nText language;
  kxi18nText code;
  return reader.isOpen() && reader.readHeader(&language, &code) && loadEntries(&reader);
}

// Rebuilds the table from every registered module's file; the lock is held.
void reloadModules() {
  if (!tablesExist()) return;
  kxMap_empty(_i18nstrings);
  kxSet_empty(_translated);
  for (kxInt32 i = 0; i < kxContainer_getSize(_localesfiles); ++i) {
    loadModule(kxString_get(static_cast<kxString*>(kxArray_getAt(_localesfiles, i))));
  }
}

// The folder the locale scan starts from; false when it would not fit a path buffer.
bool localeFolder(char* folder) {
  std::lock_guard<std::mutex> guard(i18nLock);
  int length = std::snprintf(folder, kxCu_PathBufferSize, "%s/locale", _localepath);
  return length >= 0 && static_cast<std::size_t>(length) < kxCu_PathBufferSize;
}

}  // namespace

void kxi18n_initLocaleEnv(const char* root) {
  if (!root || strnlen(root, sizeof _localepath) >= sizeof _localepath) return;
  std::lock_guard<std::mutex> guard(i18nLock);
  if (_rootset) return;
  std::strcpy(_localepath, root);
  _rootset = true;
}

bool kxi18n_init(const char* module) {
  char name[kxi18n_ModuleSize];
  if (!module || strnlen(module, sizeof name) >= sizeof name) return false;
  std::strcpy(name, module);
  kxCu_cutFileExt(name);
  kxClassEngine<kxString>::ensureRegistered();
  kxClassEngine<kxFile>::ensureRegistered();
  kxClassEngine<kxStringStringMap>::ensureRegistered();
  std::lock_guard<std::mutex> guard(i18nLock);
  if (!createTables()) return false;
  applyEnvironmentLocale();
  kxArray_pushBackUnique(_localesfiles, kxStringKey(name).get(), &kxStringArray_compare_func);
  return loadModule(name);
}

bool kxi18n_setLocale(const char* code) {
  if (!code) return true;
  if (!isLocaleCode(code)) return false;
  std::lock_guard<std::mutex> guard(i18nLock);
  setCurrentLocale(code);
  reloadModules();
  return true;
}

const char* kxi18n_translate(const char* text) {
  if (!text) return text;
  std::lock_guard<std::mutex> guard(i18nLock);
  if (!tablesExist()) return text;
  kxStringKey key(text);
  if (kxSet_find(_translated, key.get())) return text;
  auto* translation = static_cast<kxString*>(kxMap_findValue(_i18nstrings, key.get()));
  if (!translation || kxString_isEmpty(translation)) return text;
  kxSet_push(_translated, translation);
  return kxString_get(translation);
}

void kxi18n_getLocale(char* buffer) {
  if (!buffer) return;
  std::lock_guard<std::mutex> guard(i18nLock);
  std::strcpy(buffer, _curlocale);
}

bool kxi18n_getAvailableLocales(kxStringArray* locales) {
  if (!locales) return false;
  kxArray_pushBack(locales, kxStringKey("English US:en-us").get());
  char folder[kxCu_PathBufferSize];
  if (localeFolder(folder)) kxDm_enumFiles(folder, "kxo", true, locale_scan_cb, locales);
  return kxContainer_getSize(locales) > 1;
}

bool kxi18n_reInitLocale(const char* module) {
  if (!module) return false;
  std::lock_guard<std::mutex> guard(i18nLock);
  return tablesExist() && loadModule(module);
}

int locale_scan_cb(const char* path, const char*, void* locales) {
  if (!path || !locales) return 1;
  kxi18nReader reader(path);
  kxi18nText language;
  kxi18nText code;
  // A file whose header cannot be read whole names no locale: listing it would offer garbage.
  if (reader.isOpen() && reader.readHeader(&language, &code) && isLocaleCode(code.chars)) {
    std::string entry = std::string(language.chars) + ":" + code.chars;
    kxArray_pushBackUnique(static_cast<kxStringArray*>(locales), kxStringKey(entry.c_str()).get(),
                           &kxStringArray_compare_func);
  }
  return 1;
}

void kxi18n_free() {
  std::lock_guard<std::mutex> guard(i18nLock);
  releaseTables();
}
