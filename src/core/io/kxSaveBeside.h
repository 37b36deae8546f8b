// Saving a file whole: a fresh copy is written beside it under a hidden name of the framework's own
// made of the file's name, locked while written and registered for removal should SIGINT, SIGTERM
// or SIGHUP end the process (kxLockedTemp.h), given the file's owner and mode, synced and put in
// place by one rename over the file. At every moment the name holds the whole old content or the
// whole new one. The copies of the same file that killed saves left are removed first; a file of
// the user's that merely resembles one is never touched.
#pragma once

#include <cstddef>
#include <functional>

// Whether a save replaces a file that must be there, or may make it.
enum class kxSaveBesideTarget { Existing, ExistingOrNew };

// Saves path with what write puts into the copy's descriptor (true when all of it went). With
// Existing, a path that is not there when the save starts or when the copy is put in place fails
// the save; with ExistingOrNew, a new file keeps the copy's mode, 0600. True once the copy is in
// place; false, with path untouched and nothing left beside it, for a null or empty path, a path
// ending in "/" or any failed step.
bool kxSaveBeside_save(const char* path, kxSaveBesideTarget target, const std::function<bool(int fd)>& write);

// Writes all length bytes to the descriptor, resuming after interruptions and short writes; false
// when a write fails or writes nothing.
bool kxSaveBeside_writeAll(int fd, const void* bytes, std::size_t length);

// For the tests: told "create", "write", "mode", "sync" and "rename" before each step of a save;
// false makes the step fail as a refused system call would. The previous watcher (null: none).
using kxSaveBesideWatcher = bool (*)(const char* step);
kxSaveBesideWatcher kxSaveBeside_setWatcher(kxSaveBesideWatcher watcher);
