/*
 * Tests the kxDirManager class wrapper. They check that its class table is filled in, and then
 * drive its path and folder functions through kxString arguments. A small RAII type owns each
 * string, so every case starts from known text and frees it afterwards. Outputs start as "stale"
 * to show that each call overwrites them. Null arguments are tried only to confirm that the calls
 * return without crashing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kxDirManager.h"
#include "kxString.h"
#include "kxTestTempTree.h"

namespace {

// A string owned by the test, released at the end of its scope.
class Text {
 public:
  // Each Text makes its own kxString and copies the given text into it; the default argument gives
  // an empty string.
  explicit Text(const std::string& text = "") : s_(kxString_ctor(nullptr, true)) { kxString_set(s_, text.c_str()); }
  // Copying is deleted, so each kxString is released exactly once, by the Text that made it.
  ~Text() { kxOOP_release(s_); }
  Text(const Text&) = delete;
  Text& operator=(const Text&) = delete;
  kxString* get() const { return s_; }
  std::string str() const { return kxString_get(s_); }

 private:
  kxString* s_;
};

// Callback for kxDirManager_enumFiles that ignores the path and name and bumps the int behind
// data, so the caller learns how many entries matched.
int count(const char*, const char*, void* data) {
  ++*static_cast<int*>(data);
  return 0;
}

}  // namespace

TEST(KxDirManager, ClassFunctionsAreInTheirTable) {
  // Registration must run before kxCT is read, so the table's function entries are in place when
  // they are checked.
  kxClassEngine<kxDirManager>::ensureRegistered();
  const kxDirManager_CT* table = kxCT<kxDirManager>();
  EXPECT_NE(table->enumFiles, nullptr);
  EXPECT_NE(table->changeDir, nullptr);
  EXPECT_NE(table->getCurrentDir, nullptr);
  EXPECT_NE(table->setCurrentDir, nullptr);
  EXPECT_NE(table->getRelativePath, nullptr);
  EXPECT_NE(table->extractPath, nullptr);
  EXPECT_EQ(kxDirManagerClass_Instance()->parent, kxBaseClassClass_Instance());
  EXPECT_EQ(kxDirManagerClass_Instance()->version, 1u);
}

TEST(KxDirManager, ExtractPathWorksAtAnyLength) {
  const std::string longFolder = "x/" + std::string(1500, 'y');
  struct Case {
    std::string path;
    std::string expected;
  };
  // A lone leading slash is not cut ("/file.txt" stays whole), backslashes become slashes, and a
  // folder part of 1502 characters still comes back whole.
  const Case cases[] = {
      {"a/b/c.txt", "a/b"}, {"/file.txt", "/file.txt"}, {"a\\b", "a/b"}, {"", ""}, {longFolder + "/z", longFolder},
  };
  for (const Case& c : cases) {
    Text path(c.path), out("stale");
    kxDirManager_extractPath(path.get(), out.get());
    EXPECT_EQ(out.str(), c.expected) << c.path;
  }
  Text out("stale");
  // A null path clears the output rather than leaving "stale", while a null output must simply be
  // tolerated.
  kxDirManager_extractPath(nullptr, out.get());
  EXPECT_EQ(out.str(), "");
  Text path("a/b");
  kxDirManager_extractPath(path.get(), nullptr);
}

TEST(KxDirManager, CurrentDirectoryRoundTrip) {
  kxTestTempTree tree;
  tree.folder("sub");
  Text root(tree.root()), sub("sub"), missing("missing"), out;
  // setCurrentDir goes to the root, and changeDir then moves relative to it, so the current
  // directory becomes tree.path("sub").
  EXPECT_TRUE(kxDirManager_setCurrentDir(root.get()));
  EXPECT_TRUE(kxDirManager_changeDir(sub.get()));
  EXPECT_TRUE(kxDirManager_getCurrentDir(out.get()));
  EXPECT_EQ(out.str(), tree.path("sub"));
  // None of these failing calls may move the current directory, which the final read confirms is
  // still "sub".
  EXPECT_FALSE(kxDirManager_changeDir(missing.get()));
  EXPECT_FALSE(kxDirManager_setCurrentDir(nullptr));
  EXPECT_FALSE(kxDirManager_getCurrentDir(nullptr));
  EXPECT_TRUE(kxDirManager_getCurrentDir(out.get()));
  EXPECT_EQ(out.str(), tree.path("sub"));
}

TEST(KxDirManager, GetRelativePathFallsBackToThePath) {
  kxTestTempTree tree;
  tree.folder("a/b/c");
  const std::string overlong = "/" + std::string(1500, 'p');
  struct Case {
    std::string base;
    std::string path;
    std::string expected;
  };
  // An empty base copies the path as it stands, doubled slash included, and a missing or overlong
  // path comes back unchanged instead of a relative form.
  const Case cases[] = {
      {tree.path("a"), tree.path("a/b/c"), "b/c"},
      {"", "any//thing", "any//thing"},
      {tree.path("a"), tree.path("missing"), tree.path("missing")},
      {"/", overlong, overlong},
  };
  for (const Case& c : cases) {
    Text base(c.base), path(c.path), out("stale");
    kxDirManager_getRelativePath(base.get(), path.get(), out.get());
    EXPECT_EQ(out.str(), c.expected) << c.path;
  }
  Text base("/"), path("/");
  // A null output is only expected not to crash.
  kxDirManager_getRelativePath(base.get(), path.get(), nullptr);
}

TEST(KxDirManager, EnumFilesScansTheFolderText) {
  kxTestTempTree tree;
  tree.file("d/one.kxo");
  tree.file("two.kxo");
  tree.file("three.txt");
  Text folder(tree.root());
  int seen = 0;
  // Only the two .kxo files count, one of them inside d because the scan is recursive; three.txt
  // is left out.
  EXPECT_TRUE(kxDirManager_enumFiles(folder.get(), "kxo", true, count, &seen));
  EXPECT_EQ(seen, 2);
  seen = 0;
  // A null folder still returns true but calls the callback zero times.
  EXPECT_TRUE(kxDirManager_enumFiles(nullptr, "*", true, count, &seen));
  EXPECT_EQ(seen, 0);
}
