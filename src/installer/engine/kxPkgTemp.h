// The installer's temporaries: the hidden file a packaged file is written into beside its target
// (".kxpkg-" and six letters or digits) and the private resource folder below the temporary
// folder ("kxpkg-" and six letters or digits). Each is held under an exclusive flock for as long
// as its installer uses it, so that a later run tells those a killed run left behind (nobody
// holds them) from those of an installer still running. Making one takes a shared flock on its
// folder until the new temporary is locked; a sweep holds that folder lock exclusively, so it
// never meets a temporary between its creation and its lock.
#pragma once

#include <string>

enum class kxPkgTempKind { File, Folder };

// Creates a fresh temporary of the kind in folder and locks it; the open descriptor that holds
// the lock (closing it lets the lock go), with the path in *path. -1 when it cannot be made.
int kxPkgTemp_make(const std::string& folder, kxPkgTempKind kind, std::string* path);
// Removes the stale temporaries of the kind directly in folder: entries with the kind's name
// that are of the kind (a symbolic link is neither followed nor removed), belong to this user and
// that nobody holds locked; a folder goes with everything in it, links inside removed, never
// followed. Nothing happens while a temporary is being made there, or when the folder does not
// open. The number removed.
int kxPkgTemp_sweep(const std::string& folder, kxPkgTempKind kind);
