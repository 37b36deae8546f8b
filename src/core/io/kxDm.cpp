#include "kxDm.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "kxUnopened.h"

namespace {

constexpr mode_t kxDm_FolderMode = 0700;
constexpr int kxDm_OpenFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// Per thread, so that a worker thread passing no destination cannot clobber another's result.
thread_local char currentDirBuffer[kxDm_PathBufferSize];
thread_local char extractBuffer[kxDm_PathBufferSize];
thread_local char makePathBuffer[kxDm_PathBufferSize];
thread_local char dirNameBuffer[kxDm_PathBufferSize];

bool isDotEntry(const char* name) { return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0; }

bool isComponentSeparator(char c) { return c == '/' || c == '\\' || c == ':'; }

// The fixing is done in place on the string's bytes and may shorten it.
void fixSeparators(std::string& text) {
  kxCu_fixDosPath(text.data());
  text.resize(std::strlen(text.c_str()));
}

// Copies text into destination when it fits whole; a cut path would name another file.
char* deliverText(const std::string& text, char* destination, std::size_t size) {
  if (!destination || text.size() >= size) return nullptr;
  std::memcpy(destination, text.c_str(), text.size() + 1);
  return destination;
}

// ---- listing -----------------------------------------------------------------------------------

// A name, its type (the S_IFMT bits, never following a link) and its inode when its folder was
// listed.
struct kxDmListed {
  std::string name;
  mode_t type;
  dev_t device;
  ino_t inode;
};

// Every entry of the open folder but "." and "..", read from its start.
std::vector<kxDmListed> listFolder(int folderFd) {
  std::vector<kxDmListed> listed;
  if (lseek(folderFd, 0, SEEK_SET) != 0) return listed;
  alignas(8) char records[4096];
  long size = 0;
  while ((size = syscall(SYS_getdents64, folderFd, records, sizeof records)) > 0) {
    for (long at = 0; at < size;) {
      const auto* entry = reinterpret_cast<const dirent64*>(records + at);
      if (entry->d_reclen == 0) return listed;
      at += entry->d_reclen;
      if (isDotEntry(entry->d_name)) continue;
      struct stat info;
      if (fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0) {
        listed.push_back({entry->d_name, static_cast<mode_t>(info.st_mode & S_IFMT), info.st_dev, info.st_ino});
      }
    }
  }
  return listed;
}

// ---- scanning ----------------------------------------------------------------------------------

struct Scan {
  const char* pattern;
  bool recursive;
  kxDm_EnumCallback callback;
  void* data;
};

// An entry matches by the text after its name's last '.', never the first character: a hidden
// name such as .profile has no extension.
bool matchesPattern(const char* name, const char* pattern) {
  if (std::strcmp(pattern, "*") == 0 || std::strcmp(pattern, "*.*") == 0) return true;
  const char* dot = std::strrchr(name, '.');
  return dot && dot != name && std::strcmp(dot + 1, pattern) == 0;
}

// Builds "folder/name" with separators fixed; false when it needs the whole buffer or more.
bool entryPath(char (&path)[kxDm_PathBufferSize], const char* folder, const char* name) {
  const int len = std::snprintf(path, sizeof path, "%s/%s", folder, name);
  if (len < 0 || static_cast<std::size_t>(len) >= sizeof path) return false;
  kxCu_fixRelativePath(kxCu_fixDosPath(path));
  return true;
}

// The entries of the folder at path, opened without following a link at its end and read only
// when it is still the folder listed as identity: one swapped for another since is not scanned.
// The folder is held open only while it is read.
std::vector<kxDmListed> listFolderAt(const std::string& path, const kxDmListed& identity) {
  const int fd = open(path.c_str(), kxDm_OpenFolderFlags);
  if (fd < 0) {
    kxUnopened_note(path.c_str(), errno);
    return {};
  }
  struct stat info;
  std::vector<kxDmListed> listed;
  if (fstat(fd, &info) == 0 && info.st_dev == identity.device && info.st_ino == identity.inode) {
    listed = listFolder(fd);
  }
  close(fd);
  return listed;
}

// One folder of a scan: the path the system knows it by, the caller's path for it (as reported),
// its entries and the next one to report.
struct ScanLevel {
  std::string openPath;
  std::string folderPath;
  std::vector<kxDmListed> listed;
  std::size_t next;
};

// Reports the listed entries of the folder whose path the system knows as openPath and the caller
// as folderPath, a subfolder's entries before its own. A link to a folder is reported but never
// entered, so links cannot loop a scan or lead it out of the tree. No descriptor is held while a
// callback runs or a subfolder is scanned, so a process with one to spare scans any tree; the
// folders under way are kept on the heap, not a stack frame each.
void scanListed(const std::string& openPath, const char* folderPath, std::vector<kxDmListed> listed,
                const Scan& scan) {
  std::vector<ScanLevel> levels;
  levels.push_back({openPath, folderPath, std::move(listed), 0});
  while (true) {
    ScanLevel& level = levels.back();
    if (level.next == level.listed.size()) {
      const std::string path = std::move(level.folderPath);
      levels.pop_back();
      if (levels.empty()) return;
      const std::string& name = levels.back().listed[levels.back().next - 1].name;
      if (matchesPattern(name.c_str(), scan.pattern)) scan.callback(path.c_str(), name.c_str(), scan.data);
      continue;
    }
    const kxDmListed& entry = level.listed[level.next++];
    char path[kxDm_PathBufferSize];
    if (!entryPath(path, level.folderPath.c_str(), entry.name.c_str())) continue;
    if (scan.recursive && entry.type == S_IFDIR) {
      std::string below = level.openPath + "/" + entry.name;
      std::vector<kxDmListed> inside = listFolderAt(below, entry);
      levels.push_back({std::move(below), path, std::move(inside), 0});
    } else if (matchesPattern(entry.name.c_str(), scan.pattern)) {
      scan.callback(path, entry.name.c_str(), scan.data);
    }
  }
}

// ---- deleting ----------------------------------------------------------------------------------

// A file goes only when it opens for reading (non-blocking, so a FIFO cannot stall the walk); when
// the process has no descriptor left to try, its permission decides instead.
bool readable(int parentFd, const char* name) {
  const int fileFd = openat(parentFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fileFd >= 0) {
    close(fileFd);
    return true;
  }
  return (errno == EMFILE || errno == ENFILE) && faccessat(parentFd, name, R_OK, AT_SYMLINK_NOFOLLOW) == 0;
}

// Removes an entry that is no folder: a link as a link, a file when it may go (readable).
void deleteNonFolder(int folderFd, const kxDmListed& entry) {
  if (entry.type == S_IFLNK || readable(folderFd, entry.name.c_str())) unlinkat(folderFd, entry.name.c_str(), 0);
}

// One folder of a deletion walk: its entries still to handle, and the folder above it as it was
// when the walk came down, which the climb back through ".." has to find again.
struct DeleteLevel {
  std::vector<kxDmListed> entries;
  std::size_t next;
  dev_t parentDevice;
  ino_t parentInode;
};

// Goes down into the folder entry of the open folder *fd: the walk's folder becomes the entry,
// listed on a new level, and the parent is let go, so that however deep the walk goes it holds at
// most two descriptors, which a process near its limit still has. The folder is opened without
// following a link, so neither a link nor a long path can redirect the deletion. When it does not
// open, the walk stays where it is and the folder is left, its error kept in *failure unless an
// earlier one is there.
void descend(int* fd, const std::string& name, std::vector<DeleteLevel>& levels, int* failure) {
  struct stat parent;
  const int folderFd = openat(*fd, name.c_str(), kxDm_OpenFolderFlags);
  if (folderFd < 0 || fstat(*fd, &parent) != 0) {
    if (*failure == 0) *failure = errno;
    if (folderFd >= 0) close(folderFd);
    return;
  }
  close(*fd);
  *fd = folderFd;
  levels.push_back({listFolder(folderFd), 0, parent.st_dev, parent.st_ino});
}

// Climbs from the emptied folder *fd to its parent through "..", removing it there, and drops its
// level. The parent is used again only when ".." still leads to the folder the walk came down
// from: a folder moved meanwhile is never emptied in a wrong place. The parent's descriptor, -1
// once the walk lost its way.
int climb(int fd, std::vector<DeleteLevel>& levels) {
  const int upFd = openat(fd, "..", kxDm_OpenFolderFlags);
  close(fd);
  struct stat up;
  const bool found = upFd >= 0 && fstat(upFd, &up) == 0 && up.st_dev == levels.back().parentDevice &&
                     up.st_ino == levels.back().parentInode;
  levels.pop_back();
  if (!found) {
    if (upFd >= 0) close(upFd);
    return -1;
  }
  const DeleteLevel& parent = levels.back();
  unlinkat(upFd, parent.entries[parent.next - 1].name.c_str(), AT_REMOVEDIR);
  return upFd;
}

// Deletes the entries of the open folder fd, which it takes over, folders with everything in
// them. The walk keeps its levels on the heap and costs a constant number of system calls a level,
// so a tree of any depth goes. The folder's descriptor once it is done (it may be another), -1
// when the walk lost it; why the first folder left did not open in *failure.
int deleteEntries(int fd, std::vector<kxDmListed> entries, int* failure) {
  std::vector<DeleteLevel> levels;
  levels.push_back({std::move(entries), 0, 0, 0});
  while (fd >= 0) {
    DeleteLevel& level = levels.back();
    if (level.next == level.entries.size()) {
      if (levels.size() == 1) return fd;
      fd = climb(fd, levels);
      continue;
    }
    const kxDmListed& entry = level.entries[level.next++];
    if (entry.type == S_IFDIR) {
      descend(&fd, entry.name, levels, failure);
    } else {
      deleteNonFolder(fd, entry);
    }
  }
  return -1;
}

bool isSymbolicLink(const char* path) {
  struct stat info;
  return lstat(path, &info) == 0 && S_ISLNK(info.st_mode);
}

// ---- creating ----------------------------------------------------------------------------------

bool isFolder(const char* path) {
  struct stat info;
  return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

// A plain file already in the way is a failure, not a folder that exists.
bool ensureFolder(const char* path) {
  if (mkdir(path, kxDm_FolderMode) == 0) return true;
  if (errno != EEXIST) return false;
  if (isFolder(path)) return true;
  errno = EEXIST;
  return false;
}

// ---- relative paths ----------------------------------------------------------------------------

struct Segments {
  bool absolute = false;
  std::vector<std::string_view> names;
};

// Splits at '/', dropping empty and "." segments; ".." takes back the previous name, stays above
// the root of an absolute path, and is kept where a relative path climbs above its start.
Segments normalize(std::string_view path) {
  Segments result;
  result.absolute = !path.empty() && path.front() == '/';
  while (!path.empty()) {
    const std::size_t cut = path.find('/');
    const std::string_view name = path.substr(0, cut);
    path = cut == std::string_view::npos ? std::string_view{} : path.substr(cut + 1);
    if (name.empty() || name == ".") continue;
    if (name != "..") {
      result.names.push_back(name);
    } else if (!result.names.empty() && result.names.back() != "..") {
      result.names.pop_back();
    } else if (!result.absolute) {
      result.names.push_back(name);
    }
  }
  return result;
}

void appendSegment(std::string& text, std::string_view name) {
  if (!text.empty()) text += '/';
  text += name;
}

// False when no relative form exists: different kinds of path, or a base that climbs above the
// shared part, whose folder names are unknown.
bool relativeText(const Segments& base, const Segments& path, std::string& text) {
  if (base.absolute != path.absolute) return false;
  std::size_t common = 0;
  while (common < base.names.size() && common < path.names.size() && base.names[common] == path.names[common]) {
    ++common;
  }
  for (std::size_t i = common; i < base.names.size(); ++i) {
    if (base.names[i] == "..") return false;
    appendSegment(text, "..");
  }
  for (std::size_t i = common; i < path.names.size(); ++i) appendSegment(text, path.names[i]);
  if (text.empty()) text.push_back('.');
  return true;
}

void clearBuffer(char* buffer, std::size_t size) {
  if (buffer && size > 0) buffer[0] = '\0';
}

// Copies path into a 1280-byte destination (which may be path itself); false when it does not
// fit.
bool copyPath(char* destination, const char* path) {
  const std::size_t len = strnlen(path, kxCu_PathBufferSize);
  if (len >= kxCu_PathBufferSize) return false;
  std::memmove(destination, path, len + 1);
  return true;
}

// The resolved, separator-fixed form of path; empty when it cannot be resolved.
std::string resolvedPath(const char* path) {
  char* resolved = realpath(path, nullptr);
  if (!resolved) return {};
  std::string text(resolved);
  std::free(resolved);
  fixSeparators(text);
  return text;
}

}  // namespace

bool kxDm_enumFiles(const char* folder, const char* pattern, bool recursive, kxDm_EnumCallback callback, void* data) {
  if (!folder || !pattern || !callback) return true;
  const int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    kxUnopened_note(folder, errno);
    return true;
  }
  std::vector<kxDmListed> listed = listFolder(fd);
  close(fd);
  scanListed(folder, folder, std::move(listed), Scan{pattern, recursive, callback, data});
  return true;
}

