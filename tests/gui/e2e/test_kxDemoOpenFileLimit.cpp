// A demo under a low limit of open files: besides what every program needs, its TrueType font
// folder needs a descriptor at start. At every limit up to the first that shows its window, the
// form demo shows the window exactly as without a limit or ends with 1 naming what did not open,
// never a broken window and never a fault of the display's.
#include <gtest/gtest.h>

#include "kxTestOpenFileLimit.h"

namespace {

TEST(DemoOpenFileLimit, TheFormDemoShowsTheWholeWindowOrEndsWithOneNamingWhatLackedADescriptor) {
  const kxTestWindowProgram form{KX_FORM_DEMO_EXE, "ready", "Kestrix form"};
  kxE2EShot reference;
  ASSERT_TRUE(kxTestOpenFileLimit_reference(form, &reference));
  EXPECT_GT(kxTestOpenFileLimit_startUpToTheWindow(form, reference), kxTestOpenFileLimit_Lowest);
}

}  // namespace
