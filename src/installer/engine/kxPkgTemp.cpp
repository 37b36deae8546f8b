#include "kxPkgTemp.h"

#include <vector>

namespace {

const char* prefixOf(kxPkgTempKind kind) { return kind == kxPkgTempKind::File ? ".kxpkg-" : "kxpkg-"; }

// Room for the folder, a separator, the longer prefix, six characters and the terminator.
constexpr std::size_t kxPkgTemp_NameRoom = 16;

}  // namespace

int kxPkgTemp_make(const std::string& folder, kxPkgTempKind kind, std::string* path, int* cleanupSlot) {
  if (!path || !cleanupSlot) return -1;
  std::vector<char> made(folder.size() + kxPkgTemp_NameRoom);
  const int fd = kxLockedTemp_make(folder.c_str(), prefixOf(kind), kind, made.data(), made.size(), cleanupSlot);
  if (fd >= 0) *path = made.data();
  return fd;
}

int kxPkgTemp_sweep(const std::string& folder, kxPkgTempKind kind) {
  return kxLockedTemp_sweep(folder.c_str(), prefixOf(kind), kind);
}
