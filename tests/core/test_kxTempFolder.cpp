// The temporary folder's rule: which variable names it (an empty one counting as unset), its path
// at any length, and why a folder cannot take the names made below it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "kxTempFolder.h"
#include "kxTestScopedEnv.h"
#include "kxTestTempTree.h"

namespace {

// A path of the length that names nothing, in names of up to 200 bytes.
std::string missingPathOf(std::size_t length) {
  std::string path;
  while (length - path.size() > 201) path += "/" + std::string(200, 'n');
  return path + "/" + std::string(length - path.size() - 1, 'n');
}

class TempFolderRule : public testing::Test {
 protected:
  // Made before the variables are unset, where the test's own temporary folder is.
  kxTestTempTree tree;
  kxTestScopedEnv temp{"TEMP", nullptr};
  kxTestScopedEnv tmp{"TMP", nullptr};
  kxTestScopedEnv tmpdir{"TMPDIR", nullptr};
  kxTestScopedEnv runtime{"XDG_RUNTIME_DIR", nullptr};
};

TEST_F(TempFolderRule, TheFirstVariableSetAndNotEmptyNamesItWholeOrTmpWhenNoneDoes) {
  EXPECT_EQ(kxTempFolder_path(), "/tmp");
  setenv("TMPDIR", "", 1);
  setenv("XDG_RUNTIME_DIR", "/run/user/7/", 1);
  EXPECT_EQ(kxTempFolder_path(), "/run/user/7");
  setenv("TMP", "/", 1);
  EXPECT_EQ(kxTempFolder_path(), "/");
  const std::string longer = "/" + std::string(3000, 'p');
  setenv("TEMP", longer.c_str(), 1);
  EXPECT_EQ(kxTempFolder_path(), longer);
}

TEST_F(TempFolderRule, SaysWhyAFolderCannotTakeItsNames) {
  const std::string file = tree.file("plain"), readOnly = tree.folder("readonly");
  ASSERT_EQ(chmod(readOnly.c_str(), 0555), 0);
  // The length is counted before the folder is looked at: one byte less passes on to the lookup.
  const std::string atLimit = missingPathOf(PATH_MAX - kxTempFolder_LongestOwnName);
  const std::string limit = "names made in it would reach the system's path limit of " + std::to_string(PATH_MAX) + " bytes";
  const struct {
    std::string folder;
    std::string why;
  } cases[] = {
      {tree.root(), ""},
      {tree.path("missing"), "it does not exist"},
      {file, "it is not a folder"},
      // Root writes whatever the modes say.
      {readOnly, geteuid() == 0 ? "" : "this process cannot write in it and search it"},
      {missingPathOf(atLimit.size() - 1), "it does not exist"},
      {atLimit, limit},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kxTempFolder_whyUnusable(c.folder, kxTempFolder_LongestOwnName), c.why) << c.folder.substr(0, 80);
  }
  EXPECT_EQ(kxTempFolder_whyUnusable(tree.root(), PATH_MAX - tree.root().size()), limit);
}

TEST_F(TempFolderRule, TheFailureLineNamesTheProgramAndTheFolder) {
  setenv("TMPDIR", tree.path("missing").c_str(), 1);
  EXPECT_EQ(kxTempFolder_failureLine("kxthing", kxTempFolder_LongestOwnName),
            "kxthing: the temporary folder \"" + tree.path("missing") + "\" is unusable: it does not exist\n");
  setenv("TMPDIR", tree.root().c_str(), 1);
  EXPECT_EQ(kxTempFolder_failureLine("kxthing", kxTempFolder_LongestOwnName), "");
}

}  // namespace