bool kxDm_changeDir(const char* path) { return path && chdir(path) == 0; }

bool kxDm_setCurrentDir(const char* path) { return kxDm_changeDir(path); }

char* kxDm_getCurrentDir(char* destination) {
  char current[kxDm_PathBufferSize];
  if (!getcwd(current, sizeof current)) std::strcpy(current, "/");
  kxCu_fixDosPath(current);
  char* target = destination ? destination : currentDirBuffer;
  std::memcpy(target, current, std::strlen(current) + 1);
  return target;
}

bool kxDm_makeDir(const char* path) {
  errno = 0;
  if (!path) {
    errno = EINVAL;
    return false;
  }
  char work[kxCu_PathBufferSize];
  if (!copyPath(work, path)) {
    errno = ENAMETOOLONG;
    return false;
  }
  // From the second character on, so that a leading '/' is never taken as a folder to create.
  for (char* p = work + 1; *p; ++p) {
    if (*p != '/') continue;
    *p = '\0';
    const bool made = ensureFolder(work);
    *p = '/';
    if (!made) return false;
  }
  return ensureFolder(work);
}

void kxDm_deleteDir(const char* path) {
  if (!path) return;
  if (isSymbolicLink(path)) {
    if (kxDm_dirExists(path)) unlink(path);
    return;
  }
  const int fd = open(path, kxDm_OpenFolderFlags);
  if (fd < 0) return;
  int failure = 0;
  const int emptied = deleteEntries(fd, listFolder(fd), &failure);
  if (emptied >= 0) close(emptied);
  rmdir(path);
}

