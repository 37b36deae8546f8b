#include "kxPkgFormat.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "kxBaseIO.h"
#include "kxBuffer.h"
#include "kxCompressDecompress.h"
#include "kxDataStream.h"
#include "kxFile.h"
#include "kxImage.h"
#include "kxLc.h"
#include "kxPkgBatch.h"
#include "kxPkgFileArray.h"
#include "kxPkgPath.h"
#include "kxPkgTemp.h"
#include "kxPkgText.h"
#include "kxSignalCleanup.h"
#include "kxString.h"
#include "kxStringArray.h"

KX_DEFINE_CLASS(kxPkgFormat)

namespace {

// The flag stored just before the member object at that address, or null.
bool* flagBefore(kxPkgFormat* self, const void* member) {
  if (member == &self->banner) return &self->spareFlag;
  if (member == &self->colorScheme) return &self->createDesktopIcon;
  return nullptr;
}

// Size of the blob header: the magic line with its line feed, then the byte count.
constexpr kxInt64 kBlobHeaderSize = 24 + 8;

bool seekTo(kxDataStream* stream, kxInt64 offset) { return offset >= 0 && kxBaseStream_goToAbs(stream, offset); }

kxInt64 deviceSize(kxDataStream* stream) {
  return kxBaseStream_goToEnd(stream) ? kxBaseStream_getPos(stream) : -1;
}

// Reads the description from the size bytes at the stream's position, through memory: a reader
// checks every stored count against what is left of its device, which a file answers with a
// system call, a thousand files' description five thousand times. The description must fill
// exactly those bytes: anything left over is a field this reader does not know.
bool readDescription(kxPkgFormat* package, kxDataStream* stream, kxInt64 size) {
  kxByteArray* bytes = kxByteArray_ctor(nullptr, true);
  kxDataStream* memory = kxDataStream_ctor(nullptr, true);
  // The buffer device reads up to the marker byte after the description.
  bool read = bytes && memory && size > 0 && size < INT32_MAX && kxArray_setSize(bytes, static_cast<kxInt32>(size + 1));
  if (read) {
    auto* data = static_cast<kxByte*>(kxArray_getData(bytes));
    data[size] = __bufeof__;
    kxBaseStream_setByteArray(memory, bytes);
    read = kxDataStream_readRawBytes(stream, data, size) == size && kxBaseClass_readObject(package, memory) &&
           kxBaseStream_getPos(memory) == size;
  }
  kxOOP_release(memory);
  kxOOP_release(bytes);
  return read;
}

// A safe relative folder, or a token followed by one.
bool folderUsable(const char* folder) {
  const char* slash = std::strchr(folder, '/');
  if (kxPkgPath_hasToken(folder)) return kxPkgPath_isSafeRelative(slash ? slash + 1 : "");
  return kxPkgPath_isSafeRelative(folder);
}

// The length of the file's blob, or -1 when its offsets give none. The end is compared with the
// start before the difference is taken, which then cannot overflow.
kxInt64 blobLength(const kxPkgFile* file) {
  return file->blobStart >= 0 && file->blobEnd >= file->blobStart ? file->blobEnd - file->blobStart : -1;
}

bool fileUsable(kxPkgFile* file, kxInt64 descriptionOffset) {
  return blobLength(file) >= kBlobHeaderSize &&
         file->blobEnd <= descriptionOffset && folderUsable(kxString_get(file->destSubdir)) &&
         kxPkgPath_isSafeName(kxString_get(file->fileName));
}

bool filesUsable(kxPkgFileArray* files, kxInt64 descriptionOffset) {
  for (kxInt32 i = 0; i < kxContainer_getSize(files); ++i) {
    auto* file = static_cast<kxPkgFile*>(kxArray_getAt(files, i));
    if (!fileUsable(file, descriptionOffset)) {
      kxLc_log("kxpkg: refusing packaged file %d: %s in folder: %s\n", i + 1, kxString_get(file->fileName),
               kxString_get(file->destSubdir));
      return false;
    }
  }
  return true;
}

// Logs what could not be opened and why; false, errno kept for the caller.
bool unopened(const std::string& what) {
  const int error = errno;
  kxLc_log("kxPkgFormat_writePkgFile: unable to open: %s: %s\n", what.c_str(), std::strerror(error));
  errno = error;
  return false;
}

// The umask, read without changing it (umask(2) would change it for every thread meanwhile); 022
// where the system does not tell it. False when no descriptor is left to read it: a guess would
// give the file the wrong mode.
bool currentUmask(mode_t* mask) {
  constexpr const char* kStatus = "/proc/self/status";
  FILE* status = std::fopen(kStatus, "r");
  if (!status && kxPkgText_outOfDescriptors(errno)) return unopened(kStatus);
  unsigned value = 022;
  char line[256];
  while (status && std::fgets(line, sizeof line, status)) {
    if (std::sscanf(line, "Umask: %o", &value) == 1) break;
  }
  if (status) std::fclose(status);
  *mask = static_cast<mode_t>(value);
  return true;
}

// Gives fd the owner and group of the file it replaces, as far as this process may: a user who
// may not give a file away may still give it one of their groups. EPERM, and EINVAL for an owner
// this system cannot name (a file from outside a user namespace), only mean "may not".
bool keepOwner(int fd, const struct stat& replaced) {
  auto mayNot = [] { return errno == EPERM || errno == EINVAL; };
  if (fchown(fd, replaced.st_uid, replaced.st_gid) == 0) return true;
  if (!mayNot()) return false;
  return fchown(fd, static_cast<uid_t>(-1), replaced.st_gid) == 0 || mayNot();
}

// Gives the written temporary the mode the target would have had if it had been opened for
// writing in place: a regular file already there keeps its permissions, owner and group (without
// its set-id bits, which were granted to other contents); anything else is replaced by a new file
// of 0666 less the umask. An executable then gains execute permission wherever the umask allows.
bool takeTargetMode(int fd, const std::string& target, bool executable) {
  struct stat existing {};
  const bool replacing = lstat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
  mode_t mask = 0;
  if (!currentUmask(&mask)) return false;
  mode_t mode = replacing ? existing.st_mode & 0777 : 0666 & ~mask;
  if (executable) mode |= 0111 & ~mask;
  // The owner first: changing it clears set-id bits, and the mode is set whole afterwards.
  return (!replacing || keepOwner(fd, existing)) && fchmod(fd, mode) == 0;
}

bool makeFolder(kxPkgFile* file, kxString* baseDir, std::string* dir) {
  const char* base = baseDir ? kxString_get(baseDir) : "";
  const char* sub = kxString_get(file->destSubdir);
  bool made = false;
  if (base[0]) {
    *dir = kxPkgPath_join(base, sub);
    made = kxPkgPath_makeDirsInside(base, sub, kxPkgPath_InstallDirMode);
  } else {
    *dir = sub;
    made = kxPkgPath_isSafeAbsolute(sub) && kxPkgPath_makeDirs(sub, kxPkgPath_InstallDirMode);
  }
  if (!made) kxLc_log("kxPkgFormat_writePkgFile: Unable to create destination dir: %s\n", dir->c_str());
  return made;
}

// Decompresses the blob into the open device; true only when every byte reached the disk.
bool extractInto(kxPkgFile* file, kxDataStream* setupStream, kxFile* out, const char* path) {
  kxDataStream* stream = kxDataStream_ctor(nullptr, true);
  bool written = stream != nullptr;
  if (written) {
    kxBaseStream_setIO(stream, out);
    written = kxPkgFormat_seekBlob(file, setupStream) && kxCompressDecompress_decompressDataStream(setupStream, stream);
  }
  const kxInt64 size = written ? kxBaseStream_getPos(stream) : -1;
  kxOOP_release(stream);
  kxBaseIO_close(out);
  // A write lost when the file was closed (a full disk) shows as a shorter file.
  struct stat info {};
  return written && stat(path, &info) == 0 && info.st_size == size;
}

bool sameFile(int a, int b) {
  struct stat first {}, second {};
  return fstat(a, &first) == 0 && fstat(b, &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

// Writes the blob into the locked temporary, reopened by its name without creating or truncating
// anything; only the very file the lock is held on is written. False after logging why, errno
// kept when it did not reopen.
bool extractIntoTemporary(kxPkgFile* file, kxDataStream* setupStream, const std::string& temp, int locked) {
  kxFile* out = kxFile_ctor(nullptr, true);
  if (out && !kxFile_openOwnName(out, temp.c_str(), "r+b")) {
    kxOOP_release(out);
    return unopened(temp);
  }
  const bool written =
      out && sameFile(fileno(out->handle), locked) && extractInto(file, setupStream, out, temp.c_str());
  kxOOP_release(out);
  if (!written) kxLc_log("kxPkgFormat_writePkgFile: decompression error\n");
  return written;
}

// Fills the locked temporary with the blob and gives it the mode of the target at path; false
// after logging why, errno kept.
bool fillTemporary(kxPkgFile* file, kxDataStream* setup, const std::string& temp, int locked,
                   const std::string& path) {
  kxLc_log("kxPkgFormat_writePkgFile: writing file: %s...", path.c_str());
  const bool written = extractIntoTemporary(file, setup, temp, locked);
  const int error = errno;
  kxLc_log(" done\n");
  errno = error;
  if (!written) return false;
  const bool executable = file->kind == kxPkgFile_KindExecutable;
  if (executable) kxLc_log("kxPkgFormat_writePkgFile: setting exec permission on: %s\n", path.c_str());
  return takeTargetMode(locked, path, executable);
}

// The file is written into a temporary beside its target, locked while it is written so that a
// later run removes it only when this one was killed, and handed to the batch once complete.
bool writeBeside(kxPkgFile* file, const std::string& dir, const std::string& name, kxDataStream* setup,
                 kxPkgBatch* batch) {
  const std::string path = kxPkgPath_join(dir, name);
  std::string temp;
  int cleanupSlot = -1;
  const int locked = kxPkgTemp_make(dir, kxPkgTempKind::File, &temp, &cleanupSlot);
  if (locked < 0) return unopened("a temporary in " + dir);
  if (fillTemporary(file, setup, temp, locked, path) && batch->add(dir, name, temp, locked, cleanupSlot)) return true;
  const int error = errno;
  unlink(temp.c_str());
  kxSignalCleanup_remove(cleanupSlot);
  close(locked);
  errno = error;
  return false;
}

}  // namespace

bool kxPkgFormat::create(kxPkgFormat* self) {
  bool made = kxFields_create(self);
  self->spareFlag = false;
  self->createDesktopIcon = true;
  return made;
}

bool kxPkgFormat::read(kxPkgFormat* self, kxDataStream* stream, kxUInt32) {
  bool read = true;
  kxFields_forEach(self, [&](auto*& member) {
    bool* flag = flagBefore(self, &member);
    // A stored flag byte may hold any value: anything but 0 counts as set.
    kxUInt8 byte = 0;
    if (read && flag && (read = kxDataStream_readUInt8(stream, &byte))) *flag = byte != 0;
    read = read && kxBaseClass_readObject(member, stream);
  });
  if (!read) return false;
  // The wizard keeps the banner: one reference, taken once however often the block is read.
  if (kxBaseClass_getRefCount(self->banner) == 0) kxBaseClass_ref(self->banner);
  return true;
}

bool kxPkgFormat::write(kxPkgFormat* self, kxDataStream* stream) {
  bool written = true;
  kxFields_forEach(self, [&](auto*& member) {
    bool* flag = flagBefore(self, &member);
    if (written && flag) written = kxDataStream_writeBool(stream, *flag);
    written = written && kxBaseClass_writeObject(member, stream);
  });
  return written;
}

kxString* kxPkgFormat::getFullVersion(kxPkgFormat* self, kxString* out) {
  if (!out) return nullptr;
  kxString_cat(out, self->versionMajor);
  kxString_cat(out, kxString_newString("."));
  kxString_cat(out, self->versionMinor);
  kxString_cat(out, kxString_newString("."));
  kxString_cat(out, self->versionPatch);
  return out;
}

bool kxPkgTrailer_read(kxDataStream* stream, kxInt64* offset) {
  const kxInt64 size = deviceSize(stream);
  kxInt64 value = -1;
  if (!offset || size < kxPkgTrailer_Size || !seekTo(stream, size - kxPkgTrailer_Size) ||
      !kxDataStream_readInt64(stream, &value) || value < 0 || value >= size - kxPkgTrailer_Size) {
    return false;
  }
  *offset = value;
  return true;
}

bool kxPkgFormat_readPackage(kxPkgFormat* package, kxDataStream* stream) {
  kxInt64 offset = -1;
  if (!package || !stream || !kxPkgTrailer_read(stream, &offset)) return false;
  const kxInt64 trailerAt = deviceSize(stream) - kxPkgTrailer_Size;
  return seekTo(stream, offset) && readDescription(package, stream, trailerAt - offset) &&
         kxPkgFormat_check(package, offset);
}

bool kxPkgFormat_check(kxPkgFormat* package, kxInt64 descriptionOffset) {
  return package && filesUsable(package->resourceFiles, descriptionOffset) &&
         filesUsable(package->installFiles, descriptionOffset);
}

bool kxPkgFormat_seekBlob(kxPkgFile* file, kxDataStream* stream) {
  kxInt64 count = -1;
  const kxInt64 length = blobLength(file);
  return length >= kBlobHeaderSize && seekTo(stream, file->blobStart + kBlobHeaderSize - 8) &&
         kxDataStream_readInt64(stream, &count) && count >= 0 && count <= length - kBlobHeaderSize &&
         seekTo(stream, file->blobStart);
}

bool kxPkgFormat_extractBlob(kxPkgFile* file, kxDataStream* setupStream, const char* path) {
  kxFile* out = kxFile_ctor(nullptr, true);
  const bool opened = file && setupStream && path && out && kxFile_openOwnName(out, path, "wbx");
  const int error = errno;
  const bool written = opened && extractInto(file, setupStream, out, path);
  kxOOP_release(out);
  if (!opened) errno = error;
  return written;
}

bool kxPkgFormat_writePkgFile(kxPkgFile* file, kxString* baseDir, kxDataStream* setupStream, kxPkgBatch* batch) {
  std::string dir;
  if (!file || !setupStream || !batch || !makeFolder(file, baseDir, &dir)) return false;
  const char* name = kxString_get(file->fileName);
  if (!kxPkgPath_isSafeName(name)) {
    kxLc_log("kxPkgFormat_writePkgFile: refusing file name: %s\n", name);
    return false;
  }
  const std::string path = kxPkgPath_join(dir, name);
  errno = 0;
  if (!file->overwrite && kxFile_fileExist(path.c_str())) {
    kxLc_log("kxPkgFormat_writePkgFile: skipping file marked as not to overwrite: %s...\n", path.c_str());
    return true;
  }
  // Whether the file is there cannot be told without a descriptor: it must not be overwritten.
  if (kxPkgText_outOfDescriptors(errno)) return unopened(path);
  return writeBeside(file, dir, name, setupStream, batch);
}
