#include "kxos.h"

#include "kxModuleClasses.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <dlfcn.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if_arp.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <syslog.h>
#include <unistd.h>
#include <whereami.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <vector>

#include "kxCu.h"
#include "kxDirManager.h"
#include "kxDm.h"
#include "kxLibrary.h"
#include "kxStringArray.h"
#include "kxi18n.h"

extern char** environ;

namespace {

constexpr const char* kBundleTail = "/Contents/MacOS";
constexpr const char* kMacOSFolder = "/MacOS";

struct LocalPlace {
  const char* folder;
  const char* displayName;
};

constexpr LocalPlace kLocalPlaces[] = {
    {"", nullptr},
    {"Desktop", "Desktop"},
    {"Documents", "Documents"},
    {"Downloads", "Downloads"},
    {"Library/Mobile Documents/com~apple~CloudDocs", "iCloud Drive"},
};
constexpr kxInt32 kLocalPlaceCount = static_cast<kxInt32>(sizeof kLocalPlaces / sizeof kLocalPlaces[0]);

// Copies text into a buffer of size bytes; false, buffer untouched, when it would not fit.
bool copyFitting(char* buffer, std::size_t size, const char* text) {
  const std::size_t len = std::strlen(text);
  if (len >= size) return false;
  std::memcpy(buffer, text, len + 1);
  return true;
}

// The home folder into a path buffer: HOME, and where HOME is unset or empty the user's entry of
// the password database (an empty HOME would put the home at the file-system root); false, buffer
// empty, when neither names a folder or the path would not fit.
bool homeFolder(char* buffer) {
  buffer[0] = '\0';
  const char* home = std::getenv("HOME");
  if (home && *home) return copyFitting(buffer, kxOS_PathBufferSize, home);
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> strings(static_cast<std::size_t>(size > 0 ? size : 16384));
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, strings.data(), strings.size(), &found) != 0 || !found || !found->pw_dir ||
      !*found->pw_dir) {
    return false;
  }
  return copyFitting(buffer, kxOS_PathBufferSize, found->pw_dir);
}

// The home folder, then '/' and tail, separators fixed, into a path buffer; false, buffer empty,
// when there is no home folder or the path would not fit.
bool homePath(char* buffer, const char* tail) {
  if (!homeFolder(buffer)) return false;
  if (std::strlen(buffer) + 1 + std::strlen(tail) >= kxOS_PathBufferSize) {
    buffer[0] = '\0';
    return false;
  }
  std::strcat(buffer, "/");
  std::strcat(buffer, tail);
  kxCu_fixDosPath(buffer);
  return true;
}

// The executable's resolved path in new memory that the caller frees with kxm_free; null when it
// cannot be told.
char* executablePath() {
  const int length = wai_getExecutablePath(nullptr, 0, nullptr);
  if (length < 0) return nullptr;
  char* path = static_cast<char*>(kxm_alloc(length + 1));
  if (!path) return nullptr;
  if (wai_getExecutablePath(path, length, nullptr) != length) {
    kxm_free(path);
    return nullptr;
  }
  path[length] = '\0';
  return path;
}

// The Contents folder of the bundle that holds an executable path (".../<B>/Contents/MacOS/<name>"),
// cut in place; false when the executable does not lie in a bundle.
bool cutToBundleContents(char* path) {
  char* slash = std::strrchr(path, '/');
  if (!slash) return false;
  *slash = '\0';
  const std::size_t len = std::strlen(path);
  const std::size_t tailLen = std::strlen(kBundleTail);
  if (len < tailLen || std::strcmp(path + len - tailLen, kBundleTail) != 0) return false;
  path[len - std::strlen(kMacOSFolder)] = '\0';
  return true;
}

// Collapses every run of '/' into one, in place.
void collapseSlashes(char* path) {
  char* out = path;
  for (const char* in = path; *in; ++in) {
    if (*in == '/' && out > path && out[-1] == '/') continue;
    *out++ = *in;
  }
  *out = '\0';
}

