// The example under a low limit of open files: its image fonts, translations, settings and the
// display's OpenGL library each need a descriptor at start. At every limit up to the first that
// shows its window, it shows the window exactly as without a limit or ends with 1 naming what did
// not open, never a window without its text and never a fault of the display's.
#include <gtest/gtest.h>

#include "kxTestOpenFileLimit.h"

namespace {

TEST(ExampleOpenFileLimit, ShowsTheWholeWindowOrEndsWithOneNamingWhatLackedADescriptor) {
  const kxTestWindowProgram example{KX_EXAMPLE_EXE, "kxexample: first frame", "Kestrix example"};
  kxE2EShot reference;
  ASSERT_TRUE(kxTestOpenFileLimit_reference(example, &reference));
  EXPECT_GT(kxTestOpenFileLimit_startUpToTheWindow(example, reference), kxTestOpenFileLimit_Lowest);
}

}  // namespace
