// kxPkgFile: one packaged file of an installer package: where its compressed blob lies in the
// installer's executable, the folder and name it is written to, the locale it is meant for,
// whether an existing file is replaced and whether it is an executable.
//
// Stream block: sourcePath, destSubdir, fileName, localeFilter as nested string object streams,
// then overwrite (one byte), kind (32-bit), blobStart and blobEnd (64-bit), all big-endian.
#pragma once

#include "kxBaseClass.h"

struct kxString;

// The kind of a packaged executable: its execute permission is set after writing.
inline constexpr kxInt32 kxPkgFile_KindExecutable = 1;

#define kxPkgFile_METHODS(X, C) \
  X(C, OVERRIDE, create)        \
  X(C, OVERRIDE, destroy)       \
  X(C, OVERRIDE, clone)         \
  X(C, OVERRIDE, read)          \
  X(C, OVERRIDE, write)

struct kxPkgFile : kxBaseClass {
  KX_MEMBERS(kxPkgFile, kxBaseClass)
  // The four texts are owned; never null after create.
  kxString* sourcePath;
  kxString* destSubdir;
  kxString* fileName;
  kxString* localeFilter;
  bool overwrite;
  kxInt64 blobStart;
  kxInt64 blobEnd;
  kxInt32 kind;
};
KX_CLASS(kxPkgFile)