// The caller's descriptor is only read through: a copy of it is taken for each folder inside, so
// that a folder of files is emptied without a descriptor to spare.
void kxDm_emptyFolder(int folderFd) {
  if (folderFd < 0) return;
  int failure = 0;
  for (const kxDmListed& entry : listFolder(folderFd)) {
    if (entry.type != S_IFDIR) {
      deleteNonFolder(folderFd, entry);
      continue;
    }
    const int copy = fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0 && failure == 0) failure = errno;
    const int back = copy >= 0 ? deleteEntries(copy, {entry}, &failure) : -1;
    if (back >= 0) close(back);
  }
  errno = failure;
}

bool kxDm_dirExists(const char* path) {
  if (!path) return false;
  DIR* dir = opendir(path);
  if (!dir) return false;
  closedir(dir);
  return true;
}

char* kxDm_extractPath(const char* path, char* destination) {
  return kxDm_extractPathTo(path, destination ? destination : extractBuffer, kxDm_PathBufferSize);
}

char* kxDm_extractPathTo(const char* path, char* destination, std::size_t size) {
  if (!path) return nullptr;
  std::string text(path);
  const std::size_t cut = text.rfind('/');
  if (cut != std::string::npos && cut > 0) text.resize(cut);
  fixSeparators(text);
  return deliverText(text, destination, size);
}

