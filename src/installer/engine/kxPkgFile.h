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
  X(C, OVERRIDE, read)          \
  X(C, OVERRIDE, write)

// The four texts in their stream order, owned; never null after create.
#define kxPkgFile_FIELDS(X, C)    \
  X(C, OWN, kxString, sourcePath) \
  X(C, OWN, kxString, destSubdir) \
  X(C, OWN, kxString, fileName)   \
  X(C, OWN, kxString, localeFilter)
struct kxPkgFile : kxBaseClass {
  KX_MEMBERS(kxPkgFile, kxBaseClass)
  KX_FIELDS(kxPkgFile)
  bool overwrite;
  kxInt64 blobStart;
  kxInt64 blobEnd;
  kxInt32 kind;
};
KX_CLASS(kxPkgFile)
