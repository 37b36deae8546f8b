// Directory functions: folder scans, creation and deletion of folder trees, the current
// directory, and cutting and joining path texts.
//
// Buffers: kxDm_getCurrentDir, kxDm_extractPath, kxDm_makePath and kxDm_getDirName return, when
// no destination is given, a 512-byte buffer of the calling thread that the thread's next call of
// the same function overwrites; callers never free it. A destination given to them holds at least
// 512 bytes. Results that would not fit are refused (null), never cut: a cut path names another
// file.
//
// Symbolic links met inside a folder are never followed: scans do not descend into them and
// deletion removes the link, never what it leads to. A link given as the folder itself is
// followed by scans (the caller named it) and removed as a link by kxDm_deleteDir.
#pragma once

#include <cstddef>

#include "kxCu.h"

// Size of the scan work buffer and of the four result buffers (at most 511 characters).
inline constexpr std::size_t kxDm_PathBufferSize = 512;
// Size of the buffer kxDm_getAbsolutePath writes into.
inline constexpr std::size_t kxDm_AbsolutePathSize = 1024;

// Called by kxDm_enumFiles with an entry's full path, its bare name and the caller's data; the
// result is ignored.
using kxDm_EnumCallback = int (*)(const char* path, const char* name, void* data);

// Calls back for each entry of folder whose extension equals pattern ("*" or "*.*": every entry),
// descending first into subfolders when recursive (a link to a folder is reported, never
// entered). Entries whose full path needs 512 bytes or more are skipped with everything below
// them. No folder is held open while a callback runs, so a callback has every descriptor the
// process has to spare. Always true, also for a folder that cannot be opened or null arguments
// (no call then); a folder that exists but could not be opened for lack of descriptors is noted
// with kxUnopened_note.
bool kxDm_enumFiles(const char* folder, const char* pattern, bool recursive, kxDm_EnumCallback callback, void* data);

// Makes path the process's current directory; false for null or when the change fails.
bool kxDm_changeDir(const char* path);

// The same as kxDm_changeDir.
bool kxDm_setCurrentDir(const char* path);

// The current directory, separators fixed, or "/" when it cannot be told (511 characters or more,
// or an error). Returns destination when given, else the calling thread's buffer.
char* kxDm_getCurrentDir(char* destination);

// Creates the folder and every missing parent with mode 0700. False, with errno telling why, for
// null (EINVAL), a path of 1280 characters or more (ENAMETOOLONG, nothing created), a failing
// creation, or a non-folder already at a step of the path (EEXIST). Folders created
// before a failing step stay.
bool kxDm_makeDir(const char* path);

// Deletes the folder tree; files that cannot be opened for reading stay, and so do their folders.
// Does nothing for null or a path that does not open as a folder. No path length limit applies:
// entries are reached relative to their open folder.
void kxDm_deleteDir(const char* path);

// Deletes everything inside the open folder as kxDm_deleteDir does; the descriptor stays open and
// the caller's. Does nothing for a descriptor that is no open folder. Leaves errno 0, or why the
// first folder inside that stays could not be entered (EMFILE when descriptors ran out).
void kxDm_emptyFolder(int folderFd);

// True when path opens as a folder (following links); false for null.
bool kxDm_dirExists(const char* path);

// The text before path's last '/' (not its first character), or the whole path, then separators
// fixed. Null for a null path or a result of 512 bytes or more. Returns destination when given,
// else the calling thread's buffer.
char* kxDm_extractPath(const char* path, char* destination);

// kxDm_extractPath into a destination of size bytes: null for a null argument or a result that
// needs more than size bytes, otherwise destination.
char* kxDm_extractPathTo(const char* path, char* destination, std::size_t size);

// "folder/name" (name alone for an empty or null folder), separators fixed. Null for a null name
// or a result of 512 bytes or more. Returns destination when given, else the calling thread's
// buffer.
char* kxDm_makePath(const char* folder, const char* name, char* destination);

// The text after path's last '/', '\\' or ':' (not its first character), or the whole path, then
// separators fixed. Null for a null path or a result of 512 bytes or more. Returns destination
// when given, else the calling thread's buffer.
char* kxDm_getDirName(const char* path, char* destination);

// The path leading from folder base to path, lexically: "." and ".." are resolved, separator runs
// and trailing separators ignored; the same place gives ".". Both must be absolute or both
// relative; otherwise, or when a relative base climbs (by "..") above what the two share, or for
// null arguments, buffer receives "" and 0 is returned. Returns the result's full length; when
// that needs size bytes or more, buffer receives "" instead of a cut path.
std::size_t kxDm_pathGetRelative(const char* base, const char* path, char* buffer, std::size_t size);

// The relative path from base (taken as it is) to path's resolved form, in destination (1280
// bytes), which is returned. An empty or null base copies path unchanged and returns destination.
// When path cannot be resolved or no relative form exists (a relative base, a result of 1280
// bytes or more), path is copied unchanged into destination and path itself is returned; with a
// null destination path is returned. Null for a null path or a path of 1280 bytes or more
// (destination then holds "").
const char* kxDm_getRelativePath(const char* base, const char* path, char* destination);

// path resolved (links, "." and "..") to its absolute form, separators fixed, in buffer (at least
// 1024 bytes), which is returned. When it cannot be resolved, resolves to 1024 bytes or more, or
// buffer is null, path itself is returned and buffer holds nothing defined. Null for null path.
const char* kxDm_getAbsolutePath(const char* path, char* buffer);
