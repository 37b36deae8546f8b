// Temporaries held under a lock while their process lives: a file or folder named by a prefix
// and six letters or digits, made fresh in a folder and held under an exclusive flock for as long
// as its process keeps the descriptor open, so that a later run tells those a killed process left
// behind (nobody holds them) from those of a process still running. No lock is ever taken on the
// folder itself, which anyone who can read it could hold: a temporary is created under its name
// with ".new" after it, locked, and only then renamed, never over anything, to its name, so an
// entry under that name is unlocked only when its process has let it go.
#pragma once

#include <cstddef>

enum class kxLockedTempKind { File, Folder };

// Creates a fresh temporary of the kind in folder, named prefix and six letters or digits, and
// locks it; the open descriptor that holds the lock (closing it, and every copy a fork made, lets
// the lock go), with the path written into path (size bytes). -1, path untouched, for a null
// argument or an empty folder, when it cannot be made (errno then says why: EMFILE when the
// process has no descriptor left for it) or when its path needs size bytes or more.
//
// With cleanupSlot, the temporary is registered for removal should SIGINT, SIGTERM or SIGHUP end
// the process (kxSignalCleanup.h) before it is made, under both names it takes, registered and
// made under one kxSignalCleanupHold, and the slot to give back once it is put in place or removed
// is stored there; -1 is stored, and nothing made, when it cannot be registered. A folder's
// descriptor is recorded with its slot (kxSignalCleanup_setHeldDescriptor): give the slot back
// before closing it.
int kxLockedTemp_make(const char* folder, const char* prefix, kxLockedTempKind kind, char* path, std::size_t size,
                      int* cleanupSlot = nullptr);

// For the tests: told "create", "lock", "rename" and "made" with the temporary's name at that
// moment, before each step of making it and once it is made (null: nothing).
using kxLockedTempWatcher = void (*)(const char* step, const char* name);
void kxLockedTemp_setWatcher(kxLockedTempWatcher watcher);

// Removes the stale temporaries of the kind and prefix directly in folder: entries so named that
// are of the kind (a symbolic link is neither followed nor removed), belong to this user and that
// nobody holds locked, and entries under a name being made (".new" after it) that are also over a
// minute old, which only a maker killed before its lock leaves; a folder goes with everything in
// it, links inside removed, never followed. Nothing happens for a null argument or when the folder
// does not open. The number removed; a stale one that stays is named in a line on standard error.
int kxLockedTemp_sweep(const char* folder, const char* prefix, kxLockedTempKind kind);