char* kxDm_makePath(const char* folder, const char* name, char* destination) {
  if (!name) return nullptr;
  std::string text = (folder && *folder) ? std::string(folder) + "/" + name : std::string(name);
  fixSeparators(text);
  return deliverText(text, destination ? destination : makePathBuffer, kxDm_PathBufferSize);
}

char* kxDm_getDirName(const char* path, char* destination) {
  if (!path) return nullptr;
  std::string text(path);
  for (std::size_t i = text.size(); i-- > 1;) {
    if (isComponentSeparator(text[i])) {
      text.erase(0, i + 1);
      break;
    }
  }
  fixSeparators(text);
  return deliverText(text, destination ? destination : dirNameBuffer, kxDm_PathBufferSize);
}

std::size_t kxDm_pathGetRelative(const char* base, const char* path, char* buffer, std::size_t size) {
  clearBuffer(buffer, size);
  std::string text;
  if (!base || !path || !relativeText(normalize(base), normalize(path), text)) return 0;
  if (buffer && text.size() < size) std::memcpy(buffer, text.c_str(), text.size() + 1);
  return text.size();
}

const char* kxDm_getRelativePath(const char* base, const char* path, char* destination) {
  if (!path) return nullptr;
  if (!destination) return path;
  if (!copyPath(destination, path)) {
    destination[0] = '\0';
    return nullptr;
  }
  if (!base || !*base) return destination;
  const std::string resolved = resolvedPath(path);
  if (resolved.empty()) return path;
  char relative[kxCu_PathBufferSize];
  const std::size_t len = kxDm_pathGetRelative(base, resolved.c_str(), relative, sizeof relative);
  if (len == 0 || len >= sizeof relative) return path;
  std::memcpy(destination, relative, len + 1);
  return destination;
}

const char* kxDm_getAbsolutePath(const char* path, char* buffer) {
  if (!path) return nullptr;
  const std::string resolved = buffer ? resolvedPath(path) : std::string{};
  if (resolved.empty()) return path;
  return deliverText(resolved, buffer, kxDm_AbsolutePathSize) ? buffer : path;
}
