// kxFile: an IO device over a file on disk, through the platform's buffered stdio functions. open
// and openFile hand the name and the mode text to fopen unchanged ("r", "rb", "rt", "wb", "wt",
// "wt+", "w+", "wbx", ...): a name the caller gives opens as fopen opens it, through the caller's
// links, on /dev/stdout, on a pipe or a FIFO. A name the framework chooses itself, where a
// neighbour may have put something else, opens through kxFile_openOwnName instead. The file name
// survives close and reopen; the end-of-file indicator is set only after a read has tried to go
// past the end. A file device cannot be cloned.
//
// Temporary names: tmpFile hands out an unpredictable name inside a folder that belongs to this
// process alone (mode 0700, made on first use in the temporary folder of kxTempFolder.h when that
// folder is usable, never anywhere else, and removed with everything in it when the process
// exits). The folder is held locked while the process lives, so that when the process is killed,
// the next process of its user that makes such a folder removes it. The file itself is not
// created: callers create it exclusively (open(2) with O_CREAT | O_EXCL, or the stdio mode "wx"),
// so that nothing put there in between is ever opened.
#pragma once

#include <climits>
#include <cstdio>

#include "kxBaseIO.h"

struct kxFile;
struct kxString;

// The smallest buffer tmpFile writes into: any name the system takes fits.
inline constexpr int kxFile_TmpNameSize = PATH_MAX;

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
  /* True when the name opens for reading, without waiting on a FIFO; false otherwise (an unreadable    \
     file counts as absent). */                                                                         \
  X(C, CLASS_FN, bool, fileExist, const char* path)
#define kxFile_FIELDS(X, C) X(C, OWN, kxString, fileName)
struct kxFile : kxBaseIO {
  KX_MEMBERS(kxFile, kxBaseIO)
  KX_FIELDS(kxFile)
  FILE* handle;
};

KX_CLASS(kxFile)

// openFile for a name the framework chooses itself (a settings file, an asset, a translation, a
// temporary of its own), which a user or a neighbour may have prepared: a mode that creates,
// truncates or appends ("w", "a") fails on a symbolic link at the name rather than write where it
// points, no open waits on a FIFO, and only a regular file or a device is opened (kxNamedFile.h).
// False leaves the device closed with the name kept (errno says why when the open itself failed);
// false for a null file.
bool kxFile_openOwnName(kxFile* self, const char* name, const char* mode);

// The typed streams' way to a file device, one value at a time: the handle of a device that is
// exactly a kxFile (a subclass keeps its own operations) and open, for the unlocked stdio calls
// its readBytes/writeBytes would make; null for any other device or state.
inline FILE* kxFile_plainHandle(kxBaseIO* device) {
  if (device->classRecord != &kxFileClass_Inst || !kxBaseIO_hasOpenMode(device)) return nullptr;
  return static_cast<kxFile*>(device)->handle;
}

// Writes count (small) bytes from source to the handle byte by byte through the stdio buffer
// macros, which cost no call while the buffer has room; the count written, short at the first
// byte refused.
inline kxInt64 kxFile_putBytes(FILE* handle, const void* source, kxInt64 count) {
  const auto* bytes = static_cast<const unsigned char*>(source);
  kxInt64 n = 0;
  while (n < count && putc_unlocked(bytes[n], handle) != EOF) ++n;
  return n;
}

// Reads up to count (small) bytes from the handle into destination the same way; the count read,
// short at the end of the file or an error.
inline kxInt64 kxFile_getBytes(FILE* handle, void* destination, kxInt64 count) {
  auto* bytes = static_cast<unsigned char*>(destination);
  kxInt64 n = 0;
  for (int c; n < count && (c = getc_unlocked(handle)) != EOF; ++n) bytes[n] = static_cast<unsigned char>(c);
  return n;
}
