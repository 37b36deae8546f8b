// What a program under test makes, put before the C library by LD_PRELOAD in the programs the
// whole-program tests start: every file or folder it creates (mkdir, mkdtemp, mkstemp and the
// opens that may create) is appended as an absolute path, one a line, to the file that
// KX_TEST_MADE_LOG names; nothing is recorded where that variable is unset or empty.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The folder a path relative to dirFd starts from; empty when it cannot be told.
std::string baseOf(int dirFd) {
  char folder[PATH_MAX] = {};
  if (dirFd == AT_FDCWD) return getcwd(folder, sizeof folder) ? folder : "";
  const std::string link = "/proc/self/fd/" + std::to_string(dirFd);
  const ssize_t length = readlink(link.c_str(), folder, sizeof folder - 1);
  return length > 0 ? std::string(folder, static_cast<std::size_t>(length)) : "";
}

// Appends the made path, keeping errno as the call left it.
void note(int dirFd, const char* path) {
  const char* log = std::getenv("KX_TEST_MADE_LOG");
  if (!log || !*log || !path) return;
  const int saved = errno;
  const std::string line = (path[0] == '/' ? std::string(path) : baseOf(dirFd) + "/" + path) + "\n";
  const int fd = static_cast<int>(syscall(SYS_openat, AT_FDCWD, log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600));
  if (fd >= 0) {
    (void)!write(fd, line.data(), line.size());
    close(fd);
  }
  errno = saved;
}

template <typename F>
F next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// Whether the open may create: O_CREAT (a new name) or O_TMPFILE (an unnamed file, not noted).
bool mayCreate(int flags) { return (flags & O_CREAT) != 0; }

// The open through the next definition, noted when it created the file (it did not exist before).
template <typename Open>
int openNoting(Open open, int dirFd, const char* path, int flags, mode_t mode) {
  struct stat before {};
  const bool existed = !mayCreate(flags) || fstatat(dirFd, path, &before, AT_SYMLINK_NOFOLLOW) == 0;
  const int fd = open(dirFd, path, flags, mode);
  if (fd >= 0 && !existed) note(dirFd, path);
  return fd;
}

mode_t modeOf(int flags, va_list arguments) { return mayCreate(flags) ? va_arg(arguments, mode_t) : 0; }

using OpenAt = int (*)(int, const char*, int, ...);

int viaOpenAt(const char* name, int dirFd, const char* path, int flags, mode_t mode) {
  return openNoting(next<OpenAt>(name), dirFd, path, flags, mode);
}

int viaOpen(const char* name, int dirFd, const char* path, int flags, mode_t mode) {
  auto open = next<int (*)(const char*, int, ...)>(name);
  return openNoting([open](int, const char* p, int f, mode_t m) { return open(p, f, m); }, dirFd, path, flags, mode);
}

// True when the stdio mode creates a missing file.
bool fopenCreates(const char* mode) { return mode && (mode[0] == 'w' || mode[0] == 'a'); }

FILE* fopenNoting(const char* name, const char* path, const char* mode) {
  struct stat before {};
  const bool existed = !fopenCreates(mode) || stat(path, &before) == 0;
  FILE* file = next<FILE* (*)(const char*, const char*)>(name)(path, mode);
  if (file && !existed) note(AT_FDCWD, path);
  return file;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = modeOf(flags, arguments);
  va_end(arguments);
  return viaOpen("open", AT_FDCWD, path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = modeOf(flags, arguments);
  va_end(arguments);
  return viaOpen("open64", AT_FDCWD, path, flags, mode);
}

int openat(int dirFd, const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = modeOf(flags, arguments);
  va_end(arguments);
  return viaOpenAt("openat", dirFd, path, flags, mode);
}

int openat64(int dirFd, const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = modeOf(flags, arguments);
  va_end(arguments);
  return viaOpenAt("openat64", dirFd, path, flags, mode);
}

int creat(const char* path, mode_t mode) { return open(path, O_WRONLY | O_CREAT | O_TRUNC, mode); }

FILE* fopen(const char* path, const char* mode) { return fopenNoting("fopen", path, mode); }

FILE* fopen64(const char* path, const char* mode) { return fopenNoting("fopen64", path, mode); }

int mkdir(const char* path, mode_t mode) {
  const int made = next<int (*)(const char*, mode_t)>("mkdir")(path, mode);
  if (made == 0) note(AT_FDCWD, path);
  return made;
}

int mkdirat(int dirFd, const char* path, mode_t mode) {
  const int made = next<int (*)(int, const char*, mode_t)>("mkdirat")(dirFd, path, mode);
  if (made == 0) note(dirFd, path);
  return made;
}

char* mkdtemp(char* pattern) {
  char* made = next<char* (*)(char*)>("mkdtemp")(pattern);
  if (made) note(AT_FDCWD, made);
  return made;
}

int mkostemp(char* pattern, int flags) {
  const int fd = next<int (*)(char*, int)>("mkostemp")(pattern, flags);
  if (fd >= 0) note(AT_FDCWD, pattern);
  return fd;
}

int mkstemp(char* pattern) {
  const int fd = next<int (*)(char*)>("mkstemp")(pattern);
  if (fd >= 0) note(AT_FDCWD, pattern);
  return fd;
}

}  // extern "C"
