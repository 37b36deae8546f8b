// kxFileDir: scans one folder (and, when asked, its subfolders) on a thread of its own into a new
// flat model of kxFileDirNode entries. The finished model is handed over whole: the worker leaves
// it under the scanner's lock and the thread that calls getModel takes it from there, so reference
// counts of a model the main thread can see are only ever touched on the main thread.
//
// Links to folders are listed but never descended into. Destroying a scanner whose scan runs
// waits for the scan to end first.
#pragma once

#include "kxThread.h"

struct kxBaseModel;
struct kxMutex;
struct kxReference;
struct kxStringArray;

#define kxFileDir_METHODS(X, C)                                                                        \
  X(C, OVERRIDE, create)                                                                               \
  X(C, OVERRIDE, destroy)                                                                              \
  X(C, OVERRIDE, run)                                                                                  \
  /* Starts a scan: false while one runs (nothing changes then) or when no thread can be started       \
     (the new settings are kept for the next scan). A null path or patterns keeps the previous one. */ \
  X(C, NEW, bool, scan, kxString* path, kxStringArray* patterns, kxUInt8 recursive, kxUInt8 listFiles) \
  /* The model of the last finished scan, null before one has finished. The scanner keeps its own      \
     reference; a caller that keeps the model past the next getModel takes one of its own. */          \
  X(C, NEW, kxBaseModel*, getModel)

#define kxFileDir_FIELDS(X, C)                                                          \
  /* The model the main thread sees; touched only by the thread that calls getModel. */ \
  X(C, OWN, kxReference, holder)                                                        \
  X(C, OWN, kxString, scanPath)                                                         \
  X(C, OWN, kxStringArray, patterns)                                                    \
  X(C, OWN, kxMutex, lock)
struct kxFileDir : kxThread {
  KX_MEMBERS(kxFileDir, kxThread)
  KX_FIELDS(kxFileDir)
  // A finished model not yet taken by getModel; guarded by lock. Owned, released unseen.
  kxBaseModel* finished;
  kxUInt8 recursive;
  kxUInt8 listFiles;
};
KX_CLASS(kxFileDir)

// True when a file name is taken by the patterns: an empty list or "*.*" takes every name, any
// other pattern a name that ends with exactly its text. Shared with the file dialog.
bool kxFileDir_matchPatterns(kxStringArray* patterns, const char* name);
