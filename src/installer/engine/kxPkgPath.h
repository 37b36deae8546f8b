// Path rules of the installer: every name and folder a package gives is outside input, so it
// may only ever name places inside the folder it is meant for. Also the directory tokens
// ("UserAppDir", "AppDir", "UserDir"), which count only at the start of a text, followed by its
// end or "/", and are replaced once.
#pragma once

#include <string>
#include <string_view>

#include "kxTypes.h"

struct kxString;

// Mode of the folders an installation makes (the umask applies).
inline constexpr unsigned kxPkgPath_InstallDirMode = 0755;

// True for a plain file name: not empty, not "." or "..", without "/", "\" or control bytes.
bool kxPkgPath_isSafeName(const char* name);
// True for a relative folder text (empty allowed) whose components are all safe names; runs of
// "/" and a trailing "/" are allowed, "." and ".." components are not.
bool kxPkgPath_isSafeRelative(const char* path);
// True for an absolute path whose components are all safe names.
bool kxPkgPath_isSafeAbsolute(const char* path);
// True when text begins with a directory token (followed by its end or "/").
bool kxPkgPath_hasToken(const char* text);
// Sets out to text with a leading directory token replaced by its folder (the per-user
// applications folder, "/Applications", or the home folder with its trailing "/"); any other
// text is copied unchanged. False, out unchanged, when the folder cannot be told or what follows
// the token is not a safe relative path.
bool kxPkgPath_replaceToken(const char* text, kxString* out);
// folder and name joined by exactly one "/": the separators at the end of folder and at the start
// of name are folded into one; an empty part gives the other unchanged.
std::string kxPkgPath_join(std::string_view folder, std::string_view name);
// Creates the folder and its missing parents with mode; true when it exists as a folder
// afterwards. False, errno telling why, for a path of 4096 bytes or more or a failing step.
bool kxPkgPath_makeDirs(const char* path, unsigned mode);
// Creates base (with its parents) and then each component of the safe relative path below it
// with mode. A component below base that exists as a symbolic link or as anything but a folder
// is refused (false, errno ENOTDIR); so is an unsafe relative path (EINVAL).
bool kxPkgPath_makeDirsInside(const char* base, const char* relative, unsigned mode);
