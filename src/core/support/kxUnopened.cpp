/*
 * Keeps the first resource that could not be opened because descriptors ran out, shared under one
 * mutex, and turns it into a single message line. kxUnopened_note takes only paths that still lead
 * somewhere and makes them absolute. kxUnopened_noteNamed keeps the text as given.
 * kxUnopened_first and kxUnopened_line only read what was kept.
 */
#include "kxUnopened.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>

namespace {

std::mutex unopenedLock;
std::string firstUnopened;
int firstError = 0;

void keepFirst(std::string what, int error) {
  std::lock_guard<std::mutex> guard(unopenedLock);
  // Once a resource is kept, later notes are dropped, so the line always names the first failure.
  if (!firstUnopened.empty()) return;
  firstUnopened = std::move(what);
  firstError = error;
}

// The path from the root: the line names the resource wherever the program was started from.
std::string fromRoot(const char* path) {
  if (path[0] == '/') return path;
  char here[PATH_MAX];
  // When getcwd fails the relative path is kept as given; otherwise cwd "/home/x" and "./fonts"
  // give "/home/x/fonts".
  if (!getcwd(here, sizeof here)) return path;
  std::string whole = here;
  if (whole.back() != '/') whole += '/';
  return whole + (std::strncmp(path, "./", 2) == 0 ? path + 2 : path);
}

}  // namespace

bool kxUnopened_lackOfDescriptors(int error) { return error == EMFILE || error == ENFILE; }

void kxUnopened_note(const char* path, int error) {
  // errno is restored at the end because faccessat and getcwd may change it and the caller may
  // still read it.
  const int saved = errno;
  // Asking whether the path leads anywhere costs no descriptor.
  if (path && *path && kxUnopened_lackOfDescriptors(error) && faccessat(AT_FDCWD, path, F_OK, 0) == 0) {
    keepFirst(fromRoot(path), error);
  }
  errno = saved;
}

void kxUnopened_noteNamed(const char* what, int error) {
  if (what && *what && kxUnopened_lackOfDescriptors(error)) keepFirst(what, error);
}

std::string kxUnopened_first() {
  std::lock_guard<std::mutex> guard(unopenedLock);
  return firstUnopened;
}

std::string kxUnopened_line(const char* who) {
  std::lock_guard<std::mutex> guard(unopenedLock);
  if (firstUnopened.empty()) return {};
  return std::string(who ? who : "kestrix") + ": cannot open " + firstUnopened + ": " + std::strerror(firstError) + "\n";
}
