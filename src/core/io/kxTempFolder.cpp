#include "kxTempFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "kxCu.h"

namespace {

// Why the path names no folder this process may make entries in; empty when it does.
std::string whyNoWritableFolder(const std::string& folder) {
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0) {
    return errno == ENOENT ? "it does not exist" : std::string("it cannot be examined: ") + std::strerror(errno);
  }
  if (!S_ISDIR(info.st_mode)) return "it is not a folder";
  if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
    return "this process cannot write in it and search it";
  }
  return "";
}

// Why the folder's file system takes no new entry; empty when it does. A file system that counts
// no blocks or no inodes at all has no such limit.
std::string whyFull(const std::string& folder) {
  struct statvfs space {};
  if (statvfs(folder.c_str(), &space) != 0) return "";
  if (space.f_blocks > 0 && space.f_bavail == 0) return "its file system has no free blocks";
  if (space.f_files > 0 && space.f_favail == 0) return "its file system has no free inodes";
  return "";
}

}  // namespace

std::string kxTempFolder_path() {
  std::string folder = kxCu_tempDirValue();
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  kxCu_fixDosPath(folder.data());
  folder.resize(std::strlen(folder.c_str()));
  return folder;
}

std::string kxTempFolder_whyUnusable(const std::string& folder, std::size_t longest) {
  if (folder.size() + longest >= PATH_MAX) {
    return "names made in it would reach the system's path limit of " + std::to_string(PATH_MAX) + " bytes";
  }
  std::string why = whyNoWritableFolder(folder);
  return why.empty() ? whyFull(folder) : why;
}

std::string kxTempFolder_failureLine(const char* program, std::size_t longest) {
  const std::string folder = kxTempFolder_path();
  const std::string why = kxTempFolder_whyUnusable(folder, longest);
  if (why.empty()) return "";
  return std::string(program ? program : "kestrix") + ": the temporary folder \"" + folder + "\" is unusable: " + why +
         "\n";
}
