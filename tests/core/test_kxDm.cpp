/*
 * Tests the kxDm path and folder functions: callback scans of folder trees, recursive creation and
 * deletion, existence and current-directory queries, text helpers that cut and join paths into a
 * caller's buffer or a shared one, and relative or absolute path resolution. kxTestTempTree builds
 * each test's files and folders, and the helpers below turn scan reports into comparable sets and
 * orders. Tests that must run with few descriptors, without root's file-mode override, or with a
 * risk of crashing are run in a forked child and judged only by its exit status. Several tests
 * call kxDm_changeDir, which moves the whole test process's current directory, so tests that
 * depend on it set it themselves first.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "kxDm.h"
#include "kxTestDeepChain.h"
#include "kxTestSpareDescriptors.h"
#include "kxTestTempTree.h"

namespace {

// What a scan reported, in the order of the calls.
struct Seen {
  // paths and names grow together, so index i in both belongs to the same callback call.
  std::vector<std::string> paths;
  std::vector<std::string> names;
};

int collect(const char* path, const char* name, void* data) {
  auto* seen = static_cast<Seen*>(data);
  seen->paths.emplace_back(path);
  seen->names.emplace_back(name);
  // The scans below still report every entry while this returns 1, so that value does not end a
  // scan.
  return 1;
}

Seen scan(const std::string& folder, const char* pattern, bool recursive) {
  Seen seen;
  // A false return fails the calling test, but whatever was collected is still returned.
  EXPECT_TRUE(kxDm_enumFiles(folder.c_str(), pattern, recursive, collect, &seen));
  return seen;
}

// The reported paths below the tree's root, without the root.
std::set<std::string> relativePaths(const Seen& seen, const kxTestTempTree& tree) {
  std::set<std::string> result;
  // Cuts the root and the separator after it, e.g. root "/tmp/t" and "/tmp/t/d/x.kxo" give
  // "d/x.kxo"; every reported path must start with root plus '/'.
  for (const std::string& p : seen.paths) result.insert(p.substr(tree.root().size() + 1));
  return result;
}

std::size_t positionOf(const Seen& seen, const std::string& path) {
  // Gives the index of the first match, or paths.size() when the path was never reported, so an
  // ordering check against a missing entry fails.
  return static_cast<std::size_t>(std::find(seen.paths.begin(), seen.paths.end(), path) - seen.paths.begin());
}

// A chain of folders with 100-character names, depth levels below the root; returns the
// relative path of each level (level 0 is the root itself, "").
std::vector<std::string> deepChain(const kxTestTempTree& tree, int depth) {
  std::vector<std::string> levels{""};
  std::string relative;
  for (int i = 0; i < depth; ++i) {
    if (!relative.empty()) relative += '/';
    // Each level adds one step of '/' plus 100 letters, each level using the next letter, so depth
    // 2 gives "", 100 a's, then 100 a's + "/" + 100 b's.
    relative += std::string(100, static_cast<char>('a' + i));
    levels.push_back(relative);
  }
  tree.folder(relative);
  return levels;
}

std::string below(const std::string& level, const std::string& name) {
  // The root level is "", so its files get no leading slash.
  return level.empty() ? name : level + "/" + name;
}

bool isFolder(const std::string& path) {
  struct stat info;
  // lstat does not follow links, so a link to a folder is not counted as a folder here.
  return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// An absolute path of exactly length characters below root, in 200-character components.
std::string pathOfLength(const std::string& root, std::size_t length) {
  std::string path = root;
  while (path.size() < length) {
    path += '/';
    // Each round adds a slash and then at most 200 letters, capped so the total lands exactly on
    // length; e.g. a 20-character root and length 30 gives '/' then 9 letters.
    path.append(std::min<std::size_t>(200, length - path.size()), 'n');
  }
  return path;
}

// Runs action where file permissions bind: in a child process that keeps the test's user but,
// when that is root, loses the capabilities that pass over file modes, so that the tree's files
// bind it as they bind their owner. The folders leading to the tree are the test's own and stay
// reachable whatever their mode (a private TMPDIR of mode 0700 included). True when the action ran
// to its end.
bool runUnprivileged(const kxTestTempTree&, const std::function<void()>& action) {
  // A user other than root is already bound by file modes, so the action runs in this process.
  if (geteuid() != 0) {
    action();
    return true;
  }
  // Dropping capabilities in a child leaves the test process with its own.
  const pid_t child = fork();
  if (child == 0) {
    // Version 3 capability sets are two 32-bit words, and pid 0 in the header means the calling
    // thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct sets[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &header, sets) != 0) _exit(2);
    // capability / 32 selects the word and capability % 32 the bit; clearing both bits in all
    // three sets means neither the child nor anything it runs gets them back.
    for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
      const kxUInt32 bit = kxUInt32{1} << (capability % 32);
      __user_cap_data_struct& set = sets[capability / 32];
      set.effective &= ~bit;
      set.permitted &= ~bit;
      set.inheritable &= ~bit;
    }
    // Status 2 marks a setup failure, which the parent sees as a failed run.
    if (syscall(SYS_capset, &header, sets) != 0) _exit(2);
    action();
    // _exit skips the test framework's teardown in the child; failed expectations inside the
    // action stay in the child and show only if it does not reach this point.
    _exit(0);
  }
  int status = 0;
  // True only when the fork succeeded and the child ended normally with status 0.
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

mode_t currentUmask() {
  // umask can only be read by setting it, so it is set to 0 and the old mask is put straight back.
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

}  // namespace

// --- scans ------------------------------------------------------------------------------------

TEST(KxDmEnumFiles, UnopenableFolderOrNullArgumentsNeverCallBack) {
  kxTestTempTree tree;
  const std::string missing = tree.path("missing");
  const std::string file = tree.file("plain.kxo");
  tree.file("inside.kxo");
  struct Case {
    const char* folder;
    const char* pattern;
    kxDm_EnumCallback callback;
  };
  // A missing folder, a plain file, a null or empty folder, a null pattern and a null callback
  // each still make the call return true without a single report.
  const Case cases[] = {
      {missing.c_str(), "*", collect},
      {file.c_str(), "*", collect},
      {nullptr, "*", collect},
      {"", "*", collect},
      {tree.root().c_str(), nullptr, collect},
      {tree.root().c_str(), "*", nullptr},
  };
  for (const Case& c : cases) {
    Seen seen;
    EXPECT_TRUE(kxDm_enumFiles(c.folder, c.pattern, true, c.callback, &seen));
    EXPECT_TRUE(seen.paths.empty()) << (c.folder ? c.folder : "(null)");
  }
}

TEST(KxDmEnumFiles, PatternIsTheExactTextAfterTheLastDot) {
  kxTestTempTree tree;
  // Matching is case-sensitive on the text after the last dot: "a.KXO", "akxo" and "kxo" fail, and
  // so do ".kxo" and "a.kxo.bak".
  for (const char* name : {"a.kxo", "b.x.kxo", "a.KXO", "akxo", ".kxo", "a.kxo.bak", "kxo"}) tree.file(name);
  tree.folder("dir.kxo");
  const Seen seen = scan(tree.root(), "kxo", false);
  EXPECT_EQ(std::set<std::string>(seen.names.begin(), seen.names.end()),
            (std::set<std::string>{"a.kxo", "b.x.kxo", "dir.kxo"}));
  EXPECT_EQ(relativePaths(seen, tree), (std::set<std::string>{"a.kxo", "b.x.kxo", "dir.kxo"}));
}

TEST(KxDmEnumFiles, RecursiveFlagDecidesWhetherSubfoldersAreSeen) {
  kxTestTempTree tree;
  tree.file("d/e/f.kxo");
  EXPECT_EQ(relativePaths(scan(tree.root(), "kxo", true), tree), (std::set<std::string>{"d/e/f.kxo"}));
  // Without recursion only d is seen at the top, and d does not match "kxo".
  EXPECT_TRUE(scan(tree.root(), "kxo", false).paths.empty());
}

TEST(KxDmEnumFiles, WildcardsReportFoldersAfterTheirContents) {
  kxTestTempTree tree;
  tree.file("d/e/f.kxo");
  tree.file("d/g.txt");
  tree.file("top.txt");
  for (const char* pattern : {"*", "*.*"}) {
    const Seen seen = scan(tree.root(), pattern, true);
    // "*.*" also reports names with no dot, such as d and d/e, so it behaves like "*".
    EXPECT_EQ(relativePaths(seen, tree), (std::set<std::string>{"d", "d/e", "d/e/f.kxo", "d/g.txt", "top.txt"}));
    // Each folder is reported only after everything inside it, so callers can delete in report
    // order.
    EXPECT_LT(positionOf(seen, tree.path("d/e/f.kxo")), positionOf(seen, tree.path("d/e")));
    EXPECT_LT(positionOf(seen, tree.path("d/e")), positionOf(seen, tree.path("d")));
    EXPECT_LT(positionOf(seen, tree.path("d/g.txt")), positionOf(seen, tree.path("d")));
  }
  // A flat scan sees d and top.txt.
  EXPECT_EQ(scan(tree.root(), "*", false).paths.size(), 2u);
}

TEST(KxDmEnumFiles, ReportedPathsHaveTheirSeparatorsFixed) {
  kxTestTempTree tree;
  tree.file("d/x.kxo");
  // A folder given with a trailing "//" still yields paths with one separator.
  EXPECT_EQ(scan(tree.root() + "//", "kxo", true).paths, std::vector<std::string>{tree.path("d/x.kxo")});
  ASSERT_TRUE(kxDm_changeDir(tree.root().c_str()));
  // A relative folder keeps its "./" prefix, and "./" does not become ".//".
  EXPECT_EQ(scan(".", "kxo", true).paths, std::vector<std::string>{"./d/x.kxo"});
  EXPECT_EQ(scan("./", "kxo", true).paths, std::vector<std::string>{"./d/x.kxo"});
}

TEST(KxDmEnumFiles, LinksAreReportedButNeverEntered) {
  kxTestTempTree tree;
  tree.file("outside/secret.kxo");
  tree.folder("scan/sub");
  tree.link(tree.path("outside"), "scan/absolute");
  tree.link("../outside", "scan/relative");
  tree.link(tree.path("scan"), "scan/sub/loop");
  tree.link("..", "scan/sub/up");
  tree.link(tree.path("nowhere"), "scan/dangling");
  // Every link is reported under its own path but never followed, so secret.kxo behind two links
  // never shows up, the loop and up links cannot recurse, and the dangling link is still listed.
  const Seen seen = scan(tree.path("scan"), "*", true);
  EXPECT_EQ(relativePaths(seen, tree), (std::set<std::string>{"scan/absolute", "scan/relative", "scan/sub",
                                                              "scan/sub/loop", "scan/sub/up", "scan/dangling"}));
}

TEST(KxDmEnumFiles, AFolderGivenAsALinkIsScanned) {
  kxTestTempTree tree;
  tree.file("target/x.kxo");
  const std::string link = tree.link(tree.path("target"), "link");
  // A link as the starting folder is followed, and the reports keep the link's path as their
  // prefix.
  EXPECT_EQ(scan(link, "kxo", true).paths, std::vector<std::string>{link + "/x.kxo"});
}

TEST(KxDmEnumFiles, EntriesWhosePathsOutgrowTheBufferAreSkipped) {
  kxTestTempTree tree;
  std::set<std::string> expected;
  for (const std::string& level : deepChain(tree, 7)) {
    const std::string file = tree.file(below(level, "f.kxo"));
    // Only files whose full path is shorter than the buffer are expected; the two asserts make
    // sure the chain really crosses that limit.
    if (file.size() < kxDm_PathBufferSize) expected.insert(file);
  }
  ASSERT_GE(expected.size(), 2u);
  ASSERT_LT(expected.size(), 8u);
  const Seen seen = scan(tree.root(), "kxo", true);
  EXPECT_EQ(std::set<std::string>(seen.paths.begin(), seen.paths.end()), expected);
}

// --- creation ---------------------------------------------------------------------------------

TEST(KxDmMakeDir, CreatesEveryMissingParentWithOwnerOnlyMode) {
  kxTestTempTree tree;
  const std::string target = tree.path("x/y/z");
  EXPECT_TRUE(kxDm_makeDir(target.c_str()));
  for (const char* step : {"x", "x/y", "x/y/z"}) {
    struct stat info;
    ASSERT_EQ(stat(tree.path(step).c_str(), &info), 0) << step;
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // Every created level gets 0700 after the process umask, not only the last one.
    EXPECT_EQ(info.st_mode & 07777, 0700 & ~currentUmask()) << step;
  }
  // Repeating the call on an existing folder, adding a trailing slash or doubling separators all
  // still succeed.
  EXPECT_TRUE(kxDm_makeDir(target.c_str()));
  EXPECT_TRUE(kxDm_makeDir((target + "/").c_str()));
  EXPECT_TRUE(kxDm_makeDir((tree.root() + "//x//w/").c_str()));
  EXPECT_TRUE(isFolder(tree.path("x/w")));
}

TEST(KxDmMakeDir, RelativePathsGrowFromTheCurrentDirectory) {
  kxTestTempTree tree;
  // Moves the process's current directory so that "r/s" is built below the tree.
  ASSERT_TRUE(kxDm_changeDir(tree.root().c_str()));
  EXPECT_TRUE(kxDm_makeDir("r/s"));
  EXPECT_TRUE(isFolder(tree.path("r/s")));
}

TEST(KxDmMakeDir, APlainFileInTheWayFails) {
  kxTestTempTree tree;
  tree.file("file");
  // A plain file blocks the path whether it sits in the middle, in the middle with a trailing
  // slash, or at the end.
  for (const std::string& path : {tree.path("file/sub"), tree.path("file/sub/deeper/"), tree.path("file")}) {
    errno = 0;
    EXPECT_FALSE(kxDm_makeDir(path.c_str())) << path;
    EXPECT_EQ(errno, EEXIST) << path;
  }
  // A failure creates nothing below the file.
  EXPECT_FALSE(tree.has("file/sub"));
}

TEST(KxDmMakeDir, PathsOf1280CharactersAreRefusedUntouched) {
  struct Case {
    std::size_t length;
    bool made;
  };
  // 1279 characters are created, while 1280 and more fail with ENAMETOOLONG before any parent is
  // made, so the root stays empty.
  for (const Case c : {Case{1279, true}, Case{1280, false}, Case{4000, false}}) {
    kxTestTempTree tree;
    const std::string path = pathOfLength(tree.root(), c.length);
    ASSERT_EQ(path.size(), c.length);
    errno = 0;
    EXPECT_EQ(kxDm_makeDir(path.c_str()), c.made) << c.length;
    if (c.made) {
      EXPECT_TRUE(kxDm_dirExists(path.c_str()));
    } else {
      EXPECT_EQ(errno, ENAMETOOLONG);
      EXPECT_TRUE(std::filesystem::is_empty(tree.root()));
    }
  }
}

TEST(KxDmMakeDir, NullAndEmptyPathsFail) {
  errno = 0;
  EXPECT_FALSE(kxDm_makeDir(nullptr));
  // A null path sets EINVAL; for an empty path only the failure is checked.
  EXPECT_EQ(errno, EINVAL);
  EXPECT_FALSE(kxDm_makeDir(""));
}

// --- deletion ---------------------------------------------------------------------------------

TEST(KxDmDeleteDir, RemovesATreeWithHiddenAndDottedNames) {
  kxTestTempTree tree;
  // Names made only or mostly of dots are ordinary entries and must not be mistaken for "." or
  // "..".
  for (const char* name : {"t/.hidden", "t/..double", "t/...", "t/sub/.x/file", "t/sub/..y/z", "t/plain"}) {
    tree.file(name);
  }
  tree.folder("t/empty");
  // A fifo and an empty folder must also go.
  ASSERT_EQ(mkfifo(tree.path("t/sub/fifo").c_str(), 0600), 0);
  kxDm_deleteDir(tree.path("t").c_str());
  EXPECT_FALSE(tree.has("t"));
}

TEST(KxDmDeleteDir, AFileThatCannotBeReadStaysWithItsFolders) {
  kxTestTempTree tree;
  const std::string locked = tree.file("t/keep/locked");
  tree.file("t/other/file");
  // Mode 0 makes the file unreadable, and runUnprivileged keeps root from reading it anyway.
  ASSERT_EQ(chmod(locked.c_str(), 0), 0);
  const std::string target = tree.path("t");
  ASSERT_TRUE(runUnprivileged(tree, [&] { kxDm_deleteDir(target.c_str()); }));
  // The unreadable file survives, while the folder holding only readable files is removed.
  EXPECT_TRUE(tree.has("t/keep/locked"));
  EXPECT_FALSE(tree.has("t/other"));
}

TEST(KxDmDeleteDir, LinksAreDeletedAndTheirTargetsSurvive) {
  kxTestTempTree tree;
  tree.file("outside/keep.txt");
  tree.file("outside/sub/deep.txt");
  tree.file("t/own.txt");
  // Links inside the tree are unlinked, never followed, so the files they point to survive, even
  // through the loop back to t.
  tree.link(tree.path("outside"), "t/absolute");
  tree.link("../outside", "t/relative");
  tree.link(tree.path("outside/keep.txt"), "t/sub/filelink");
  tree.link(tree.path("nowhere"), "t/dangling");
  tree.link(tree.path("t"), "t/sub/loop");
  kxDm_deleteDir(tree.path("t").c_str());
  EXPECT_FALSE(tree.has("t"));
  for (const char* kept : {"outside/keep.txt", "outside/sub/deep.txt"}) EXPECT_TRUE(tree.has(kept)) << kept;
}

TEST(KxDmDeleteDir, AFolderGivenAsALinkLosesOnlyTheLink) {
  kxTestTempTree tree;
  tree.file("outside/keep.txt");
  tree.file("file.txt");
  // Given a link to a folder, only the link is removed.
  kxDm_deleteDir(tree.link(tree.path("outside"), "folderlink").c_str());
  EXPECT_FALSE(tree.has("folderlink"));
  EXPECT_TRUE(tree.has("outside/keep.txt"));
  // A link to a file is not a folder, so nothing is removed.
  kxDm_deleteDir(tree.link(tree.path("file.txt"), "filelink").c_str());
  EXPECT_TRUE(tree.has("filelink"));
  EXPECT_TRUE(tree.has("file.txt"));
}

TEST(KxDmDeleteDir, IgnoresWhatIsNotAFolder) {
  kxTestTempTree tree;
  tree.file("file.txt");
  // Null, empty, missing and plain-file paths are all ignored, and the file stays.
  kxDm_deleteDir(nullptr);
  kxDm_deleteDir("");
  kxDm_deleteDir(tree.path("missing").c_str());
  kxDm_deleteDir(tree.path("file.txt").c_str());
  EXPECT_TRUE(tree.has("file.txt"));
}

TEST(KxDmDeleteDir, RemovesTreesDeeperThanThePathBuffer) {
  kxTestTempTree tree;
  const std::vector<std::string> levels = deepChain(tree, 9);
  for (const std::string& level : levels) tree.file(below(level, "f.txt"));
  // The deepest level's path is longer than the path buffer, so the walk must work without a whole
  // path.
  ASSERT_GT(tree.path(levels.back()).size(), kxDm_PathBufferSize);
  // Deleting the first level removes the chain below it, while the root's own f.txt is outside and
  // stays.
  kxDm_deleteDir(tree.path(std::string(100, 'a')).c_str());
  EXPECT_FALSE(tree.has(std::string(100, 'a')));
  EXPECT_TRUE(tree.has("f.txt"));
}

// A process near its open-file limit scans a tree of any depth with one descriptor to spare, and
// each callback has that descriptor for itself: no folder of the scan is held open while it runs.
TEST(KxDmEnumFiles, OneSpareDescriptorScansATreeAndLeavesItToEachCallback) {
  kxTestTempTree tree;
  const std::vector<std::string> levels = deepChain(tree, 3);
  for (const std::string& level : levels) tree.file(below(level, "f.kxo"));
  const pid_t child = fork();
  if (child == 0) {
    // Leaves exactly one free descriptor in the child; 2 marks a setup failure.
    if (!kxTest_leaveSpareDescriptors(1)) _exit(2);
    int opened = 0;
    kxDm_enumFiles(
        tree.root().c_str(), "kxo", true,
        [](const char* path, const char*, void* count) {
          // Each callback needs the spare descriptor for itself, which is only possible if the
          // scan holds no folder open while calling back.
          const int fd = open(path, O_RDONLY | O_CLOEXEC);
          if (fd >= 0) ++*static_cast<int*>(count);
          if (fd >= 0) close(fd);
          return 0;
        },
        &opened);
    // Levels 0 to 3 each hold one f.kxo, so all 4 must have been opened.
    _exit(opened == 4 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// A process near its open-file limit still removes its trees: a walk of any depth holds two
// descriptors at most, a folder of files is emptied through its own descriptor without another,
// and a file whose readability cannot be tried for lack of a descriptor is judged by its
// permission.
TEST(KxDmDeleteDir, RemovesTreesWithOnlyTwoDescriptorsToSpare) {
  struct Case {
    const char* name;
    int spare;
    int depth;
    bool throughDescriptor;
  };
  // Each case gives the free descriptors, the chain depth and whether the folder is emptied
  // through a descriptor instead of deleted by path.
  for (const Case c : {Case{"a flat folder, one spare", 1, 0, false}, Case{"a deep tree, two spare", 2, 6, false},
                       Case{"a flat folder through its descriptor, none spare", 0, 0, true},
                       Case{"a deep tree through its descriptor, two spare", 2, 6, true}}) {
    SCOPED_TRACE(c.name);
    kxTestTempTree tree;
    const std::string root = tree.folder("t");
    for (const std::string& level : deepChain(tree, c.depth)) {
      for (const char* name : {"one.txt", "two.txt", "three.txt"}) tree.file(below("t/" + level, name));
    }
    const pid_t child = fork();
    if (child == 0) {
      // The root is opened before the limit is applied, so even the case with none to spare has a
      // descriptor to pass in.
      const int fd = open(root.c_str(), O_RDONLY | O_DIRECTORY);
      if (fd < 0 || !kxTest_leaveSpareDescriptors(c.spare)) _exit(2);
      if (c.throughDescriptor) {
        kxDm_emptyFolder(fd);
      } else {
        close(fd);
        kxDm_deleteDir(root.c_str());
      }
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // Emptying through the descriptor keeps t itself, while deletion by path removes it.
    EXPECT_EQ(tree.has("t"), c.throughDescriptor);
    if (c.throughDescriptor) {
      EXPECT_TRUE(std::filesystem::is_empty(root));
    }
  }
}

// The exit status of a child running work, which ends it with 0.
int statusOf(const std::function<void()>& work) {
  const pid_t child = fork();
  if (child == 0) {
    work();
    _exit(0);
  }
  int status = -1;
  // Returns the raw wait status, or -1 if waiting failed; a crash, such as a stack overflow, shows
  // as not WIFEXITED.
  return waitpid(child, &status, 0) == child ? status : -1;
}

constexpr int kxDmTest_DeepLevels = 60000;

// A tree far deeper than any stack has frames for goes whole, through the path and through the
// caller's descriptor: the walk keeps its levels on the heap.
TEST(KxDmDeleteDir, RemovesTreesSixtyThousandLevelsDeep) {
  for (const bool throughDescriptor : {false, true}) {
    SCOPED_TRACE(throughDescriptor ? "emptied through its descriptor" : "deleted by path");
    // The deep tree is built under the folder that kxTest_deepTreeParent returns.
    kxTestTempTree tree(kxTest_deepTreeParent());
    const std::string root = tree.folder("t");
    ASSERT_TRUE(kxTest_makeDeepChain(root, kxDmTest_DeepLevels));
    // Runs in a child so a crash from a deep walk fails this case instead of the whole test run.
    const int status = statusOf([&] {
      if (!throughDescriptor) {
        kxDm_deleteDir(root.c_str());
        return;
      }
      const int fd = open(root.c_str(), O_RDONLY | O_DIRECTORY);
      kxDm_emptyFolder(fd);
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(tree.has("t"), throughDescriptor);
    // The chain's first level is "d", and it must be gone either way.
    EXPECT_FALSE(tree.has("t/d"));
    // Removes whatever the call left behind, so a failed case does not leave the deep chain in
    // place.
    kxTest_removeDeepChain(root);
  }
}

// A scan of such a tree reports every entry whose path fits the buffer, folders after their
// contents, and nothing below.
TEST(KxDmEnumFiles, ScansTreesSixtyThousandLevelsDeep) {
  kxTestTempTree tree(kxTest_deepTreeParent());
  const std::string root = tree.folder("t");
  ASSERT_TRUE(kxTest_makeDeepChain(root, kxDmTest_DeepLevels));
  Seen seen;
  const int status = statusOf([&] {
    // Everything is checked inside the child; the parent learns only the exit status.
    seen = scan(root, "*", true);
    // Each level adds "/d", two characters, so this counts the levels whose path plus terminator
    // fits; e.g. a buffer of 100 and a 19-character root give (100 - 1 - 19) / 2 = 40.
    const std::size_t fit = (kxDm_PathBufferSize - 1 - root.size()) / 2;
    // The last report must be the top folder and the first the deepest one that fits, as folders
    // follow their contents.
    const bool whole = seen.paths.size() == fit && seen.paths.back() == root + "/d" &&
                       seen.paths.front().size() == root.size() + 2 * fit;
    _exit(whole ? 0 : 1);
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  kxTest_removeDeepChain(root);
}

// --- queries and the current directory ----------------------------------------------------------

TEST(KxDmDirExists, TrueOnlyForFolders) {
  kxTestTempTree tree;
  tree.folder("d");
  tree.file("f");
  tree.link(tree.path("d"), "link");
  const std::string d = tree.path("d"), f = tree.path("f"), link = tree.path("link"), missing = tree.path("m");
  struct Case {
    const char* path;
    bool exists;
  };
  // A link to a folder counts as a folder here, unlike the isFolder helper, while a file, a
  // missing name, empty and null do not.
  for (const Case c : {Case{d.c_str(), true}, Case{link.c_str(), true}, Case{f.c_str(), false},
                       Case{missing.c_str(), false}, Case{"", false}, Case{nullptr, false}}) {
    EXPECT_EQ(kxDm_dirExists(c.path), c.exists) << (c.path ? c.path : "(null)");
  }
}

TEST(KxDmCurrentDir, ChangesAndTellsTheCurrentDirectory) {
  kxTestTempTree tree;
  tree.folder("sub");
  ASSERT_TRUE(kxDm_changeDir(tree.root().c_str()));
  // A null destination returns one shared buffer, the same pointer on every call.
  EXPECT_STREQ(kxDm_getCurrentDir(nullptr), tree.root().c_str());
  EXPECT_EQ(kxDm_getCurrentDir(nullptr), kxDm_getCurrentDir(nullptr));
  EXPECT_TRUE(kxDm_setCurrentDir("sub"));
  std::vector<char> destination(kxDm_PathBufferSize);
  // With a destination, the text is written there and that pointer comes back.
  EXPECT_EQ(kxDm_getCurrentDir(destination.data()), destination.data());
  EXPECT_EQ(std::string(destination.data()), tree.path("sub"));
  // Missing, empty and null paths fail for both calls and leave the current directory in "sub".
  for (const char* bad : {"missing", "", static_cast<const char*>(nullptr)}) {
    EXPECT_FALSE(kxDm_changeDir(bad));
    EXPECT_FALSE(kxDm_setCurrentDir(bad));
  }
  EXPECT_EQ(std::string(kxDm_getCurrentDir(nullptr)), tree.path("sub"));
}

TEST(KxDmCurrentDir, ADirectoryTooLongToTellReadsAsRoot) {
  kxTestTempTree tree;
  const std::vector<std::string> levels = deepChain(tree, 6);
  ASSERT_GE(tree.path(levels.back()).size(), kxDm_PathBufferSize);
  ASSERT_TRUE(kxDm_changeDir(tree.path(levels.back()).c_str()));
  std::vector<char> destination(kxDm_PathBufferSize);
  // A current directory whose path does not fit the buffer reads as "/" in both the caller's
  // buffer and the shared one.
  EXPECT_STREQ(kxDm_getCurrentDir(destination.data()), "/");
  EXPECT_STREQ(kxDm_getCurrentDir(nullptr), "/");
}

// --- cutting and joining path texts ------------------------------------------------------------

namespace {

struct TextCase {
  const char* label;
  // run gets the destination, or null to ask for the function's shared buffer.
  std::function<char*(char*)> run;  // destination or null
  const char* expected;             // null: refused
};

void checkTextCases(const std::vector<TextCase>& cases) {
  for (const TextCase& c : cases) {
    // Filled with 'x', so a result missing its terminator would show in the comparison.
    std::vector<char> destination(kxDm_PathBufferSize, 'x');
    char* given = c.run(destination.data());
    // The same call is repeated with a null destination to check the shared buffer gives the same
    // text.
    char* shared = c.run(nullptr);
    if (!c.expected) {
      EXPECT_EQ(given, nullptr) << c.label;
      EXPECT_EQ(shared, nullptr) << c.label;
      continue;
    }
    EXPECT_EQ(given, destination.data()) << c.label;
    EXPECT_STREQ(given, c.expected) << c.label;
    ASSERT_NE(shared, nullptr) << c.label;
    EXPECT_STREQ(shared, c.expected) << c.label;
  }
}

std::function<char*(char*)> extract(std::string path) {
  // The path is captured by value, so the lambda outlives the caller's string.
  return [path](char* d) { return kxDm_extractPath(path.c_str(), d); };
}

std::function<char*(char*)> dirName(std::string path) {
  return [path](char* d) { return kxDm_getDirName(path.c_str(), d); };
}

std::function<char*(char*)> join(const char* folder, std::string name) {
  // folder is kept as a raw pointer, so only literals or null are passed.
  return [folder, name](char* d) { return kxDm_makePath(folder, name.c_str(), d); };
}

const std::string kLong(600, 'q');
const std::string k511(511, 'q');
// One letter, a slash and 509 letters make 511 characters, the longest joined result these tests
// accept.
const std::string k511Joined = "q/" + std::string(509, 'q');

}  // namespace

TEST(KxDmPathText, ExtractPathCutsAtTheLastSlash) {
  checkTextCases({
      {"a/b/c.txt", extract("a/b/c.txt"), "a/b"},
      {"a/b/", extract("a/b/"), "a/b"},
      {"file.txt", extract("file.txt"), "file.txt"},
      {"/file.txt", extract("/file.txt"), "/file.txt"},
      {"backslash", extract("a\\b"), "a/b"},
      {"doubled", extract("a//b\\\\c/d"), "a/b/c"},
      {"empty", extract(""), ""},
      {"long input, short result", extract("a/" + kLong), "a"},
      {"511 characters", extract(k511 + "/x"), k511.c_str()},
      {"512 characters", extract(k511 + "q/x"), nullptr},
      {"long without slash", extract(kLong), nullptr},
      {"null", [](char* d) { return kxDm_extractPath(nullptr, d); }, nullptr},
  });
}

TEST(KxDmPathText, GetDirNameTakesTheLastComponent) {
  checkTextCases({
      {"a/b/c.txt", dirName("a/b/c.txt"), "c.txt"},
      {"a/b/", dirName("a/b/"), ""},
      {"C:name", dirName("C:name"), "name"},
      {"/name", dirName("/name"), "/name"},
      {"name", dirName("name"), "name"},
      {"backslash", dirName("a\\b"), "b"},
      {"leading backslash", dirName("\\name"), "/name"},
      {"long input, short result", dirName(kLong + "/x"), "x"},
      {"511 characters", dirName("a/" + k511), k511.c_str()},
      {"long", dirName(kLong), nullptr},
      {"null", [](char* d) { return kxDm_getDirName(nullptr, d); }, nullptr},
  });
}

TEST(KxDmPathText, MakePathJoinsWithOneSeparator) {
  checkTextCases({
      {"a/ + b", join("a/", "b"), "a/b"},
      {"a + b", join("a", "b"), "a/b"},
      {"empty folder", join("", "b"), "b"},
      {"null folder", join(nullptr, "b"), "b"},
      {"backslashes", join("a\\", "\\b"), "a/b"},
      {"511 characters", join("q", std::string(509, 'q')), k511Joined.c_str()},
      {"512 characters", join("q", std::string(510, 'q')), nullptr},
      {"null name", [](char* d) { return kxDm_makePath("a", nullptr, d); }, nullptr},
  });
}

TEST(KxDmPathText, EachFunctionOwnsOneSharedBuffer) {
  char* first = kxDm_extractPath("a/b", nullptr);
  char* joined = kxDm_makePath("c", "d", nullptr);
  char* name = kxDm_getDirName("e/f", nullptr);
  // A second extractPath call returns the same pointer and overwrites "b", while the other two
  // functions keep their own texts.
  EXPECT_EQ(kxDm_extractPath("x/y", nullptr), first);
  EXPECT_STREQ(first, "x");
  EXPECT_STREQ(joined, "c/d");
  EXPECT_STREQ(name, "f");
}

// --- relative and absolute paths ---------------------------------------------------------------

TEST(KxDmPathGetRelative, LeadsFromTheBaseToThePath) {
  struct Case {
    const char* base;
    const char* path;
    const char* expected;  // "" : no relative form
  };
  // Relation here works on text alone: "." and ".." steps are folded, ".." above "/" stays at "/",
  // and components are compared whole, so "/ab" to "/a" is "../a". An absolute path against a
  // relative one, or a relative base that climbs above its start, gives "".
  const Case cases[] = {
      {"/a", "/a/b/c", "b/c"},
      {"/hello/there/", "/hello/world", "../world"},
      {"/../../", "/../../", "."},
      {"/path/same", "/path/not_same/ho/..", "../not_same"},
      {"/path/not_same/ho/..", "/path/same", "../same"},
      {"/path/same", "/path/same/ho/..", "."},
      {"/path/same/ho/..", "/path/same", "."},
      {"/path/same", "/path/same", "."},
      {"/path/long/one", "/path/long/one/two", "two"},
      {"/path/long/one/two", "/path/long/one", ".."},
      {"./this/is/path_one", "./this/is/path_two", "../path_two"},
      {"/this/is/path_one", "/this/is/path_two", "../path_two"},
      {"//a///b//", "/a/./c/", "../c"},
      {"/", "/", "."},
      {"/", "/x/y", "x/y"},
      {"/x/y", "/", "../.."},
      {"/a/b", "/a/bc", "../bc"},
      {"/ab", "/a", "../a"},
      {"/..", "/x", "x"},
      {"/a/./b/../c", "/a/c/d", "d"},
      {"a/b", "a/b/c", "c"},
      {"a", "../x", "../../x"},
      {"../a", "../b", "../b"},
      {"", "x", "x"},
      {".", "", "."},
      {"/a", "a", ""},
      {"a", "/a", ""},
      {"", "/", ""},
      {"..", "x", ""},
      {"../..", "../x", ""},
  };
  for (const Case& c : cases) {
    // Filled with 'x' so the written terminator is checked, and the returned length must match the
    // text.
    std::vector<char> buffer(kxCu_PathBufferSize, 'x');
    const std::size_t len = kxDm_pathGetRelative(c.base, c.path, buffer.data(), buffer.size());
    EXPECT_STREQ(buffer.data(), c.expected) << c.base << " -> " << c.path;
    EXPECT_EQ(len, std::strlen(c.expected)) << c.base << " -> " << c.path;
  }
}

TEST(KxDmPathGetRelative, NeverWritesACutPath) {
  struct Case {
    std::size_t size;
    const char* expected;
  };
  // The full length 4 always comes back, but a buffer too small for "abcd" plus its terminator
  // gets "" instead of a cut text.
  for (const Case c : {Case{4, ""}, Case{5, "abcd"}, Case{1, ""}}) {
    std::vector<char> buffer(c.size, 'x');
    EXPECT_EQ(kxDm_pathGetRelative("/", "/abcd", buffer.data(), buffer.size()), 4u);
    EXPECT_STREQ(buffer.data(), c.expected) << c.size;
  }
  EXPECT_EQ(kxDm_pathGetRelative("/", "/abcd", nullptr, 0), 4u);
  char untouched = 'x';
  // With size 0 nothing is written, not even a terminator.
  EXPECT_EQ(kxDm_pathGetRelative("/", "/abcd", &untouched, 0), 4u);
  EXPECT_EQ(untouched, 'x');
  char buffer[8] = "x";
  // A null input returns 0 and clears the buffer.
  EXPECT_EQ(kxDm_pathGetRelative(nullptr, "/a", buffer, sizeof buffer), 0u);
  EXPECT_EQ(kxDm_pathGetRelative("/a", nullptr, buffer, sizeof buffer), 0u);
  EXPECT_STREQ(buffer, "");
}

TEST(KxDmGetRelativePath, AnEmptyBaseCopiesThePathUnchanged) {
  for (const char* base : {"", static_cast<const char*>(nullptr)}) {
    std::vector<char> destination(kxCu_PathBufferSize);
    // An empty or null base makes the path come back as given, unresolved and with its doubled
    // slash.
    EXPECT_EQ(kxDm_getRelativePath(base, "no/such//path", destination.data()), destination.data());
    EXPECT_STREQ(destination.data(), "no/such//path");
  }
}

TEST(KxDmGetRelativePath, ResolvesThePathBeforeRelating) {
  kxTestTempTree tree;
  tree.folder("a/b/c");
  tree.folder("a/x");
  tree.link(tree.path("a/b"), "l");
  const std::string a = tree.path("a");
  struct Case {
    std::string base;
    std::string path;
    const char* expected;
  };
  const Case cases[] = {
      {a, tree.path("a/b/c"), "b/c"},
      {a + "/", tree.path("a//b/./c/"), "b/c"},
      {a, tree.path("a/x/../b/c"), "b/c"},
      {a, tree.path("l/c"), "b/c"},
      {tree.path("a/b/c"), a, "../.."},
      {a, a, "."},
      {a, "b/c", "b/c"},
      {a, "../a/x", "x"},
  };
  // Relative paths in the cases resolve against a, the current directory, before being related to
  // the base.
  ASSERT_TRUE(kxDm_changeDir(a.c_str()));
  for (const Case& c : cases) {
    std::vector<char> destination(kxCu_PathBufferSize);
    EXPECT_EQ(kxDm_getRelativePath(c.base.c_str(), c.path.c_str(), destination.data()), destination.data()) << c.path;
    EXPECT_STREQ(destination.data(), c.expected) << c.path;
  }
}

TEST(KxDmGetRelativePath, WithoutARelativeFormThePathItselfComesBack) {
  kxTestTempTree tree;
  const std::vector<std::string> levels = deepChain(tree, 13);
  // From levels[12] the next level is named relatively, but its absolute path reaches the buffer
  // size, so no relative result fits.
  ASSERT_TRUE(kxDm_changeDir(tree.path(levels[12]).c_str()));
  const std::string deepest = levels[13].substr(levels[12].size() + 1);
  ASSERT_GE(tree.path(levels[13]).size(), kxCu_PathBufferSize);
  const std::string missing = tree.path("missing");
  struct Case {
    const char* label;
    const char* base;
    const char* path;
  };
  const Case cases[] = {
      {"cannot be resolved", tree.root().c_str(), missing.c_str()},
      {"relative base", "a", tree.root().c_str()},
      {"result of 1280 characters or more", "/", deepest.c_str()},
  };
  for (const Case& c : cases) {
    std::vector<char> destination(kxCu_PathBufferSize);
    // Each fallback returns the caller's own path pointer and also copies that path into the
    // destination.
    EXPECT_EQ(kxDm_getRelativePath(c.base, c.path, destination.data()), c.path) << c.label;
    EXPECT_STREQ(destination.data(), c.path) << c.label;
  }
  // With a null destination the path pointer still comes back.
  EXPECT_EQ(kxDm_getRelativePath("/", missing.c_str(), nullptr), missing.c_str());
}

TEST(KxDmGetRelativePath, OverlongOrNullPathsAreRefused) {
  const std::string longPath = "/" + std::string(kxCu_PathBufferSize - 1, 'p');
  std::vector<char> destination(kxCu_PathBufferSize, 'x');
  // A path of kxCu_PathBufferSize characters is refused with null and an emptied destination, even
  // when the base is empty.
  EXPECT_EQ(kxDm_getRelativePath("/", longPath.c_str(), destination.data()), nullptr);
  EXPECT_STREQ(destination.data(), "");
  EXPECT_EQ(kxDm_getRelativePath("", longPath.c_str(), destination.data()), nullptr);
  EXPECT_EQ(kxDm_getRelativePath("/", nullptr, destination.data()), nullptr);
}

TEST(KxDmGetAbsolutePath, ResolvesOrHandsThePathBack) {
  kxTestTempTree tree;
  tree.folder("a/b");
  tree.link(tree.path("a"), "l");
  const std::vector<std::string> levels = deepChain(tree, 10);
  const std::string deep = tree.path(levels.back());
  ASSERT_GE(deep.size(), kxDm_AbsolutePathSize);
  ASSERT_TRUE(kxDm_changeDir(tree.root().c_str()));
  struct Case {
    std::string path;
    const char* expected;  // null: the path itself comes back
  };
  const std::string a = tree.path("a");
  // Links, "." and ".." steps and doubled slashes are resolved, and a relative path resolves
  // against the root set just above.
  const Case cases[] = {
      {tree.path("a/b/.."), a.c_str()},
      {tree.path("l//b/../"), a.c_str()},
      {"./a", a.c_str()},
      {tree.path("missing"), nullptr},
      {deep, nullptr},
  };
  for (const Case& c : cases) {
    std::vector<char> buffer(kxDm_AbsolutePathSize);
    const char* result = kxDm_getAbsolutePath(c.path.c_str(), buffer.data());
    if (c.expected) {
      EXPECT_EQ(result, buffer.data()) << c.path;
      EXPECT_STREQ(result, c.expected) << c.path;
    } else {
      // A missing path or one too long to resolve comes back as the input pointer itself.
      EXPECT_EQ(result, c.path.c_str()) << c.path;
    }
  }
  // A null buffer also makes the input pointer come back, while a null path gives null.
  EXPECT_EQ(kxDm_getAbsolutePath(a.c_str(), nullptr), a.c_str());
  char buffer[8];
  EXPECT_EQ(kxDm_getAbsolutePath(nullptr, buffer), nullptr);
}
