// The operating-system layer: executable path and name, the user's and the system's folders, the
// application bundle, file information, folder and volume scans, a microsecond time base, sleeping,
// shared libraries, processor count and a number from the network address; and the module
// functions of kxos.
//
// Path buffers given to these functions hold kxOS_PathBufferSize bytes unless noted. A result that
// would not fit is refused, never cut: a cut path names another file.
#pragma once

#include <cstddef>

#include "kxString.h"

// Size of the path buffers the functions below write into.
inline constexpr std::size_t kxOS_PathBufferSize = 1280;
// Size of the buffer kxOS_getFullPath writes into (the system's traditional maximum path).
inline constexpr std::size_t kxOS_FullPathSize = 1024;
// Size of the buffer kxOS_getExecName writes into.
inline constexpr std::size_t kxOS_ExecNameSize = 128;

// One entry of a scan; both texts belong to the scan and live only during the callback.
struct kxOSScanEntry {
  kxInt32 kind;  // 0 a directory, 1 anything else, 2 a volume
  const char* name;
  const char* path;
};

struct kxOSFileInfo {
  kxUInt8 isFile;
  kxUInt8 hidden;
  kxInt64 size;
  kxInt64 statusChangeTime;
  kxInt64 accessTime;
  kxInt64 modificationTime;
};

using kxOSScanCallback = bool (*)(kxOSScanEntry* entry, void* data);

// ---- module functions ----------------------------------------------------------------------

// Registers the module's classes unless registered already; never fails.
void kxosClassInit();
// Unregisters the module's classes by name; unknown names are ignored.
void kxosClassFree();
// The module's start-up work: none. Always true.
bool kxosMain();

// ---- paths and names -----------------------------------------------------------------------

// Sets out to the running executable's resolved path; empty when it cannot be told. Nothing for
// a null out.
void kxOS_getExecutableFilePath(kxString* out);
// Sets out to the executable's folder; empty when the path cannot be told. Nothing for null.
void kxOS_getExecutablePath(kxString* out);
// The executable's file name without folder and extension, in buffer (kxOS_ExecNameSize bytes).
// False, buffer empty, when the path cannot be told or the name would not fit; false for null.
bool kxOS_getExecName(char* buffer);
// Sets out to the last component of the home folder; false, out empty, when there is none or out
// is null.
bool kxOS_getCurrentUserName(kxString* out);
// The home folder followed by '/', in buffer: "$(HOME)" expanded, or, where HOME is unset or empty,
// the folder the password database gives the user. Null for a null buffer; null, buffer empty,
// when there is no home folder or its path would not fit.
char* kxOS_getUserDirectory(char* buffer);
// The user directory followed by "Applications"; failures as kxOS_getUserDirectory.
char* kxOS_getUserAppDirectory(char* buffer);
// "/Applications" in buffer; null for a null buffer.
char* kxOS_getSystemAppDirectory(char* buffer);
// "<bundle>/Contents" when the executable lies in <bundle>/Contents/MacOS, otherwise "." with a
// line in the system log. Null for a null buffer.
char* kxOS_getAppDirectory(char* buffer);
// The absolute canonical path with separators fixed, in buffer (kxOS_FullPathSize bytes). Null
// when an argument is null, the path does not resolve or the result would not fit.
char* kxOS_getFullPath(const char* path, char* buffer);
// One of the standard places below the home folder (0 home, 1 Desktop, 2 Documents, 3 Downloads,
// 4 iCloud Drive), with its display name when nameOut is given. False, pathOut untouched, for an
// index outside 0..4, a null pathOut or a folder that does not exist; false after setting
// pathOut when the user name of index 0 cannot be told.
bool kxOS_getLocalPath(kxInt32 index, kxString* pathOut, kxString* nameOut);
// Fills out from the file's status (links followed). False, out all zero, when the path cannot be
// examined or is null; false for a null out.
bool kxOS_getFileInfo(const char* path, kxOSFileInfo* out);
// The extension of shared libraries on this system, without a dot; static text.
const char* kxOS_getLibExtension();

// ---- scans ---------------------------------------------------------------------------------

// Reports the entries of a folder, a subfolder's contents before the subfolder when recursive.
// Links to folders are reported as folders but never descended into; entries whose path would not
// fit a path buffer are skipped. No folder is held open while a callback runs. Always true (also
// for a folder that cannot be opened); nothing is reported for a null path or callback.
bool kxOS_scanDir(const char* path, bool recursive, kxOSScanCallback callback, void* data);
// Reports the one volume root "/"; the callback's result, false for a null callback.
bool kxOS_scanVolumes(kxOSScanCallback callback, void* data);

// ---- time ----------------------------------------------------------------------------------

// Starts the time base on its first call; later calls do nothing.
void kxOS_initTimer();
// Microseconds since the time base started; 0 before.
kxInt64 kxOS_getTime();
// Suspends the calling thread; nothing for 0 or a negative count.
void kxOS_sleep(kxInt32 milliseconds);

// ---- waking the main loop ------------------------------------------------------------------

// The main thread's loop sleeps while nothing happens. Any thread with news for it (a worker's
// result to take over, a thread that ended) wakes it: the loop then runs a frame. Never blocks.
void kxOS_wakeMainLoop();
// Main thread: true when a wake-up came since the last call, which forgets it.
bool kxOS_takeMainLoopWake();
// What ends the main loop's wait (the window layer's), called by kxOS_wakeMainLoop from any
// thread; null when the loop does not wait.
void kxOS_setMainLoopWaker(void (*waker)());

// ---- shared libraries ----------------------------------------------------------------------

// The system's handle of the opened library (lazy binding), owned by the caller until
// kxOS_unloadLibrary; null for a null path or when the library cannot be opened.
void* kxOS_loadLibrary(const char* path);
// Closes the library: 0 on success, non-zero on failure or for a null handle.
int kxOS_unloadLibrary(void* handle);
// The symbol's address, or null (also for a null argument); it belongs to the library.
void* kxOS_resolveLibrarySymbol(void* handle, const char* name);

// ---- machine -------------------------------------------------------------------------------

// The number of available processors; at least 1.
int kxOS_getCPUCount();
// The processor count from the system's two answers (available, then configured): the first
// above 0, else 1.
int kxOS_pickCPUCount(long available, long configured);
// The sum of the three little-endian 16-bit words of the first Ethernet address that gives a
// non-zero sum, modulo 65536; 0 when there is none.
kxUInt16 kxOS_getMacAddress();
// Opens the path with the system's default application; the opener's exit status, -1 when it
// cannot be run or path is null.
int kxOS_open(kxString* path);
