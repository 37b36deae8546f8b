// kxAsset: an application data file found by the asset manager: its path, the open file and the
// region of the file it covers. The manager's assets cover whole files. Releasing an asset closes
// its file.
#pragma once

#include "kxBaseClass.h"

struct kxFile;

// Size of the path buffer, its terminating zero included.
inline constexpr int kxAsset_PathSize = 1280;

#define kxAsset_METHODS(X, C)                                                                   \
  X(C, OVERRIDE, create)                                                                        \
  X(C, OVERRIDE, destroy)                                                                       \
  /* Opens path in a new file (kxFile_openOwnName, "rt" for text, else "rb"), replacing a file  \
     opened before, and moves to offset. False, no file kept, when it cannot be opened or       \
     positioned (for lack of descriptors: noted with kxUnopened_note). */                       \
  X(C, NEW, bool, openAsset, bool textMode)                                                     \
  /* The open file, owned by the asset (the caller reads through it and never releases it);     \
     null when not open. */                                                                     \
  X(C, NEW, kxFile*, getFile)

struct kxAsset : kxBaseClass {
  KX_MEMBERS(kxAsset, kxBaseClass)
  // As the manager received it: relative to the working directory, or absolute.
  char path[kxAsset_PathSize];
  // Owned; null until openAsset succeeds.
  kxFile* file;
  // Where the asset begins in the file; -1 until set.
  kxInt32 offset;
  kxInt32 size;
};
KX_CLASS(kxAsset)
