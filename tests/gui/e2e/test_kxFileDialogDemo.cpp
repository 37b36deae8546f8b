// The toolkit's file dialog in a real program, driven with xdotool: a double click enters a
// folder and another picks a file, which comes back as exactly its path; in save mode a typed
// name that exists brings the overwrite question, a No keeps the dialog open, and after a Yes the
// answer is the path that will be written. Positions come from the lines the program prints once
// a frame showing them is on the screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "kxDesktopTest.h"

namespace {

struct Point {
  std::string x, y;
};

class FileDialogDemo : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(kxDesktop_run({"xdotool", "mousemove", "--sync", "1000", "1000"}), 0);
    ASSERT_TRUE(demo.start(KX_FILE_DIALOG_DEMO_EXE));
    window = kxDesktop_output("xdotool search --sync --onlyvisible --name '^Kestrix files$' | head -n 1");
    ASSERT_FALSE(window.empty()) << demo.text();
    char* full = realpath(demo.folder().c_str(), nullptr);
    ASSERT_NE(full, nullptr);
    fixture = std::string(full) + "/fixture";
    std::free(full);
  }
  // The place printed on the last line that starts with the prefix ("" when there is none).
  Point placeOf(const std::string& prefix) const {
    std::istringstream lines(demo.text());
    Point found;
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind(prefix + " ", 0) != 0) continue;
      std::istringstream rest(line.substr(prefix.size() + 1));
      rest >> found.x >> found.y;
    }
    return found;
  }
  testing::AssertionResult saw(const std::string& line) const {
    if (demo.waitFor(line)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "waiting for: " << line << "\n" << demo.text();
  }
  // Clicks times at the place printed for the prefix. One command: the desktop delivers the move
  // before the clicks (a synced move to where the pointer already is would wait for a motion that
  // never comes). The program judges a double click by when it handles the presses; on a loaded
  // machine a slow frame between them would split it, so the program is held while the clicks
  // are made and handles them together.
  testing::AssertionResult click(const std::string& prefix, int times = 1) {
    Point p = placeOf(prefix);
    if (p.x.empty()) return testing::AssertionFailure() << "no place for: " << prefix << "\n" << demo.text();
    if (times > 1 && !demo.pause(true)) return testing::AssertionFailure() << "cannot hold the program";
    int sent = kxDesktop_run({"xdotool", "mousemove", "--window", window, p.x, p.y, "click", "--repeat",
                              std::to_string(times), "--delay", "1", "1"});
    if (times > 1) demo.pause(false);
    if (sent != 0) return testing::AssertionFailure() << "xdotool failed";
    return testing::AssertionSuccess();
  }
  bool said(const std::string& line) const { return ("\n" + demo.text()).find("\n" + line + "\n") != std::string::npos; }

  kxDemoProcess demo;
  std::string window;
  std::string fixture;
};

TEST_F(FileDialogDemo, ADoubleClickEntersAFolderAndPicksAFileThenSaveConfirmsTheFileItWrites) {
  ASSERT_TRUE(saw("listed open " + fixture));
  ASSERT_TRUE(click("row open sub", 2));
  ASSERT_TRUE(saw("listed open " + fixture + "/sub/"));
  ASSERT_TRUE(click("row open inner.txt", 2));
  ASSERT_TRUE(saw("open answered " + fixture + "/sub/inner.txt"));

  ASSERT_TRUE(saw("listed save " + fixture));
  ASSERT_TRUE(click("edit save"));
  ASSERT_EQ(kxDesktop_run({"xdotool", "type", "--delay", "30", "existing"}), 0);
  ASSERT_TRUE(saw("name save existing"));
  ASSERT_TRUE(click("button save Save"));
  ASSERT_TRUE(saw("asked 1"));
  ASSERT_TRUE(click("question No"));
  ASSERT_TRUE(saw("closed 1"));
  EXPECT_EQ(demo.text().find("save answered"), std::string::npos) << demo.text();
  ASSERT_TRUE(click("button save Save"));
  ASSERT_TRUE(saw("asked 2"));
  ASSERT_TRUE(click("question Yes"));
  ASSERT_TRUE(saw("save answered " + fixture + "/existing.txt"));
  ASSERT_TRUE(saw("done"));
  EXPECT_FALSE(said("save cancelled") || said("open cancelled")) << demo.text();
  ASSERT_TRUE(kxDesktop_closeWindow(std::stoul(window)));
  EXPECT_EQ(demo.waitForExit(), 0) << demo.text();
}

}  // namespace
