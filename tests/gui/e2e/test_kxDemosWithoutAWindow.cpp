// A demo that cannot open its window (no display) ends with 1 and says why on standard error, as
// every program of the project does with a failed start.
#include <gtest/gtest.h>

#include <string>

#include "kxE2E.h"

namespace {

// One demo to run: its executable, and the name it prints before its own messages, which also
// names the test case.
struct Demo {
  const char* program;
  const char* name;
};

class DemoWithoutADisplay : public testing::TestWithParam<Demo> {};

TEST_P(DemoWithoutADisplay, EndsWithOneAndSaysWhyOnStandardError) {
  kxE2EProgram program;
  ASSERT_TRUE(program.makeFolder());
  kxE2EProgram::Options options;
  options.env = {"DISPLAY", "WAYLAND_DISPLAY"};
  // Standard error goes to a file in the program's folder, so makeFolder must succeed first;
  // errors() then reads that file for the searches below.
  options.errors = program.folder() + "/errors.txt";
  ASSERT_TRUE(program.start(GetParam().program, options));
  EXPECT_EQ(program.waitForExit(), 1) << program.output() << program.errors();
  EXPECT_NE(program.errors().find("kestrix: no display to open a window on\n"), std::string::npos) << program.errors();
  // The demo's own line must follow the toolkit's reason. For kxformdemo it is "kxformdemo: cannot
  // open the window (the line above says why)" ending in a newline, so a cut-off line fails the
  // search.
  const std::string said = std::string(GetParam().name) + ": cannot open the window (the line above says why)\n";
  EXPECT_NE(program.errors().find(said), std::string::npos) << program.errors();
}

// Each case is named by its demo's name, so every name must be unique and usable as a test name.
INSTANTIATE_TEST_SUITE_P(Demos, DemoWithoutADisplay,
                         testing::Values(Demo{KX_CONTROLS_DEMO_EXE, "kxcontrolsdemo"}, Demo{KX_FORM_DEMO_EXE, "kxformdemo"},
                                         Demo{KX_CURSOR_DEMO_EXE, "kxcursordemo"},
                                         Demo{KX_FILE_DIALOG_DEMO_EXE, "kxfiledialogdemo"},
                                         Demo{KX_INSPECTOR_DEMO_EXE, "kxinspectordemo"},
                                         Demo{KX_LOOP_DEMO_EXE, "kxloopdemo"},
                                         Demo{KX_SWATCH_DEMO_EXE, "kxswatchdemo"}),
                         [](const testing::TestParamInfo<Demo>& info) { return std::string(info.param.name); });

}  // namespace
