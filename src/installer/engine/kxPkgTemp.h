// The installer's temporaries: the hidden file a packaged file is written into beside its target
// (".kxpkg-" and six letters or digits) and the private resource folder below the temporary
// folder ("kxpkg-" and six letters or digits). Each is a locked temporary (kxLockedTemp.h), held
// for as long as its installer uses it, so that a later run removes only those a killed run left.
#pragma once

#include <string>

#include "kxLockedTemp.h"

using kxPkgTempKind = kxLockedTempKind;

// Creates a fresh temporary of the kind in folder and locks it, registered for removal on a signal
// before it is made (kxLockedTemp_make); the open descriptor that holds the lock (closing it lets
// the lock go), with the path in *path and the slot to give back to kxSignalCleanup_remove in
// *cleanupSlot. -1 when it cannot be made or registered.
int kxPkgTemp_make(const std::string& folder, kxPkgTempKind kind, std::string* path, int* cleanupSlot);
// Removes the stale temporaries of the kind directly in folder, as kxLockedTemp_sweep says. The
// number removed.
int kxPkgTemp_sweep(const std::string& folder, kxPkgTempKind kind);
