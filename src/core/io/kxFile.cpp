#include "kxFile.h"

#include <ftw.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

#include "kxCu.h"
#include "kxString.h"

KX_DEFINE_CLASS(kxFile)

namespace {

// The handle of an open device, or null. A device belongs to one thread at a time, so its
// transfers use the stdio calls that take no lock.
FILE* openHandle(kxFile* self) { return kxBaseIO_hasOpenMode(self) ? self->handle : nullptr; }

// Transfers up to this many bytes go byte by byte through the buffer macros of stdio, which cost
// no call; the typed values of a data stream are all this small.
constexpr kxInt64 kxFileSmallTransfer = 16;

bool seek(kxFile* self, kxInt64 offset, int whence) {
  FILE* handle = openHandle(self);
  return handle && fseeko(handle, static_cast<off_t>(offset), whence) == 0;
}

// The process's private temporary folder: made on first use, removed with its contents at exit.
// A forked child gets a folder of its own and never removes its parent's.
struct kxTmpFolder {
  std::mutex lock;
  char path[kxCu_PathBufferSize] = {};
  pid_t owner = 0;
  bool exitHookSet = false;
};

kxTmpFolder& tmpFolder() {
  static kxTmpFolder folder;
  return folder;
}

int removeEntry(const char* path, const struct stat*, int, struct FTW*) {
  remove(path);
  return 0;
}

void removeTmpFolder() {
  kxTmpFolder& folder = tmpFolder();
  std::lock_guard<std::mutex> guard(folder.lock);
  if (folder.path[0] == '\0' || folder.owner != getpid()) return;
  nftw(folder.path, removeEntry, 16, FTW_DEPTH | FTW_PHYS);
  folder.path[0] = '\0';
}

// mkdtemp under base; false when the template does not fit or the folder cannot be made.
bool makeFolderIn(const char* base, char* path) {
  const int length = std::snprintf(path, kxCu_PathBufferSize, "%s/kx-XXXXXX", base);
  return length > 0 && length < static_cast<int>(kxCu_PathBufferSize) && mkdtemp(path) != nullptr;
}

// True while the folder this process made is still there as a directory of its user.
bool folderIsOurs(const kxTmpFolder& folder) {
  struct stat info {};
  return folder.path[0] != '\0' && folder.owner == getpid() && lstat(folder.path, &info) == 0 &&
         S_ISDIR(info.st_mode) && info.st_uid == geteuid();
}

// The folder's path, made when this process has none yet or it has been removed; null when it
// cannot be made. Called with the folder's lock held.
const char* privateFolder(kxTmpFolder& folder) {
  if (folderIsOurs(folder)) return folder.path;
  char base[kxCu_PathBufferSize];
  if (!(kxCu_getTempDir(base) && makeFolderIn(base, folder.path)) && !makeFolderIn("/tmp", folder.path)) {
    folder.path[0] = '\0';
    return nullptr;
  }
  folder.owner = getpid();
  if (!folder.exitHookSet) folder.exitHookSet = std::atexit(removeTmpFolder) == 0;
  return folder.path;
}

// 32 hexadecimal digits from the kernel's random source; false when it gives too few bytes.
bool randomHex(char* output) {
  unsigned char bytes[16];
  if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) return false;
  for (size_t i = 0; i < sizeof bytes; ++i) std::snprintf(output + 2 * i, 3, "%02x", bytes[i]);
  return true;
}

}  // namespace

bool kxFile::create(kxFile* self) {
  self->handle = nullptr;
  return kxFields_create(self);
}

kxBaseClass* kxFile::clone(kxFile*, kxFile*) { return nullptr; }

void kxFile::destroy(kxFile* self) {
  kxBaseIO_close(self);
  kxFields_destroy(self);
}

bool kxFile::open(kxFile* self, const char* mode) {
  kxBaseIO_close(self);
  if (!self->fileName || kxString_length(self->fileName) == 0 || !mode) return false;
  if (strnlen(mode, kxBaseIO_ModeSize) >= kxBaseIO_ModeSize) return false;
  self->handle = fopen(kxString_get(self->fileName), mode);
  if (!self->handle) return false;
  kxBaseIO_setOpenMode(self, mode);
  return true;
}

void kxFile::close(kxFile* self) {
  if (self->handle) fclose(self->handle);
  self->handle = nullptr;
  kxSuper<kxFile>()->close(self);
}

bool kxFile::goToBegin(kxFile* self) { return seek(self, 0, SEEK_SET); }

bool kxFile::goToEnd(kxFile* self) { return seek(self, 0, SEEK_END); }

bool kxFile::goTo(kxFile* self, kxInt64 offset) { return seek(self, offset, SEEK_CUR); }

bool kxFile::goToAbs(kxFile* self, kxInt64 offset) { return seek(self, offset, SEEK_SET); }

kxInt64 kxFile::getPos(kxFile* self) {
  FILE* handle = openHandle(self);
  return handle ? static_cast<kxInt64>(ftello(handle)) : 0;
}

void kxFile::flush(kxFile* self) {
  if (FILE* handle = openHandle(self)) fflush(handle);
}

bool kxFile::isAtEnd(kxFile* self) {
  FILE* handle = openHandle(self);
  return !handle || feof_unlocked(handle) != 0;
}

kxInt64 kxFile::readBytes(kxFile* self, void* destination, kxInt64 count) {
  FILE* handle = openHandle(self);
  if (!handle || !destination || count <= 0) return 0;
  if (count > kxFileSmallTransfer) {
    return static_cast<kxInt64>(fread_unlocked(destination, 1, static_cast<size_t>(count), handle));
  }
  return kxFile_getBytes(handle, destination, count);
}

kxInt64 kxFile::writeBytes(kxFile* self, const void* source, kxInt64 count) {
  FILE* handle = openHandle(self);
  if (!handle || !source || count <= 0) return 0;
  if (count > kxFileSmallTransfer) {
    return static_cast<kxInt64>(fwrite_unlocked(source, 1, static_cast<size_t>(count), handle));
  }
  return kxFile_putBytes(handle, source, count);
}

bool kxFile::openFile(kxFile* self, const char* name, const char* mode) {
  kxBaseIO_close(self);
  kxFile_setFileName(self, kxStringKey(name).get());
  return kxBaseIO_open(self, mode);
}

void kxFile::setFileName(kxFile* self, kxString* name) {
  if (!name || !self->fileName || kxBaseIO_isOpen(self)) return;
  kxBaseClass_assign(self->fileName, name);
}

kxString* kxFile::getFileName(kxFile* self) { return self->fileName; }

bool kxFile::renameFile(kxClassRecord*, const char* from, const char* to) {
  return from && to && rename(from, to) == 0;
}

bool kxFile::deleteFile(kxClassRecord*, const char* path) { return path && remove(path) == 0; }

bool kxFile::tmpFile(kxClassRecord*, char* buffer) {
  if (!buffer) return false;
  kxTmpFolder& folder = tmpFolder();
  std::lock_guard<std::mutex> guard(folder.lock);
  const char* path = privateFolder(folder);
  char name[33];
  if (!path || !randomHex(name)) return false;
  const int length = std::snprintf(nullptr, 0, "%s/kx%s", path, name);
  if (length < 0 || length >= kxFile_TmpNameSize) return false;
  std::snprintf(buffer, kxFile_TmpNameSize, "%s/kx%s", path, name);
  return true;
}

bool kxFile::fileExist(kxClassRecord*, const char* path) {
  FILE* handle = path ? fopen(path, "r") : nullptr;
  if (!handle) return false;
  fclose(handle);
  return true;
}
