// Translations: every user-visible text is written in English and used as a key; the current
// locale's translation files (MODULE.kxo in locale/CODE below the translation root) give its
// translation. The tables are shared by all threads and guarded by one mutex.
#pragma once

#include "kxTypes.h"

struct kxStringArray;

// Stores the translation root on the first call only; a null root or one of 1280 bytes or more is
// refused and leaves the root unset for a later call.
void kxi18n_initLocaleEnv(const char* root);
// Registers a module and loads its file for the current locale; false when the name is refused
// (null, or 256 bytes or more) or the file is missing or broken (the module stays registered, and
// the entries read before the break stay). "KX_LOCALE", when it holds a valid code, sets the locale
// at every call. A file that is there but cannot be opened for lack of descriptors is noted with
// kxUnopened_note.
bool kxi18n_init(const char* module);
// Switches the locale and reloads every registered module; true also when files are missing, and
// for null (nothing changes). False, nothing changed, for a code that is not one folder name: empty,
// 16 bytes or more, ".", or holding '/', '\\' or "..".
bool kxi18n_setLocale(const char* code);
// The translation of text, or text itself (also for null and while no tables exist). The
// translation belongs to the tables and stays valid until the next kxi18n_setLocale or
// kxi18n_free. Any thread may call it.
const char* kxi18n_translate(const char* text);
// Copies the current locale code into a buffer of at least 16 bytes; nothing for null.
void kxi18n_getLocale(char* buffer);
// Appends "English US:en-us" and "<language>:<code>" per locale found below the root's folder
// locale, each once; files whose header cannot be read whole are skipped. True when the array
// then holds more than one entry; false for null. The array stays the caller's.
bool kxi18n_getAvailableLocales(kxStringArray* locales);
// Loads one module's file into the table; false when missing or broken, for null or while no
// tables exist.
bool kxi18n_reInitLocale(const char* module);
// The locale scan's callback: appends one file's "<language>:<code>" entry unless present (nothing
// for a file whose header cannot be read whole or whose code is refused); always 1.
int locale_scan_cb(const char* path, const char* name, void* locales);
// Releases the tables; kxi18n_translate then returns every text unchanged.
void kxi18n_free();
