/*
 * Checks package-given names and paths one component at a time, replaces a leading directory token
 * with the folder a kxOS function reports, joins two paths with one separator, and creates folder
 * chains one step at a time. Every check goes through eachComponent, which skips empty components,
 * so runs of "/" pass. makeDirs follows symbolic links at every step. makeDirsInside makes base
 * that way, then refuses links and non-folders below it, so the relative part is made only inside
 * base.
 */
#include "kxPkgPath.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "kxString.h"
#include "kxos.h"

namespace {

// Upper bound, in bytes, of the path makeDirs accepts and of base, "/" and relative together in
// makeDirsInside.
constexpr std::size_t kMaxPath = 4096;

// Calls visit(component) for every non-empty component between "/" separators; false as soon as
// visit answers false.
template <class Visit>
bool eachComponent(std::string_view path, Visit visit) {
  std::size_t start = 0;
  // The test is "<=" so that the component after the last "/" is still visited; for "a//b/" the
  // visits are "a" and "b", the empty pieces at 2 and 5 are skipped, and start 6 ends the loop.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start && !visit(path.substr(start, end - start))) return false;
    start = end + 1;
  }
  return true;
}

bool isSafeComponent(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (unsigned char c : name) {
    // Bytes are read unsigned, so UTF-8 bytes from 0x80 up pass; "/" can occur only in a name
    // handed to kxPkgPath_isSafeName, never in a component from eachComponent.
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

struct kxPkgToken {
  const char* name;
  char* (*folder)(char* buffer);
};

// "UserAppDir" is tried before "AppDir", which it contains.
constexpr kxPkgToken kTokens[] = {
    {"UserAppDir", &kxOS_getUserAppDirectory},
    {"AppDir", &kxOS_getSystemAppDirectory},
    {"UserDir", &kxOS_getUserDirectory},
};

const kxPkgToken* tokenOf(const char* text) {
  if (!text) return nullptr;
  for (const kxPkgToken& token : kTokens) {
    const std::size_t n = std::strlen(token.name);
    // Requiring the end or "/" after the name keeps "AppDirX" from counting as a token.
    if (std::strncmp(text, token.name, n) == 0 && (text[n] == '\0' || text[n] == '/')) return &token;
  }
  return nullptr;
}

bool isFolder(const char* path, bool followLinks) {
  struct stat info {};
  // lstat does not follow a link, so a link to a folder counts as no folder when followLinks is
  // false.
  const int result = followLinks ? stat(path, &info) : lstat(path, &info);
  return result == 0 && S_ISDIR(info.st_mode);
}

// mkdir of one step: true when it is a folder afterwards (a link is followed only when allowed).
bool makeStep(const std::string& path, unsigned mode, bool followLinks) {
  if (mkdir(path.c_str(), mode) == 0) return true;
  // Any other mkdir failure keeps its own errno; something existing that is no folder gives
  // ENOTDIR.
  if (errno != EEXIST) return false;
  if (isFolder(path.c_str(), followLinks)) return true;
  errno = ENOTDIR;
  return false;
}

}  // namespace

bool kxPkgPath_isSafeName(const char* name) { return name && isSafeComponent(name); }

bool kxPkgPath_isSafeRelative(const char* path) {
  return path && path[0] != '/' && eachComponent(path, isSafeComponent);
}

bool kxPkgPath_isSafeAbsolute(const char* path) {
  return path && path[0] == '/' && eachComponent(path, isSafeComponent);
}

bool kxPkgPath_hasToken(const char* text) { return tokenOf(text) != nullptr; }

bool kxPkgPath_replaceToken(const char* text, kxString* out) {
  if (!text || !out) return false;
  const kxPkgToken* token = tokenOf(text);
  if (!token) return kxString_set(out, text) != nullptr;
  const char* rest = text + std::strlen(token->name);
  char folder[kxOS_PathBufferSize] = {};
  // rest is either empty or starts with "/", so one "/" is dropped before the check; "AppDir"
  // alone gives rest "" and out becomes the folder itself.
  if (!kxPkgPath_isSafeRelative(rest[0] == '/' ? rest + 1 : rest) || !token->folder(folder) || !folder[0]) {
    return false;
  }
  // out is set only here, so every earlier false leaves it unchanged.
  return kxString_set(out, kxPkgPath_join(folder, rest).c_str()) != nullptr;
}

std::string kxPkgPath_join(std::string_view folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  if (name.empty()) return std::string(folder);
  while (folder.size() > 1 && folder.back() == '/') folder.remove_suffix(1);
  while (!name.empty() && name.front() == '/') name.remove_prefix(1);
  std::string joined(folder);
  if (joined.back() != '/') joined += '/';
  return joined.append(name);
}

bool kxPkgPath_makeDirs(const char* path, unsigned mode) {
  if (!path || !path[0] || std::strlen(path) >= kMaxPath) {
    // ENAMETOOLONG for a non-empty path that is too long, EINVAL for null or empty.
    errno = path && path[0] ? ENAMETOOLONG : EINVAL;
    return false;
  }
  const std::string_view text(path);
  // "/a/b" makes "/a" and then "/a/b"; "a/b" makes "./a" and then "./a/b". Folders made before a
  // failing step stay.
  std::string step = text[0] == '/' ? "" : ".";
  return eachComponent(text, [&](std::string_view name) {
    step.append("/").append(name);
    return makeStep(step, mode, true);
  });
}

bool kxPkgPath_makeDirsInside(const char* base, const char* relative, unsigned mode) {
  if (!kxPkgPath_isSafeRelative(relative)) {
    errno = EINVAL;
    return false;
  }
  if (!kxPkgPath_makeDirs(base, mode)) return false;
  std::string step(base);
  // The length is checked only after base has been made; an empty relative makes nothing below
  // base and gives true.
  if (step.size() + std::strlen(relative) + 1 >= kMaxPath) {
    errno = ENAMETOOLONG;
    return false;
  }
  return eachComponent(relative, [&](std::string_view name) {
    step.append("/").append(name);
    return makeStep(step, mode, false);
  });
}
