// What the installer does to have the files it installed on disk: each file's data reaches the
// disk before the file takes its name, by one flush of each file system a batch of written files
// is on (kxPkgBatch.h), far cheaper than syncing every file on its own; once everything is
// written, each file system the installation wrote to is flushed whole before it is called
// finished.
//
// A watcher, for the tests, is told of each step before it is taken and may refuse it.
#pragma once

#include <map>
#include <set>
#include <string>

// Told "rename <from> <to>" or "syncfs <folder>" before that step; false makes the step fail as
// a refused system call would.
using kxPkgSyncWatcher = bool (*)(const std::string& step);

// Sets the watcher of every later step (null: none); the previous one.
kxPkgSyncWatcher kxPkgSync_setWatcher(kxPkgSyncWatcher watcher);
// Renames from over to; false when that fails.
bool kxPkgSync_rename(const std::string& from, const std::string& to);
// Flushes each file system holding one of the folders, once per file system; false, with the
// folder in *failed, at the first that cannot be flushed (errno EMFILE or ENFILE when it could not
// be opened for lack of descriptors).
bool kxPkgSync_fileSystems(const std::set<std::string>& folders, std::string* failed);
// The same for folders each given with a descriptor open on its file system, which is flushed
// through it: no descriptor is opened, so files holding all the process can spare still reach the
// disk.
bool kxPkgSync_fileSystems(const std::map<std::string, int>& folders, std::string* failed);
