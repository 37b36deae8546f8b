// What a program needed at start and could not open for lack of descriptors: only that reason
// counts, only for what is there, and the first one noted is the one the line names, from the
// root. The note lasts for the process, so the test runs in a fresh one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "kxTestFreshProcess.h"
#include "kxTestTempTree.h"
#include "kxUnopened.h"

namespace {

TEST(Unopened, TheFirstResourceThatIsThereAndLackedADescriptorIsNamed) {
  if (kxTest_ranInFreshProcess()) return;
  kxTestTempTree tree;
  tree.file("fonts/kff/a.kff");
  ASSERT_EQ(chdir(tree.path("").c_str()), 0);
  kxUnopened_note("fonts/kff", ENOENT);
  kxUnopened_note("fonts/ttf", EMFILE);
  kxUnopened_noteNamed("the display's OpenGL library", EACCES);
  EXPECT_EQ(kxUnopened_first(), "");
  EXPECT_EQ(kxUnopened_line("kestrix"), "");
  errno = EINTR;
  kxUnopened_note("./fonts/kff", EMFILE);
  EXPECT_EQ(errno, EINTR);
  kxUnopened_note(tree.path("fonts/kff/a.kff").c_str(), ENFILE);
  kxUnopened_noteNamed("the display's OpenGL library", EMFILE);
  EXPECT_EQ(kxUnopened_first(), tree.path("fonts/kff"));
  EXPECT_EQ(kxUnopened_line("kestrix"), "kestrix: cannot open " + tree.path("fonts/kff") + ": Too many open files\n");
}

}  // namespace
