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
    kxE2EProgram::Options options;
    options.folder = own.folder();
    options.output = own.folder() + "/out-" + c.name + ".txt";
    options.errors = own.folder() + "/errors-" + c.name + ".txt";
    ASSERT_TRUE(kxTestTempCases_start(program, KX_EXAMPLE_EXE, c, options));
    if (!c.reason.empty()) {
      EXPECT_EQ(program.waitForExit(), 1) << program.output();
      EXPECT_EQ(program.errors(), kxTestTempCases_refusal("kxexample", c));
      EXPECT_EQ(kxTestTempCases_made(c), std::vector<std::string>{});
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
