/*
 * Opens a name without ever blocking and without truncating or following a link before it knows
 * what is there. kxNamedFile_open opens with O_TRUNC held back and O_NONBLOCK added, plus
 * O_NOFOLLOW when the flags create, truncate or append, then runs fstat on the descriptor. An
 * accepted kind goes to kxNamedFile_finish, which restores blocking mode and truncates; any other
 * kind goes to kxNamedFile_refuse, which closes it. kxNamedFile_oddKind looks at the name again,
 * separately, only to word a message.
 */
#include "kxNamedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// A regular file always passes and a character device only with RegularOrDevice, so folders,
// FIFOs, sockets and block devices are always refused.
bool kxNamedFile_accepted(const struct stat& info, kxNamedFileKinds kinds) {
  return S_ISREG(info.st_mode) || (kinds == kxNamedFileKinds::RegularOrDevice && S_ISCHR(info.st_mode));
}

// Drops the descriptor with errno saying why it was refused.
int kxNamedFile_refuse(int fd, const struct stat& info) {
  close(fd);
  errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
  return -1;
}

// The blocking mode open(2) would have given, and the truncation held back until now (which, as
// open(2)'s, leaves a device alone).
int kxNamedFile_finish(int fd, int flags, const struct stat& info) {
  // Truncation is applied only to a regular file opened for writing, as open(2) would have done.
  const bool truncate = (flags & O_TRUNC) && (flags & O_ACCMODE) != O_RDONLY && S_ISREG(info.st_mode);
  const int status = fcntl(fd, F_GETFL);
  if (status < 0 || fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0 || (truncate && ftruncate(fd, 0) != 0)) {
    const int error = errno;
    close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

}  // namespace

int kxNamedFile_open(const char* path, int flags, mode_t mode, kxNamedFileKinds kinds) {
  if (!path) {
    errno = EINVAL;
    return -1;
  }
  const bool writes = (flags & (O_CREAT | O_TRUNC | O_APPEND)) != 0;
  // O_NONBLOCK keeps a FIFO from holding the open until its other end appears.
  const int fd = open(path, (flags & ~O_TRUNC) | O_NONBLOCK | O_CLOEXEC | (writes ? O_NOFOLLOW : 0), mode);
  if (fd < 0) return -1;
  struct stat info {};
  if (fstat(fd, &info) != 0) {
    const int error = errno;
    close(fd);
    errno = error;
    return -1;
  }
  return kxNamedFile_accepted(info, kinds) ? kxNamedFile_finish(fd, flags, info) : kxNamedFile_refuse(fd, info);
}

const char* kxNamedFile_oddKind(const char* path) {
  struct stat info {};
  // lstat, not stat: a link at the name is reported as a link rather than as what it points to.
  if (!path || lstat(path, &info) != 0 || S_ISREG(info.st_mode)) return nullptr;
  if (S_ISLNK(info.st_mode)) return "a symbolic link";
  if (S_ISFIFO(info.st_mode)) return "a FIFO";
  if (S_ISDIR(info.st_mode)) return "a folder";
  if (S_ISSOCK(info.st_mode)) return "a socket";
  return "a device";
}
