// Temporaries removed when SIGINT, SIGTERM or SIGHUP ends the process: a table of paths, each a
// file or a folder, that the handler removes before the process dies by the signal (the default
// action restored and the signal raised again, so a shell and waitpid see that signal). Files
// already in place are not in the table and stay.
//
// A path is registered before the temporary is made, under every name it takes while it is made
// (the name it is created under and the one it is renamed to), so that a signal at any moment of
// its making removes it; registering and making go under one kxSignalCleanupHold, so that a
// handler running meanwhile on another thread never looks for it before it is made. The handler
// is installed at the first registration, for each of the three signals whose action is the
// default one then: a signal the application or its parent (nohup) ignores or handles itself is
// left alone. Once a handler has started nothing registers and nothing installs it again, and a
// signal that arrives on another thread meanwhile waits for the removal to end, then ends the
// process by its default action: the process dies of a signal whatever its other threads do.
//
// The slots live in static storage and change state atomically, so a handler on any thread reads
// only paths whose registration is complete and never a slot being given back. Each entry
// remembers the process that registered it: a forked child's handler leaves its parent's paths
// alone. Folders are emptied by their paths, one descriptor at a time, without following links,
// as deep as their paths fit PATH_MAX; what lies deeper stays for the next run's sweep.
#pragma once

#include <csignal>

enum class kxSignalCleanupKind { File, Folder };

// How many paths can be registered at once: room for a batch of files written before any of
// them is put in place, and for the program's own folders.
inline constexpr int kxSignalCleanup_Slots = 4096;

// Registers the path (copied) for removal should one of the signals end the process, and alias
// (copied, may be null) as a second name of the same temporary. The slot to give back to
// kxSignalCleanup_remove, or -1 (nothing registered) for a null or empty path, a name of PATH_MAX
// bytes or more, a full table or once a handler has started.
int kxSignalCleanup_add(const char* path, kxSignalCleanupKind kind, const char* alias = nullptr);

// Forgets the path of a slot that kxSignalCleanup_add returned; -1 and other values that name no
// registered slot are ignored.
void kxSignalCleanup_remove(int slot);

// Records fd as the descriptor that holds the slot's temporary open (a folder's lock), which the
// handler closes before it removes anything, so that a process whose descriptors are all in use
// still has one for the removal; it then walks folders one descriptor at a time. The caller gives
// the slot back before closing fd itself. Ignored for a slot that names none.
void kxSignalCleanup_setHeldDescriptor(int slot, int fd);

// Holds SIGINT, SIGTERM and SIGHUP off the calling thread while it lives, and makes a handler that
// starts meanwhile on another thread wait for every hold to end (a quarter of a second at most)
// before removing anything: a temporary registered and made under one hold is complete when the
// clean-up looks for it, or never registered. A making that outlasts that wait (a disk that
// stalls it) does not keep the process alive: what it puts on disk after the removal is left, as
// a kill leaves it, for a later run's sweep (kxLockedTemp_sweep). Holds nest; kxSignalCleanup_add
// takes one itself.
class kxSignalCleanupHold {
 public:
  kxSignalCleanupHold();
  ~kxSignalCleanupHold();
  kxSignalCleanupHold(const kxSignalCleanupHold&) = delete;
  kxSignalCleanupHold& operator=(const kxSignalCleanupHold&) = delete;

 private:
  sigset_t previous_;
  bool counted_;
};

// For the tests: called by the handler with the signal's number once the temporaries are gone and
// the default action is back, just before the signal is raised again (null: nothing).
using kxSignalCleanupHook = void (*)(int number);
void kxSignalCleanup_setBeforeRaise(kxSignalCleanupHook hook);
