// kxFile: an IO device over a file on disk, through the platform's buffered stdio functions. The
// mode text goes to fopen unchanged ("r", "rb", "rt", "wb", "wt", "wt+", "w+", ...). The file name
// survives close and reopen; the end-of-file indicator is set only after a read has tried to go
// past the end. A file device cannot be cloned.
//
// Temporary names: tmpFile hands out an unpredictable name inside a folder that belongs to this
// process alone (mode 0700, made on first use under the temporary folder, removed with everything
// in it when the process exits). The file itself is not created: callers create it exclusively
// (open(2) with O_CREAT | O_EXCL, or the stdio mode "wx"), so that nothing put there in between
// is ever opened.
#pragma once

#include <cstdio>

#include "kxBaseIO.h"

struct kxFile;
struct kxString;

// The smallest buffer tmpFile writes into.
inline constexpr int kxFile_TmpNameSize = 1024;

#define kxFile_METHODS(X, C)                                                                            \
  KX_DEVICE_OPERATIONS(X, C)                                                                            \
  /* Closes, takes the name, opens with the mode; false leaves the device closed with the name kept. */ \
  X(C, NEW, bool, openFile, const char* name, const char* mode)                                         \
  /* Copies the name's text; ignored while open or for null. The caller keeps its string. */            \
  X(C, NEW, void, setFileName, kxString* name)                                                          \
  /* The device's own name string (never null after create), owned by the device. */                    \
  X(C, NEW, kxString*, getFileName)                                                                     \
  /* Renames a file; false for a null path or when the platform refuses. */                             \
  X(C, CLASS_FN, bool, renameFile, const char* from, const char* to)                                    \
  /* Removes a file; false for a null path or when the platform refuses. */                             \
  X(C, CLASS_FN, bool, deleteFile, const char* path)                                                    \
  /* Writes a fresh temporary file name into buffer (at least kxFile_TmpNameSize bytes) without         \
     creating the file; false (buffer untouched) for a null buffer or when the private folder cannot    \
     be made. The caller creates the file exclusively. */                                               \
  X(C, CLASS_FN, bool, tmpFile, char* buffer)                                                           \
  /* True when the file opens for reading; false otherwise (an unreadable file counts as absent). */    \
  X(C, CLASS_FN, bool, fileExist, const char* path)
struct kxFile : kxBaseIO {
  KX_MEMBERS(kxFile, kxBaseIO)
  kxString* fileName;
  FILE* handle;
};

KX_CLASS(kxFile)