bool isDotEntry(const char* name) { return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0; }

bool isLink(const char* path) {
  struct stat st;
  return lstat(path, &st) == 0 && S_ISLNK(st.st_mode);
}

// Opens and closes the path as a folder: true when that worked.
bool opensAsFolder(const char* path) {
  DIR* dir = opendir(path);
  if (!dir) return false;
  closedir(dir);
  return true;
}

// Hands the entry at path (its slashes collapsed) to the callback with its separators fixed.
void reportEntry(const std::string& found, const char* name, kxInt32 kind, kxOSScanCallback callback, void* data) {
  char path[kxOS_PathBufferSize];
  std::memcpy(path, found.c_str(), found.size() + 1);
  kxCu_fixDosPath(path);
  kxCu_fixRelativePath(path);
  kxCu_fixDosPath(path);
  kxOSScanEntry entry{kind, name, path};
  callback(&entry, data);
}

// The names in the folder but "." and "..", read whole before any is reported: no folder is held
// open while a callback runs or a subfolder is scanned.
std::vector<std::string> folderNames(const char* path) {
  std::vector<std::string> names;
  DIR* dir = opendir(path);
  if (!dir) return names;
  while (const dirent* entry = readdir(dir)) {
    if (!isDotEntry(entry->d_name)) names.emplace_back(entry->d_name);
  }
  closedir(dir);
  return names;
}

// One folder of a scan: its path (slashes collapsed), its names and the next one to report.
struct ScanLevel {
  std::string path;
  std::vector<std::string> names;
  std::size_t next;
};

// The path of name in folder, slashes collapsed; empty when it would not fit a path buffer.
std::string entryPathIn(const std::string& folder, const std::string& name) {
  char path[kxOS_PathBufferSize];
  const int len = std::snprintf(path, sizeof path, "%s/%s", folder.c_str(), name.c_str());
  if (len < 0 || static_cast<std::size_t>(len) >= sizeof path) return "";
  collapseSlashes(path);
  return path;
}

// The three little-endian 16-bit words of a 6-byte address, summed modulo 65536.
kxUInt16 addressSum(const unsigned char* b) {
  const unsigned sum = (b[0] + 256u * b[1]) + (b[2] + 256u * b[3]) + (b[4] + 256u * b[5]);
  return static_cast<kxUInt16>(sum & 0xFFFFu);
}

kxUInt16 ethernetSum(const ifaddrs* entry) {
  if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET) return 0;
  const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
  if (link->sll_hatype != ARPHRD_ETHER || link->sll_halen != 6) return 0;
  return addressSum(link->sll_addr);
}

struct TimeBase {
  std::once_flag once;
  std::atomic<bool> started{false};
  timespec start{};
};

TimeBase& timeBase() {
  static TimeBase base;
  return base;
}

timespec monotonicNow() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now;
}

}  // namespace

// ---- paths and names -----------------------------------------------------------------------

void kxOS_getExecutableFilePath(kxString* out) {
  if (!out) return;
  char* path = executablePath();
  kxString_set(out, path ? path : "");
  kxm_free(path);
}

void kxOS_getExecutablePath(kxString* out) {
  if (!out) return;
  kxString* path = kxString_ctor(nullptr, true);
  kxOS_getExecutableFilePath(path);
  kxString_replace(path, "\\", "/");
  kxDirManager_extractPath(path, out);
  kxOOP_release(path);
}

bool kxOS_getExecName(char* buffer) {
  if (!buffer) return false;
  buffer[0] = '\0';
  char* path = executablePath();
  if (!path) return false;
  char* name = const_cast<char*>(kxCu_extractFileName(path, nullptr));
  kxCu_cutFileExt(name);
  const bool fits = copyFitting(buffer, kxOS_ExecNameSize, name);
  kxm_free(path);
  return fits;
}

