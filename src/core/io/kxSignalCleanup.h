// Temporaries removed when SIGINT, SIGTERM or SIGHUP ends the process: a fixed table of paths,
// each a file or a folder, that the handler removes before the process dies by the signal (the
// default action restored and the signal raised again, so a shell and waitpid see that signal).
// Files already in place are not in the table and stay.
//
// The handler is installed when a path is registered, for each of the three signals whose action
// is the default one then: a signal the application or its parent (nohup) ignores or handles
// itself is left alone. The table lives in static storage and its slots change state atomically,
// so a handler on any thread reads only paths whose registration is complete and never a slot
// being reused. Each entry remembers the process that registered it: a forked child's handler
// leaves its parent's paths alone. Folders are emptied without following links, down to a
// bounded depth.
#pragma once

enum class kxSignalCleanupKind { File, Folder };

// How many paths can be registered at once.
inline constexpr int kxSignalCleanup_Slots = 16;

// Registers the path (copied) for removal should one of the signals end the process; the slot to
// give back to kxSignalCleanup_remove, or -1 (nothing registered) for a null or empty path, one
// of PATH_MAX bytes or more, or a full table.
int kxSignalCleanup_add(const char* path, kxSignalCleanupKind kind);

// Forgets the path of a slot that kxSignalCleanup_add returned; -1 and other values that name no
// registered slot are ignored.
void kxSignalCleanup_remove(int slot);
