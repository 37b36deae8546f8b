// What the installer does to have the files it installed on disk before it says it has finished:
// a temporary that replaces a file has its data synced before it is renamed over it, so that a
// crash can never leave an empty or short file in place of the old one; once everything is
// written, each file system the installation wrote to is flushed whole, which costs far less
// than syncing every new file on its own.
//
// A watcher, for the tests, is told of each step before it is taken and may refuse it.
#pragma once

#include <set>
#include <string>

// Told "sync <path>", "rename <from> <to>" or "syncfs <folder>" before that step; false makes the
// step fail as a refused system call would.
using kxPkgSyncWatcher = bool (*)(const std::string& step);

// Sets the watcher of every later step (null: none); the previous one.
kxPkgSyncWatcher kxPkgSync_setWatcher(kxPkgSyncWatcher watcher);
// Writes the data of the open file fd, known as path, to the disk; false when that fails.
bool kxPkgSync_data(int fd, const std::string& path);
// Renames from over to; false when that fails.
bool kxPkgSync_rename(const std::string& from, const std::string& to);
// Flushes each file system holding one of the folders, once per file system; false, with the
// folder in *failed, at the first that cannot be flushed.
bool kxPkgSync_fileSystems(const std::set<std::string>& folders, std::string* failed);
