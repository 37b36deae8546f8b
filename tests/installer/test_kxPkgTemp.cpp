// The installer's temporaries and the sweep that removes those killed runs left behind: each kind
// by its own name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kxInstallerTest.h"
#include "kxPkgTemp.h"
#include "kxSignalCleanup.h"
#include "kxTestTempTree.h"

namespace {

struct kxTempSweepCase {
  kxPkgTempKind kind;
  const char* stale;
  const char* kept;
};

// An open temporary, made by the installer's own call and so held locked; closed at the end.
struct kxHeldTemporary {
  std::string path;
  int slot = -1;
  int fd;
  kxHeldTemporary(const std::string& folder, kxPkgTempKind kind) : fd(kxPkgTemp_make(folder, kind, &path, &slot)) {}
  ~kxHeldTemporary() {
    kxSignalCleanup_remove(slot);
    if (fd >= 0) close(fd);
  }
  kxHeldTemporary(const kxHeldTemporary&) = delete;
  kxHeldTemporary& operator=(const kxHeldTemporary&) = delete;
  std::string name() const { return path.substr(path.rfind('/') + 1); }
};

// A stale temporary of the kind, as a killed run leaves it: made, then let go unfinished.
std::string staleTemporary(const std::string& folder, kxPkgTempKind kind) {
  kxHeldTemporary made(folder, kind);
  EXPECT_GE(made.fd, 0);
  if (kind == kxPkgTempKind::File) {
    EXPECT_EQ(write(made.fd, "partial", 7), 7);
  } else {
    kxInstallerTest_write(made.path + "/font.kff", "partial");
  }
  return made.name();
}

TEST(kxPkgTemp, SweepRemovesOnlyStaleTemporariesOfItsKind) {
  const kxTempSweepCase cases[] = {
      {kxPkgTempKind::File, ".kxpkg-Ab12Cd", "kxpkg-Ab12Cd"},
      {kxPkgTempKind::Folder, "kxpkg-Ab12Cd", ".kxpkg-Ab12Cd"},
  };
  for (const kxTempSweepCase& c : cases) {
    kxTestTempTree tree;
    const std::string folder = tree.folder("dest");
    const std::string killed = staleTemporary(folder, c.kind);
    // One that never got its lock; names like a temporary's but not one, of the other kind, or
    // of the wrong type.
    if (c.kind == kxPkgTempKind::File) {
      tree.file(std::string("dest/") + c.stale);
    } else {
      tree.file(std::string("dest/") + c.stale + "/partial.kff");
    }
    tree.file("dest/README.txt");
    tree.file("dest/kxpkg-F1le00");
    tree.folder("dest/.kxpkg-D1r000");
    tree.folder(std::string("dest/") + c.stale + "x");
    tree.file(std::string("dest/") + c.kept);
    tree.file("dest/.kxpkg-Ab1");
    tree.file("dest/.kxpkg-Ab.2Cd");
    tree.folder("dest/kxpkg-Ab-2Cd");
    // Links named as temporaries are left, and so is what they lead to.
    tree.file("outside/keep.txt");
    tree.link(tree.path("outside"), "dest/kxpkg-Link12");
    tree.link(tree.path("outside/keep.txt"), "dest/.kxpkg-Link12");
    const kxHeldTemporary running(folder, c.kind);
    ASSERT_GE(running.fd, 0);

    EXPECT_EQ(kxPkgTemp_sweep(folder, c.kind), 2);

    std::vector<std::string> left = {"README.txt",    "kxpkg-F1le00",   ".kxpkg-D1r000",  std::string(c.stale) + "x",
                                     c.kept,          ".kxpkg-Ab1",     ".kxpkg-Ab.2Cd",  "kxpkg-Ab-2Cd",
                                     "kxpkg-Link12",  ".kxpkg-Link12",  running.name()};
    std::sort(left.begin(), left.end());
    EXPECT_EQ(kxTest_names(folder), left) << "removed: " << killed << " and " << c.stale;
    EXPECT_EQ(kxTest_names(tree.path("outside")), std::vector<std::string>{"keep.txt"});
    EXPECT_EQ(kxInstallerTest_read(tree.path("outside/keep.txt")), "outside/keep.txt");
  }
}

}  // namespace
