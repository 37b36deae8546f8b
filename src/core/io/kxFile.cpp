#include "kxFile.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>

#include "kxDm.h"
#include "kxLockedTemp.h"
#include "kxNamedFile.h"
#include "kxSignalCleanup.h"
#include "kxString.h"
#include "kxTempFolder.h"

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

// The process's private temporary folder ("kx-" and six letters or digits): made on first use,
// held locked while the process lives and removed with its contents at exit. A later process of
// the same user removes the folders of processes that were killed (nobody holds them any more)
// before it makes its own. A forked child gets a folder of its own and never removes its
// parent's.
struct kxTmpFolder {
  std::mutex lock;
  char path[PATH_MAX] = {};
  int lockFd = -1;
  int cleanupSlot = -1;
  pid_t owner = 0;
  bool exitHookSet = false;
};

constexpr const char* kxTmpFolder_Prefix = "kx-";

kxTmpFolder& tmpFolder() {
  static kxTmpFolder folder;
  return folder;
}

// True while the path still names the folder whose descriptor the process holds.
bool pathIsHeld(const kxTmpFolder& folder) {
  struct stat named {}, held {};
  return folder.lockFd >= 0 && lstat(folder.path, &named) == 0 && fstat(folder.lockFd, &held) == 0 &&
         S_ISDIR(named.st_mode) && named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

// Forgets the folder, removing it when this process made it and it is still where it was made. A
// forked child only closes its copy of the parent's descriptor, which leaves the parent's lock
// held.
void dropTmpFolder(kxTmpFolder& folder) {
  if (folder.owner == getpid() && pathIsHeld(folder)) {
    kxDm_emptyFolder(folder.lockFd);
    rmdir(folder.path);
  }
  kxSignalCleanup_remove(std::exchange(folder.cleanupSlot, -1));
  if (folder.lockFd >= 0) close(folder.lockFd);
  folder.lockFd = -1;
  folder.path[0] = '\0';
}

void removeTmpFolder() {
  kxTmpFolder& folder = tmpFolder();
  std::lock_guard<std::mutex> guard(folder.lock);
  if (folder.owner == getpid()) dropTmpFolder(folder);
}

// A fresh locked folder under base once the stale ones there are gone; false when none can be made.
bool makeFolderIn(const char* base, kxTmpFolder& folder) {
  kxLockedTemp_sweep(base, kxTmpFolder_Prefix, kxLockedTempKind::Folder);
  folder.lockFd = kxLockedTemp_make(base, kxTmpFolder_Prefix, kxLockedTempKind::Folder, folder.path,
                                    sizeof folder.path, &folder.cleanupSlot);
  return folder.lockFd >= 0;
}

// The folder's path, made when this process has none yet or it has been removed; null when it
// cannot be made. Only the temporary folder takes it, and only when that folder is usable, so that
// nothing is made where the program would then refuse to start. Called with the folder's lock held.
const char* privateFolder(kxTmpFolder& folder) {
  if (folder.owner == getpid() && pathIsHeld(folder)) return folder.path;
  dropTmpFolder(folder);
  const std::string base = kxTempFolder_path();
  if (!kxTempFolder_whyUnusable(base, kxTempFolder_LongestOwnName).empty() || !makeFolderIn(base.c_str(), folder)) {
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

// open(2)'s flags for a stdio mode: "r", "w" or "a", then "+" for update and "x" for exclusive
// creation ("b", "t" and the rest mean nothing here, as to fopen); the mode fdopen takes for them
// into stdioMode. False for any other first letter.
bool modeFlags(const char* mode, int* flags, std::string* stdioMode) {
  const char kind = mode[0];
  if (kind != 'r' && kind != 'w' && kind != 'a') return false;
  const bool update = std::strchr(mode + 1, '+') != nullptr;
  *flags = update ? O_RDWR : (kind == 'r' ? O_RDONLY : O_WRONLY);
  if (kind == 'w') *flags |= O_CREAT | O_TRUNC;
  if (kind == 'a') *flags |= O_CREAT | O_APPEND;
  if (kind != 'r' && std::strchr(mode + 1, 'x')) *flags |= O_EXCL;
  *stdioMode = std::string(1, kind) + (update ? "+" : "");
  return true;
}

// The stream of the file at path opened with the stdio mode, or null with errno. Where a user or
// a neighbour may have put something else under the name, a mode that creates, truncates or
// appends never goes through a symbolic link, and no open waits on a FIFO; a FIFO or socket is
// refused, a device is taken.
FILE* openNamed(const char* path, const char* mode) {
  int flags = 0;
  std::string stdioMode;
  if (!modeFlags(mode, &flags, &stdioMode)) {
    errno = EINVAL;
    return nullptr;
  }
  const int fd = kxNamedFile_open(path, flags, 0666, kxNamedFileKinds::RegularOrDevice);
  FILE* handle = fd >= 0 ? fdopen(fd, stdioMode.c_str()) : nullptr;
  if (!handle && fd >= 0) close(fd);
  return handle;
}

// The stream fopen gives for the name and the mode as they stand, or null with errno. Its
// descriptor is then closed on exec, as the framework's other descriptors are, which changes
// nothing the stream does.
FILE* openAsStdio(const char* path, const char* mode) {
  FILE* handle = std::fopen(path, mode);
  if (handle) fcntl(fileno(handle), F_SETFD, fcntl(fileno(handle), F_GETFD) | FD_CLOEXEC);
  return handle;
}

using kxFileOpener = FILE* (*)(const char* path, const char* mode);

// Closes the device and opens its name with the mode through opener; false leaves it closed.
bool openWith(kxFile* self, const char* mode, kxFileOpener opener) {
  kxBaseIO_close(self);
  if (!self->fileName || kxString_length(self->fileName) == 0 || !mode) return false;
  if (strnlen(mode, kxBaseIO_ModeSize) >= kxBaseIO_ModeSize) return false;
  self->handle = opener(kxString_get(self->fileName), mode);
  if (!self->handle) return false;
  kxBaseIO_setOpenMode(self, mode);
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

bool kxFile::open(kxFile* self, const char* mode) { return openWith(self, mode, openAsStdio); }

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

bool kxFile_openOwnName(kxFile* self, const char* name, const char* mode) {
  if (!self) return false;
  kxBaseIO_close(self);
  kxFile_setFileName(self, kxStringKey(name).get());
  return openWith(self, mode, openNamed);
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
  const std::string made = std::string(path) + "/kx" + name;
  if (made.size() >= static_cast<std::size_t>(kxFile_TmpNameSize)) return false;
  std::memcpy(buffer, made.c_str(), made.size() + 1);
  return true;
}

bool kxFile::fileExist(kxClassRecord*, const char* path) {
  const int fd = path ? ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
  if (fd < 0) return false;
  ::close(fd);
  return true;
}
