// kxPkgInstaller: the installer's only worker thread and the keeper of the state it shares with
// the interface. Its run installs every packaged file for the current locale into the
// destination, one file per hand-over with the interface, each written and then put in place in
// batches with its data on disk (kxPkgBatch.h), then writes the installed application's settings
// file and flushes every file system it wrote to (kxPkgSync.h), so that nothing is called
// installed before it is on disk; a failed flush fails the installation.
//
// Hand-over: for each file the worker publishes its path and 1-based index and raises the lock
// flag, then waits until the interface, having shown them, lowers it. The worker ends with the
// done flag raised, or with a message stored and the flag lowered. The lock, done and cancel
// flags, the message, the current path and index are guarded by one mutex; texts cross between
// the threads only as copies.
//
// Cancel: cancel() raises the cancel flag, which the worker checks while it waits and between
// files; the worker puts the files written before it in place, as the page showed them, and
// ends. The caller then joins the thread (kxThread_join) before the process exits, so no worker
// code runs during the exit clean-up.
#pragma once

#include <pthread.h>

#include "kxThread.h"

struct kxPkgFormat;
struct kxString;

#define kxPkgInstaller_METHODS(X, C)                                                               \
  X(C, OVERRIDE, create)                                                                           \
  X(C, OVERRIDE, destroy)                                                                          \
  X(C, OVERRIDE, run)                                                                              \
  /* Stores the package description (not owned); before the thread starts. */                    \
  X(C, NEW, void, setData, kxPkgFormat* package)                                                   \
  /* Asks a running installation to stop at its next wait or file; never fails. */                \
  X(C, NEW, void, cancel)                                                                          \
  /* Stores the lock flag (0 or 1); the previous value. */                                         \
  X(C, NEW, kxUInt8, setLock, kxUInt8 value)                                                       \
  /* Returns once the lock flag is 0 or cancel was asked, testing at least every 20 ms. */         \
  X(C, NEW, void, waitUnlock)                                                                      \
  /* setLock(1), then waitUnlock(). */                                                             \
  X(C, NEW, void, lockAndwait)                                                                     \
  X(C, NEW, kxUInt8, getLock)                                                                      \
  /* Writes the installed application's settings file; false after storing a message. */         \
  X(C, NEW, bool, performPostInstallationTask, kxString* installDir)                               \
  /* Resolves a destination "ExistingApp(app, major)" from the earlier installation's settings    \
     file; true when there is nothing to resolve or it was found, false after storing a message. */ \
  X(C, NEW, bool, checkExistingApp)                                                                \
  /* The single installer, or null before one was made; owned by whoever made it. */              \
  X(C, CLASS_FN, kxPkgInstaller*, getInstance)

#define kxPkgInstaller_FIELDS(X, C)                                                             \
  /* The package description given to setData, owned by the caller. */                          \
  X(C, LINK, kxPkgFormat, package)                                                              \
  /* Hand-over state, guarded by handOver. */                                                   \
  X(C, OWN, kxString, message)                                                                  \
  X(C, OWN, kxString, currentPath)                                                              \
  /* The file the packaged blobs are read from: the running executable unless set otherwise. */ \
  X(C, OWN, kxString, setupPath)                                                                \
  /* Names written as "theme" and "decorator"; empty: not written. */                           \
  X(C, OWN, kxString, themeName)                                                                \
  X(C, OWN, kxString, decoratorName)
struct kxPkgInstaller : kxThread {
  KX_MEMBERS(kxPkgInstaller, kxThread)
  KX_FIELDS(kxPkgInstaller)
  // The hand-over state, guarded by handOver (with message and currentPath).
  kxUInt8 lockFlag;
  kxUInt8 doneFlag;
  kxUInt8 cancelFlag;
  kxInt32 currentIndex;
  // The most files written before they are put in place together (0: as many as kxPkgBatch
  // allows); set before the thread starts.
  kxInt32 batchFiles;
  pthread_mutex_t handOver;
  // Signalled when the lock flag is lowered or cancel is asked, so the worker goes on at once.
  pthread_cond_t unlocked;
};
KX_CLASS(kxPkgInstaller)

// The package description given to setData; null before. Not owned by the caller.
kxPkgFormat* kxPkgInstaller_getData(kxPkgInstaller* installer);
// Sets out to a copy of the published path; nothing for null arguments.
void kxPkgInstaller_getCurrentPath(kxPkgInstaller* installer, kxString* out);
// The published 1-based index; 0 before the first file.
kxInt32 kxPkgInstaller_getCurrentIndex(kxPkgInstaller* installer);
// Sets out to a copy of the message (empty while nothing failed); nothing for null arguments.
void kxPkgInstaller_getMessage(kxPkgInstaller* installer, kxString* out);
// True once the installation and the settings step succeeded.
bool kxPkgInstaller_isDone(kxPkgInstaller* installer);
// The process's exit status for the installation's outcome: 0 after success, 1 otherwise.
int kxPkgInstaller_exitStatus(kxPkgInstaller* installer);
// True once the installation has failed (a message is stored); false for null.
bool kxPkgInstaller_hasFailed(kxPkgInstaller* installer);
// Reads the packaged blobs from path instead of the running executable (a copy is kept).
void kxPkgInstaller_setSetupPath(kxPkgInstaller* installer, const char* path);
// The colour scheme and decorator names the settings step writes (copies kept; null or empty:
// not written). Set by the interface before the thread starts.
void kxPkgInstaller_setAppearance(kxPkgInstaller* installer, const char* theme, const char* decorator);
// The most files written before they are put in place together (0 or less: as many as kxPkgBatch
// allows); the tests use few. Set before the thread starts.
void kxPkgInstaller_setBatchFiles(kxPkgInstaller* installer, kxInt32 files);