bool kxOS_getCurrentUserName(kxString* out) {
  if (!out) return false;
  char home[kxOS_PathBufferSize];
  kxOS_getUserDirectory(home);
  kxString_set(out, kxCu_fixDosPath(home));
  kxStringArray* parts = kxStringArray_ctor(nullptr, true);
  kxString* last = kxString_charSplit(out, '/', parts) ? static_cast<kxString*>(kxArray_getBack(parts)) : nullptr;
  if (last) {
    kxString_removeString(last, "/");
    kxBaseClass_assign(out, last);
  } else {
    kxString_set(out, "");
  }
  kxOOP_release(parts);
  return last != nullptr;
}

char* kxOS_getUserDirectory(char* buffer) {
  if (!buffer) return nullptr;
  return homePath(buffer, "") ? buffer : nullptr;
}

char* kxOS_getUserAppDirectory(char* buffer) {
  if (!buffer) return nullptr;
  return homePath(buffer, "Applications") ? buffer : nullptr;
}

char* kxOS_getSystemAppDirectory(char* buffer) {
  if (!buffer) return nullptr;
  std::strcpy(buffer, "/Applications");
  return buffer;
}

char* kxOS_getAppDirectory(char* buffer) {
  if (!buffer) return nullptr;
  char* path = executablePath();
  if (!path || !cutToBundleContents(path) || !copyFitting(buffer, kxOS_PathBufferSize, path)) {
    syslog(LOG_NOTICE, "kestrix: the executable lies in no application bundle; using the current folder");
    std::strcpy(buffer, ".");
  }
  kxm_free(path);
  return buffer;
}

char* kxOS_getFullPath(const char* path, char* buffer) {
  if (!path || !buffer) return nullptr;
  char* resolved = realpath(path, nullptr);
  if (!resolved) return nullptr;
  const bool fits = copyFitting(buffer, kxOS_FullPathSize, resolved);
  std::free(resolved);
  return fits ? kxCu_fixDosPath(buffer) : nullptr;
}

bool kxOS_getLocalPath(kxInt32 index, kxString* pathOut, kxString* nameOut) {
  if (index < 0 || index >= kLocalPlaceCount || !pathOut) return false;
  char path[kxOS_PathBufferSize];
  if (!homePath(path, kLocalPlaces[index].folder) || !kxDm_dirExists(path)) return false;
  kxString_set(pathOut, path);
  if (!nameOut) return true;
  if (index == 0) return kxOS_getCurrentUserName(nameOut);
  kxString_set(nameOut, kxi18n_translate(kLocalPlaces[index].displayName));
  return true;
}

bool kxOS_getFileInfo(const char* path, kxOSFileInfo* out) {
  if (!out) return false;
  std::memset(out, 0, sizeof *out);
  struct stat st;
  if (!path || stat(path, &st) != 0) return false;
  out->isFile = S_ISDIR(st.st_mode) ? 0 : 1;
  const char* slash = std::strrchr(path, '/');
  out->hidden = (slash ? slash[1] : path[0]) == '.' ? 1 : 0;
  out->size = st.st_size;
  out->statusChangeTime = st.st_ctime;
  out->accessTime = st.st_atime;
  out->modificationTime = st.st_mtime;
  return true;
}

const char* kxOS_getLibExtension() { return "so"; }

// ---- scans ---------------------------------------------------------------------------------

bool kxOS_scanDir(const char* path, bool recursive, kxOSScanCallback callback, void* data) {
  if (!path || !callback) return true;
  // The folders under way are kept on the heap, not a stack frame each; a folder is reported
  // once its contents are.
  std::vector<ScanLevel> levels;
  levels.push_back({path, folderNames(path), 0});
  while (true) {
    ScanLevel& level = levels.back();
    if (level.next == level.names.size()) {
      const std::string done = std::move(level.path);
      levels.pop_back();
      if (levels.empty()) return true;
      reportEntry(done, levels.back().names[levels.back().next - 1].c_str(), 0, callback, data);
      continue;
    }
    const std::string& name = level.names[level.next++];
    std::string found = entryPathIn(level.path, name);
    if (found.empty()) continue;
    if (!opensAsFolder(found.c_str())) {
      reportEntry(found, name.c_str(), 1, callback, data);
    } else if (recursive && !isLink(found.c_str())) {
      std::vector<std::string> inside = folderNames(found.c_str());
      levels.push_back({std::move(found), std::move(inside), 0});
    } else {
      reportEntry(found, name.c_str(), 0, callback, data);
    }
  }
}

