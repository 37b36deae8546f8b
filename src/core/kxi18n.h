// Translations: every user-visible text is written in English and used as a key; the current
// locale's translation files (MODULE.kxo in locale/CODE below the translation root) give its
// translation. The tables are shared by all threads and guarded by one mutex.
#pragma once

#include "kxTypes.h"

struct kxStringArray;

// Stores the translation root on the first call only; a root of 1280 bytes or more is refused.
void kxi18n_initLocaleEnv(const char* root);
// Registers a module and loads its file for the current locale; false when the name is refused
// or the file is missing or broken (the module stays registered).
bool kxi18n_init(const char* module);
// Switches the locale and reloads every registered module; false for a code of 16 bytes or more.
bool kxi18n_setLocale(const char* code);
// The translation of text, or text itself. The translation belongs to the tables and stays valid
// until the next kxi18n_setLocale or kxi18n_free.
const char* kxi18n_translate(const char* text);
// Copies the current locale code into a buffer of at least 16 bytes.
void kxi18n_getLocale(char* buffer);
// Appends "English US:en-us" and "<language>:<code>" per locale found; true when more than one.
bool kxi18n_getAvailableLocales(kxStringArray* locales);
// Loads one module's file into the table; false when missing or broken.
bool kxi18n_reInitLocale(const char* module);
// The locale scan's callback: appends one file's "<language>:<code>" entry; always 1.
int locale_scan_cb(const char* path, const char* name, void* locales);
// Releases the tables; kxi18n_translate then returns every text unchanged.
void kxi18n_free();
