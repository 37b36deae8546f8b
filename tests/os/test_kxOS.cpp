/*
 * Tests the OS layer: the timer, directory and volume scans, home and user folders, file
 * information, full paths, the executable's name and folders, shared libraries, the CPU count, the
 * address number and opening a file with the system opener. Temporary trees, scoped environment
 * variables and forked children keep each test's changes local; the bundle tests run a copy of
 * this test program.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <pwd.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kxTestScopedEnv.h"
#include "kxTestTempTree.h"
#include "kxos.h"

namespace {

// A created kxString released at the end of the scope.
struct Str {
  kxString* s = kxString_ctor(nullptr, true);
  ~Str() { kxOOP_release(s); }
  std::string text() const { return kxString_get(s); }
};

struct Report {
  kxInt32 kind;
  std::string name;
  std::string path;
};

// Scan callback: appends each entry's kind, name and path to the vector passed as data, and
// returns true for every entry.
bool record(kxOSScanEntry* entry, void* data) {
  static_cast<std::vector<Report>*>(data)->push_back({entry->kind, entry->name, entry->path});
  return true;
}

std::vector<Report> scan(const std::string& folder, bool recursive) {
  std::vector<Report> seen;
  EXPECT_TRUE(kxOS_scanDir(folder.c_str(), recursive, record, &seen));
  return seen;
}

// Returns seen.size() when no entry has the path, so a missing entry sorts after every found one.
std::size_t indexOf(const std::vector<Report>& seen, const std::string& path) {
  auto it = std::find_if(seen.begin(), seen.end(), [&](const Report& r) { return r.path == path; });
  return static_cast<std::size_t>(it - seen.begin());
}

// Drops order and names, so that sets of kind and path can be compared.
std::set<std::pair<kxInt32, std::string>> kindsAndPaths(const std::vector<Report>& seen) {
  std::set<std::pair<kxInt32, std::string>> result;
  for (const Report& r : seen) result.insert({r.kind, r.path});
  return result;
}

}  // namespace

TEST(kxOSTime, ZeroBeforeStartThenMicrosecondsThatAStartAgainDoesNotReset) {
  // Zero before any start, which needs no earlier test in the process to have started the timer.
  EXPECT_EQ(kxOS_getTime(), 0);
  kxOS_initTimer();
  kxOS_sleep(30);
  const kxInt64 first = kxOS_getTime();
  // Microseconds: a 30 ms sleep gives at least 30000.
  EXPECT_GE(first, 30000);
  kxOS_initTimer();
  EXPECT_GE(kxOS_getTime(), first);
  // A zero or negative sleep must simply return.
  kxOS_sleep(0);
  kxOS_sleep(-5);
}

TEST(kxOSScan, RecursiveScanReportsContentsBeforeTheirFolder) {
  kxTestTempTree tree;
  tree.file("a/b/c.txt");
  tree.file("a/d.txt");
  const std::string a = tree.path("a");
  const std::vector<Report> seen = scan(a, true);
  // Kind 1 is a file and kind 0 a folder; the scanned folder "a" itself is not reported.
  const std::set<std::pair<kxInt32, std::string>> expected{{1, a + "/b/c.txt"}, {0, a + "/b"}, {1, a + "/d.txt"}};
  EXPECT_EQ(kindsAndPaths(seen), expected);
  EXPECT_EQ(seen.size(), 3u);
  // Contents come before their own folder: c.txt is reported before b.
  EXPECT_LT(indexOf(seen, a + "/b/c.txt"), indexOf(seen, a + "/b"));
  EXPECT_EQ(seen[indexOf(seen, a + "/b/c.txt")].name, "c.txt");
}

TEST(kxOSScan, FlatScanAndTrailingSeparatorGiveSingleSeparators) {
  kxTestTempTree tree;
  tree.file("a/b/c.txt");
  tree.file("a/d.txt");
  const std::string a = tree.path("a");
  const std::set<std::pair<kxInt32, std::string>> expected{{0, a + "/b"}, {1, a + "/d.txt"}};
  // One or two trailing slashes still give paths with a single separator.
  EXPECT_EQ(kindsAndPaths(scan(a + "/", false)), expected);
  EXPECT_EQ(kindsAndPaths(scan(a + "//", false)), expected);
}

TEST(kxOSScan, MissingFolderAndNullArgumentsReportNothing) {
  kxTestTempTree tree;
  EXPECT_TRUE(scan(tree.path("missing"), true).empty());
  std::vector<Report> seen;
  // A null folder or a null callback reports nothing and still returns true.
  EXPECT_TRUE(kxOS_scanDir(nullptr, true, record, &seen));
  EXPECT_TRUE(kxOS_scanDir(tree.root().c_str(), true, nullptr, &seen));
  EXPECT_TRUE(seen.empty());
}

TEST(kxOSScan, LinkedFoldersAreReportedButNotEntered) {
  kxTestTempTree tree;
  tree.file("a/b/c.txt");
  tree.link(tree.path("a"), "a/loop");
  const std::string a = tree.path("a");
  // The link "loop" points back at "a". It is reported as a folder but not entered, so the scan
  // stops.
  const std::set<std::pair<kxInt32, std::string>> expected{{1, a + "/b/c.txt"}, {0, a + "/b"}, {0, a + "/loop"}};
  EXPECT_EQ(kindsAndPaths(scan(a, true)), expected);
}

TEST(kxOSScan, EntriesWhosePathWouldNotFitAreSkipped) {
  kxTestTempTree tree;
  std::string relative = "deep";
  while (tree.path(relative).size() < kxOS_PathBufferSize - 150) relative += "/" + std::string(100, 'n');
  tree.file(relative + "/short");
  // A 200-character name pushes the full path past the buffer, so only "short" is reported.
  tree.file(relative + "/" + std::string(200, 'x'));
  const std::vector<Report> seen = scan(tree.path(relative), true);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].name, "short");
}

TEST(kxOSScan, VolumesAreTheOneRoot) {
  std::vector<Report> seen;
  EXPECT_TRUE(kxOS_scanVolumes(record, &seen));
  ASSERT_EQ(seen.size(), 1u);
  // Kind 2 marks a volume. Unlike scanDir, a null callback makes this return false.
  EXPECT_EQ(seen[0].kind, 2);
  EXPECT_EQ(seen[0].name, "/");
  EXPECT_EQ(seen[0].path, "/");
  EXPECT_FALSE(kxOS_scanVolumes(nullptr, nullptr));
}

TEST(kxOSPaths, HomeFolders) {
  kxTestScopedEnv home("HOME", "/Users/ann");
  char buffer[kxOS_PathBufferSize];
  // The user folder ends with a separator, the user application folder does not, and the user name
  // is the last part of HOME.
  EXPECT_STREQ(kxOS_getUserDirectory(buffer), "/Users/ann/");
  EXPECT_STREQ(kxOS_getUserAppDirectory(buffer), "/Users/ann/Applications");
  EXPECT_STREQ(kxOS_getSystemAppDirectory(buffer), "/Applications");
  EXPECT_EQ(kxOS_getUserDirectory(nullptr), nullptr);
  EXPECT_EQ(kxOS_getUserAppDirectory(nullptr), nullptr);
  EXPECT_EQ(kxOS_getSystemAppDirectory(nullptr), nullptr);
  Str user;
  EXPECT_TRUE(kxOS_getCurrentUserName(user.s));
  EXPECT_EQ(user.text(), "ann");
}

// An unset or empty HOME names no home: the folder the password database gives the user stands
// in (an empty HOME would otherwise put the home at the file-system root).
TEST(kxOSPaths, AnUnsetOrEmptyHomeIsTheUsersFolderInThePasswordDatabase) {
  const passwd* entry = getpwuid(getuid());
  ASSERT_NE(entry, nullptr);
  const std::string folder = std::string(entry->pw_dir) + "/";
  for (const char* value : {static_cast<const char*>(nullptr), ""}) {
    kxTestScopedEnv home("HOME", value);
    char buffer[kxOS_PathBufferSize];
    // A password entry of "/" would give "//", so the expected value stays "/".
    EXPECT_EQ(std::string(kxOS_getUserDirectory(buffer)), folder == "//" ? "/" : folder);
    EXPECT_EQ(std::string(kxOS_getUserAppDirectory(buffer)), std::string(entry->pw_dir) + "/Applications");
  }
}

// A user without HOME and without an entry in the password database has no home folder at all.
TEST(kxOSPaths, WithoutHomeAndWithoutAPasswordEntryThereIsNoHomeFolder) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can become a user the password database does not know";
  uid_t stranger = 40000;
  while (getpwuid(stranger)) ++stranger;
  const pid_t child = fork();
  if (child == 0) {
    unsetenv("HOME");
    // Starts non-empty, so the check can see that a refusal empties the buffer.
    char buffer[kxOS_PathBufferSize] = "kept";
    const bool refused = setuid(stranger) == 0 && !kxOS_getUserDirectory(buffer) && buffer[0] == '\0' &&
                         !kxOS_getUserAppDirectory(buffer);
    _exit(refused ? 0 : 1);
  }
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST(kxOSPaths, HomeTooLongForTheBufferIsRefused) {
  // One character longer than the buffer, so no terminated copy fits.
  const std::string longHome = "/" + std::string(kxOS_PathBufferSize, 'h');
  kxTestScopedEnv home("HOME", longHome.c_str());
  char buffer[kxOS_PathBufferSize];
  EXPECT_EQ(kxOS_getUserDirectory(buffer), nullptr);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(kxOS_getUserAppDirectory(buffer), nullptr);
  Str path, name;
  // Everything derived from HOME fails with it: the local path at index 0 and the user name.
  EXPECT_FALSE(kxOS_getLocalPath(0, path.s, name.s));
  EXPECT_FALSE(kxOS_getCurrentUserName(name.s));
}

TEST(kxOSPaths, UserNameOfARootHomeIsEmpty) {
  kxTestScopedEnv home("HOME", "/");
  Str user;
  kxString_set(user.s, "old");
  // A root home has no last part, so the name is emptied and false is returned.
  EXPECT_FALSE(kxOS_getCurrentUserName(user.s));
  EXPECT_EQ(user.text(), "");
  EXPECT_FALSE(kxOS_getCurrentUserName(nullptr));
}

TEST(kxOSPaths, LocalPlacesExistOnlyWhenTheirFolderDoes) {
  kxTestTempTree tree;
  const std::string homePath = tree.folder("ann");
  kxTestScopedEnv home("HOME", homePath.c_str());
  Str path, name;
  kxString_set(path.s, "kept");
  // 5 and -1 are out of range, and 2 is valid but its folder does not exist yet; in each case the
  // path is left untouched.
  for (kxInt32 index : {5, -1, 2}) {
    EXPECT_FALSE(kxOS_getLocalPath(index, path.s, name.s)) << index;
    EXPECT_EQ(path.text(), "kept") << index;
  }
  tree.folder("ann/Documents");
  EXPECT_TRUE(kxOS_getLocalPath(2, path.s, name.s));
  EXPECT_EQ(path.text(), homePath + "/Documents");
  EXPECT_EQ(name.text(), "Documents");
  // Index 0 is the home folder with a trailing separator, and its name is the last part of the
  // home path.
  EXPECT_TRUE(kxOS_getLocalPath(0, path.s, name.s));
  EXPECT_EQ(path.text(), homePath + "/");
  EXPECT_EQ(name.text(), "ann");
  EXPECT_TRUE(kxOS_getLocalPath(0, path.s, nullptr));
  // The name may be null but the path may not.
  EXPECT_FALSE(kxOS_getLocalPath(0, nullptr, name.s));
}

TEST(kxOSPaths, FileInfo) {
  kxTestTempTree tree;
  const std::string profile = tree.file("home/.profile");
  kxOSFileInfo info;
  ASSERT_TRUE(kxOS_getFileInfo(profile.c_str(), &info));
  EXPECT_EQ(info.isFile, 1);
  // A leading dot makes a file hidden.
  EXPECT_EQ(info.hidden, 1);
  // The tree writes each file's relative path as its content, so the size is 13.
  EXPECT_EQ(info.size, static_cast<kxInt64>(std::strlen("home/.profile")));
  EXPECT_GT(info.modificationTime, 0);
  ASSERT_TRUE(kxOS_getFileInfo(tree.path("home").c_str(), &info));
  EXPECT_EQ(info.isFile, 0);
  EXPECT_EQ(info.hidden, 0);
  EXPECT_FALSE(kxOS_getFileInfo(tree.path("missing").c_str(), &info));
  // A failed lookup zeroes the fields left over from the call before.
  EXPECT_EQ(info.isFile, 0);
  EXPECT_EQ(info.size, 0);
  EXPECT_EQ(info.modificationTime, 0);
  EXPECT_FALSE(kxOS_getFileInfo(nullptr, &info));
  EXPECT_FALSE(kxOS_getFileInfo(profile.c_str(), nullptr));
}

TEST(kxOSPaths, FullPathResolvesDotsAndLinks) {
  kxTestTempTree tree;
  tree.folder("real/sub");
  tree.link(tree.path("real"), "alias");
  char buffer[kxOS_FullPathSize];
  // Follows the link and collapses "..", "." and doubled separators into the real path.
  EXPECT_STREQ(kxOS_getFullPath((tree.path("alias") + "/sub/..//sub").c_str(), buffer),
               (tree.path("real") + "/sub").c_str());
  EXPECT_EQ(kxOS_getFullPath(tree.path("missing").c_str(), buffer), nullptr);
  EXPECT_EQ(kxOS_getFullPath(nullptr, buffer), nullptr);
  EXPECT_EQ(kxOS_getFullPath("/", nullptr), nullptr);
}

TEST(kxOSPaths, FullPathTooLongForTheBufferIsRefused) {
  kxTestTempTree tree;
  std::string relative = "deep";
  while (tree.path(relative).size() < kxOS_FullPathSize + 10) relative += "/" + std::string(100, 'n');
  tree.folder(relative);
  char buffer[kxOS_FullPathSize];
  EXPECT_EQ(kxOS_getFullPath(tree.path(relative).c_str(), buffer), nullptr);
}

TEST(kxOSPaths, ExecutableNameAndFolders) {
  char name[kxOS_ExecNameSize];
  ASSERT_TRUE(kxOS_getExecName(name));
  // The name has no folder, and the fields use no extension.
  EXPECT_STREQ(name, "kxos_tests");
  EXPECT_FALSE(kxOS_getExecName(nullptr));
  Str file, folder;
  kxOS_getExecutableFilePath(file.s);
  kxOS_getExecutablePath(folder.s);
  EXPECT_EQ(file.text(), std::filesystem::canonical("/proc/self/exe").string());
  EXPECT_EQ(folder.text() + "/kxos_tests", file.text());
  char app[kxOS_PathBufferSize];
  // Outside a bundle the application folder is ".".
  EXPECT_STREQ(kxOS_getAppDirectory(app), ".");
  EXPECT_EQ(kxOS_getAppDirectory(nullptr), nullptr);
}

// The bundle rule needs the program inside <B>/Contents/MacOS: a copy of this test program runs
// the probe below from there.
TEST(kxOSPaths, AppDirectoryProbe) {
  const char* out = std::getenv("KXOS_PROBE_OUT");
  if (!out) GTEST_SKIP() << "runs only inside the bundle test";
  char app[kxOS_PathBufferSize];
  char name[kxOS_ExecNameSize];
  // Writes "?" when the name cannot be read, so the parent can tell a failure from a name.
  std::ofstream(out) << kxOS_getAppDirectory(app) << "\n" << (kxOS_getExecName(name) ? name : "?") << "\n";
}

// Runs a copy of this program at path through the probe; the two lines it wrote.
std::pair<std::string, std::string> probeCopyAt(const kxTestTempTree& tree, const std::string& program) {
  // Copies the running test program to the given path, and so runs the same binary from a new
  // place.
  std::filesystem::copy_file("/proc/self/exe", program);
  const std::string out = tree.path("probe.txt");
  kxTestScopedEnv probe("KXOS_PROBE_OUT", out.c_str());
  // Quotes the path, and the filter runs only the probe, which sees the output path through the
  // inherited environment variable.
  const std::string command = "'" + program + "' --gtest_filter=kxOSPaths.AppDirectoryProbe > /dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::ifstream written(out);
  std::pair<std::string, std::string> lines;
  std::getline(written, lines.first);
  std::getline(written, lines.second);
  return lines;
}

TEST(kxOSPaths, AppDirectoryOfABundledProgram) {
  kxTestTempTree tree;
  const auto [app, name] = probeCopyAt(tree, tree.folder("My.app/Contents/MacOS") + "/Setup.bin");
  // The folder two levels above the program, <B>/Contents, is the application folder, and
  // "Setup.bin" gives the name "Setup".
  EXPECT_EQ(app, tree.path("My.app/Contents"));
  EXPECT_EQ(name, "Setup");
}

TEST(kxOSPaths, ExecutableNameTooLongForItsBufferIsRefused) {
  kxTestTempTree tree;
  // A name that fills the whole buffer leaves no room for the terminator, so the probe writes "?";
  // the folder is not a bundle, so it gives ".".
  const std::string longName(kxOS_ExecNameSize, 'n');
  const auto [app, name] = probeCopyAt(tree, tree.path(longName + ".bin"));
  EXPECT_EQ(app, ".");
  EXPECT_EQ(name, "?");
}

TEST(kxOSLibrary, LoadResolveUnload) {
  void* handle = kxOS_loadLibrary("libz.so.1");
  ASSERT_NE(handle, nullptr);
  auto version = reinterpret_cast<const char* (*)()>(kxOS_resolveLibrarySymbol(handle, "zlibVersion"));
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version()[0], '1');
  EXPECT_EQ(kxOS_resolveLibrarySymbol(handle, "noSuchSymbol"), nullptr);
  EXPECT_EQ(kxOS_resolveLibrarySymbol(handle, nullptr), nullptr);
  // Returns 0 on success and non-zero for a null handle.
  EXPECT_EQ(kxOS_unloadLibrary(handle), 0);
  EXPECT_EQ(kxOS_loadLibrary(nullptr), nullptr);
  EXPECT_EQ(kxOS_loadLibrary("/no/such/library.so"), nullptr);
  EXPECT_EQ(kxOS_resolveLibrarySymbol(nullptr, "zlibVersion"), nullptr);
  EXPECT_NE(kxOS_unloadLibrary(nullptr), 0);
  EXPECT_STREQ(kxOS_getLibExtension(), "so");
}

TEST(kxOSMachine, ProcessorCountIsAtLeastOne) {
  EXPECT_GE(kxOS_getCPUCount(), 1);
  // The first argument wins when positive, else the second, and the result is at least 1: (0, 6)
  // gives 6, (3, 6) gives 3 and (0, 0) gives 1.
  EXPECT_EQ(kxOS_pickCPUCount(0, 0), 1);
  EXPECT_EQ(kxOS_pickCPUCount(-1, 0), 1);
  EXPECT_EQ(kxOS_pickCPUCount(0, 6), 6);
  EXPECT_EQ(kxOS_pickCPUCount(3, 6), 3);
}

TEST(kxOSMachine, AddressNumberComesFromAnEthernetInterface) {
  // 0 stays a valid answer for a machine with no Ethernet interface.
  std::set<kxUInt16> candidates{0};
  for (const auto& dev : std::filesystem::directory_iterator("/sys/class/net")) {
    std::string type, address;
    std::getline(std::ifstream(dev.path() / "type"), type);
    std::getline(std::ifstream(dev.path() / "address"), address);
    unsigned b[6];
    // Keeps only interfaces of type 1, which is Ethernet in Linux sysfs, and whose address parses
    // as six bytes.
    if (type != "1" || std::sscanf(address.c_str(), "%x:%x:%x:%x:%x:%x", b, b + 1, b + 2, b + 3, b + 4, b + 5) != 6) {
      continue;
    }
    // The sum of three byte pairs, each low byte first, cut to 16 bits. For example
    // 02:00:00:00:00:01 gives 2 + 0 + 0 + 0 + 0 + 256 = 258.
    candidates.insert(static_cast<kxUInt16>(b[0] + 256 * b[1] + b[2] + 256 * b[3] + b[4] + 256 * b[5]));
  }
  EXPECT_TRUE(candidates.count(kxOS_getMacAddress()));
}

TEST(kxOSMachine, OpenRunsTheSystemOpenerWithThePath) {
  kxTestTempTree tree;
  const std::string opener = tree.path("xdg-open");
  const std::string seen = tree.path("seen.txt");
  // A fake xdg-open that writes its first argument to seen.txt and exits with status 3.
  std::ofstream(opener) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << seen << "'\nexit 3\n";
  chmod(opener.c_str(), 0755);
  // PATH holds only the temporary folder, so the fake opener is the one that runs.
  kxTestScopedEnv path("PATH", tree.root().c_str());
  Str document;
  kxString_set(document.s, "/some where/file.txt");
  // kxOS_open returns the opener's exit status and passes the path with its space as one argument.
  EXPECT_EQ(kxOS_open(document.s), 3);
  std::string argument;
  std::getline(std::ifstream(seen), argument);
  EXPECT_EQ(argument, "/some where/file.txt");
  EXPECT_EQ(kxOS_open(nullptr), -1);
}