bool kxOS_scanVolumes(kxOSScanCallback callback, void* data) {
  if (!callback) return false;
  char root[] = "/";
  kxOSScanEntry entry{2, root, root};
  return callback(&entry, data);
}

// ---- time ----------------------------------------------------------------------------------

void kxOS_initTimer() {
  TimeBase& base = timeBase();
  std::call_once(base.once, [&base] {
    base.start = monotonicNow();
    base.started.store(true, std::memory_order_release);
  });
}

kxInt64 kxOS_getTime() {
  TimeBase& base = timeBase();
  if (!base.started.load(std::memory_order_acquire)) return 0;
  const timespec now = monotonicNow();
  return (static_cast<kxInt64>(now.tv_sec) - base.start.tv_sec) * 1000000 + (now.tv_nsec - base.start.tv_nsec) / 1000;
}

void kxOS_sleep(kxInt32 milliseconds) {
  if (milliseconds <= 0) return;
  timespec rest{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
  while (nanosleep(&rest, &rest) != 0 && errno == EINTR) {
  }
}

// ---- waking the main loop ------------------------------------------------------------------

namespace {
std::atomic<bool> mainLoopWoken{false};
std::atomic<void (*)()> mainLoopWaker{nullptr};
}  // namespace

// The flag is set before the waker runs, so a loop that wakes finds it.
void kxOS_wakeMainLoop() {
  mainLoopWoken.store(true);
  if (void (*waker)() = mainLoopWaker.load()) waker();
}

bool kxOS_takeMainLoopWake() { return mainLoopWoken.exchange(false); }

void kxOS_setMainLoopWaker(void (*waker)()) { mainLoopWaker.store(waker); }

// ---- shared libraries ----------------------------------------------------------------------

void* kxOS_loadLibrary(const char* path) { return path ? dlopen(path, RTLD_LAZY) : nullptr; }

int kxOS_unloadLibrary(void* handle) { return handle ? dlclose(handle) : -1; }

void* kxOS_resolveLibrarySymbol(void* handle, const char* name) {
  return handle && name ? dlsym(handle, name) : nullptr;
}

// ---- machine -------------------------------------------------------------------------------

int kxOS_pickCPUCount(long available, long configured) {
  if (available > 0) return static_cast<int>(available);
  if (configured > 0) return static_cast<int>(configured);
  return 1;
}

int kxOS_getCPUCount() { return kxOS_pickCPUCount(sysconf(_SC_NPROCESSORS_ONLN), sysconf(_SC_NPROCESSORS_CONF)); }

kxUInt16 kxOS_getMacAddress() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return 0;
  kxUInt16 sum = 0;
  for (const ifaddrs* entry = list; entry && sum == 0; entry = entry->ifa_next) sum = ethernetSum(entry);
  freeifaddrs(list);
  return sum;
}

int kxOS_open(kxString* path) {
  if (!path) return -1;
  char opener[] = "xdg-open";
  char* argv[] = {opener, const_cast<char*>(kxString_get(path)), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, opener, nullptr, nullptr, argv, environ) != 0) return -1;
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// ---- module functions ----------------------------------------------------------------------

void kxosClassInit() { kxModuleClasses_register<kxLibrary>(); }

void kxosClassFree() { kxModuleClasses_free<kxLibrary>(); }

bool kxosMain() { return true; }
