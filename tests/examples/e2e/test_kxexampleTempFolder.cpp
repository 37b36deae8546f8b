// The example's temporary folder, as TMPDIR names it (kxTestTempFolders.h): an unusable one ends
// it with 1 and one line on standard error naming the folder, before it makes anything; with a
// usable one (an empty TMPDIR stands for unset) it starts, and writes nowhere but its own folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kxE2E.h"
#include "kxTestTempFolders.h"

namespace {

TEST(ExampleTemporaryFolder, AnUnusableOneEndsItBeforeAnythingIsMadeAUsableOneLetsItStart) {
  kxE2EProgram own;
  ASSERT_TRUE(own.makeFolder());
  for (const kxTestTempCase& c : kxTestTempCases_make(own.folder())) {
    SCOPED_TRACE(c.name);
    kxE2EProgram program;
    ASSERT_TRUE(kxTestTempCases_launch(program, own.folder(), KX_EXAMPLE_EXE, c));
    if (!c.reason.empty()) {
      kxTestTempCases_expectRefused(program, "kxexample", c);
      continue;
    }
    ASSERT_TRUE(program.waitFor("kxexample: first frame")) << program.errors();
    ASSERT_TRUE(program.findWindow("Kestrix example"));
    ASSERT_TRUE(program.key("ctrl+q"));
    EXPECT_EQ(program.waitForExit(), 0) << program.output();
    // Its settings and its log lie in its own folder; it wrote nothing anywhere else.
    EXPECT_EQ(kxTestTempCases_madeOutside(c, own.folder()), std::vector<std::string>{});
  }
}

}  // namespace
