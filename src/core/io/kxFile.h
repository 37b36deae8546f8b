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

struct kxFile_VT : kxBaseIO_VT {
  bool (*openFile)(kxFile* self, const char* name, const char* mode);
  void (*setFileName)(kxFile* self, kxString* name);
  kxString* (*getFileName)(kxFile* self);
};

struct kxFile_CT : kxClassFunctions {
  bool (*renameFile)(kxClassRecord* record, const char* from, const char* to);
  bool (*deleteFile)(kxClassRecord* record, const char* path);
  bool (*tmpFile)(kxClassRecord* record, char* buffer);
  bool (*fileExist)(kxClassRecord* record, const char* path);
};

struct kxFile : kxBaseIO {
  kxString* fileName;
  FILE* handle;

  KX_DEVICE_OPERATIONS(kxFile)
  static bool openFile(kxFile* self, const char* name, const char* mode);
  static void setFileName(kxFile* self, kxString* name);
  static kxString* getFileName(kxFile* self);

  static bool renameFile(kxClassRecord* record, const char* from, const char* to);
  static bool deleteFile(kxClassRecord* record, const char* path);
  static bool tmpFile(kxClassRecord* record, char* buffer);
  static bool fileExist(kxClassRecord* record, const char* path);
};

KX_CLASS(kxFile, kxBaseIO, kxFile_VT, kxFile_CT)

// Closes, takes the name, opens with the mode; false leaves the device closed with the name kept.
KX_VIRTUAL(kxFile, openFile)
// Copies the name's text; ignored while open or for null. The caller keeps its string.
KX_VIRTUAL(kxFile, setFileName)
// The device's own name string (never null after create), owned by the device.
KX_VIRTUAL(kxFile, getFileName)

// The class functions, called through kxFile's class-function table.

// Renames a file; false for a null path or when the platform refuses.
bool kxFile_renameFile(const char* from, const char* to);

// Removes a file; false for a null path or when the platform refuses.
bool kxFile_deleteFile(const char* path);

// Writes a fresh temporary file name into buffer (at least kxFile_TmpNameSize bytes) without
// creating the file; false (buffer untouched) for a null buffer or when the private folder cannot
// be made. The caller creates the file exclusively.
bool kxFile_tmpFile(char* buffer);

// True when the file opens for reading; false otherwise (an unreadable file counts as absent).
bool kxFile_fileExist(const char* path);
