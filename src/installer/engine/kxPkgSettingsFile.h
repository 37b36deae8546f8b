// The installed application's settings file: the section file that an application built on the
// framework opens as its own (folder ".<base><major>" in the home folder, file "<base>.ini"),
// written by the installer after the last file. Sections "app/info" (path, vermajor, verminor,
// verpatch) and "app/gui" (locale, theme, decorator), then the package's own values, each a
// kxPkgIniValue text "section|key|type|value|overwrite".
//
// Everything written comes from the package, so folder and file names may not hold path pieces
// and no value, section or key may hold a line break or other control byte.
#pragma once

#include <string>

struct kxPkgFormat;
struct kxSettings;
struct kxString;

// Writes the settings file for an installation into installDir. locale is the current locale
// code; theme and decorator are written unless null or empty. False at the first failure, with
// *error set to the translated message; values written before it stay in the file.
bool kxPkgSettingsFile_write(kxPkgFormat* package, const char* installDir, const char* locale, const char* theme,
                             const char* decorator, std::string* error);

// Applies one kxPkgIniValue text to open settings; false with *error set as above.
bool kxPkgIniValue_apply(kxSettings* settings, const char* text, std::string* error);

// The settings file of the installation of app with major version major: the home folder,
// ".<app><major>/<app>.ini". False, out unchanged, when app or major is empty or holds "/", "\",
// ".." or a control byte, or the home folder cannot be told.
bool kxPkgSettingsFile_path(const char* app, const char* major, kxString* out);
// The settings file kxPkgSettingsFile_write writes for the package into out; false as above.
bool kxPkgSettingsFile_pathOf(kxPkgFormat* package, kxString* out);
