// The toolkit's file dialog in a real program, driven with xdotool: a double click enters a
// folder and another picks a file, which comes back as exactly its path; in save mode a typed
// name that exists brings the overwrite question, a No keeps the dialog open, and after a Yes the
// answer is the path that will be written; copy and paste in the name field reach the desktop's
// clipboard. Positions come from the lines the program prints once
// a frame showing them is on the screen.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "kxE2E.h"

namespace {

class FileDialogDemo : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(kxE2E_run({"xdotool", "mousemove", "--sync", "1000", "1000"}), 0);
    ASSERT_TRUE(demo.start(KX_FILE_DIALOG_DEMO_EXE));
    ASSERT_TRUE(demo.findWindow("Kestrix files"));
    fixture = demo.folder() + "/fixture";
  }
  kxE2EProgram demo;
  std::string fixture;
};

// What another program reads from the desktop's clipboard ("" when nobody answers in 5 s).
std::string desktopClipboard() {
  std::string text;
  return kxE2E_run({"timeout", "5", "xclip", "-o", "-selection", "clipboard"}, &text) == 0 ? text : "";
}

TEST_F(FileDialogDemo, ADoubleClickEntersAFolderAndPicksAFileThenSaveConfirmsTheFileItWrites) {
  ASSERT_TRUE(demo.waitFor("listed open " + fixture));
  ASSERT_TRUE(demo.clickAt("row open sub", 2));
  ASSERT_TRUE(demo.waitFor("listed open " + fixture + "/sub/"));
  ASSERT_TRUE(demo.clickAt("row open inner.txt", 2));
  ASSERT_TRUE(demo.waitFor("open answered " + fixture + "/sub/inner.txt"));

  ASSERT_TRUE(demo.waitFor("listed save " + fixture));
  ASSERT_TRUE(demo.clickAt("edit save"));
  ASSERT_TRUE(demo.type("existing"));
  ASSERT_TRUE(demo.waitFor("name save existing"));
  ASSERT_TRUE(demo.clickAt("button save Save"));
  ASSERT_TRUE(demo.waitFor("asked 1"));
  ASSERT_TRUE(demo.clickAt("question No"));
  ASSERT_TRUE(demo.waitFor("closed 1"));
  EXPECT_EQ(demo.output().find("save answered"), std::string::npos) << demo.output();
  ASSERT_TRUE(demo.clickAt("button save Save"));
  ASSERT_TRUE(demo.waitFor("asked 2"));
  ASSERT_TRUE(demo.clickAt("question Yes"));
  ASSERT_TRUE(demo.waitFor("save answered " + fixture + "/existing.txt"));
  ASSERT_TRUE(demo.waitFor("done"));
  EXPECT_FALSE(demo.said("save cancelled") || demo.said("open cancelled")) << demo.output();
  ASSERT_TRUE(demo.closeWindow());
  EXPECT_EQ(demo.waitForExit(), 0) << demo.output();
}

// Escape cancels the open dialog; in the save dialog a name typed with spaces, punctuation and
// digits gives exactly that name in the folder shown, with the filter's extension. (Return in the
// name field stays there: the line editor takes every key.)
TEST_F(FileDialogDemo, EscapeCancelsAndATypedNameIsTheFileSaved) {
  const std::string name = "Hello, world! 1+1=2; (ok)";
  ASSERT_TRUE(demo.waitFor("listed open " + fixture));
  ASSERT_TRUE(demo.key("Escape"));
  ASSERT_TRUE(demo.waitFor("open cancelled"));
  ASSERT_TRUE(demo.waitFor("listed save " + fixture));
  ASSERT_TRUE(demo.clickAt("edit save"));
  ASSERT_TRUE(demo.type(name));
  ASSERT_TRUE(demo.waitFor("name save " + name));
  ASSERT_TRUE(demo.clickAt("button save Save"));
  ASSERT_TRUE(demo.waitFor("save answered " + fixture + "/" + name + ".txt"));
  ASSERT_TRUE(demo.waitFor("done"));
  std::ifstream saved(fixture + "/" + name + ".txt");
  std::string line;
  EXPECT_TRUE(std::getline(saved, line) && line == "saved") << line;
  ASSERT_TRUE(demo.closeWindow());
  EXPECT_EQ(demo.waitForExit(), 0) << demo.output();
}

// Return accepts the open dialog with the file picked; Escape cancels the save dialog.
TEST_F(FileDialogDemo, ReturnOpensThePickedFileAndEscapeCancelsTheSave) {
  ASSERT_TRUE(demo.waitFor("listed open " + fixture));
  ASSERT_TRUE(demo.clickAt("row open top.txt"));
  ASSERT_TRUE(demo.waitFor("name open top.txt"));
  ASSERT_TRUE(demo.key("Return"));
  ASSERT_TRUE(demo.waitFor("open answered " + fixture + "/top.txt"));
  ASSERT_TRUE(demo.waitFor("listed save " + fixture));
  ASSERT_TRUE(demo.key("Escape"));
  ASSERT_TRUE(demo.waitFor("save cancelled"));
  ASSERT_TRUE(demo.waitFor("done"));
  ASSERT_TRUE(demo.closeWindow());
  EXPECT_EQ(demo.waitForExit(), 0) << demo.output();
}

// Ctrl+V in the name field takes what another program put on the desktop's clipboard, and Ctrl+C
// puts the field's text there for another program to read.
TEST_F(FileDialogDemo, CopyAndPasteInTheNameFieldGoThroughTheDesktopsClipboard) {
  if (kxE2E_run({"sh", "-c", "command -v xclip >/dev/null"}) != 0) GTEST_SKIP() << "xclip is not installed";
  ASSERT_TRUE(demo.waitFor("listed open " + fixture));
  ASSERT_TRUE(demo.key("Escape"));
  ASSERT_TRUE(demo.waitFor("listed save " + fixture));
  ASSERT_EQ(kxE2E_run({"sh", "-c", "printf 'from another program' | xclip -i -selection clipboard"}), 0);
  // xclip serves the clipboard from a process of its own, which may still be starting.
  ASSERT_TRUE(demo.waitUntil([] { return desktopClipboard() == "from another program"; }, "xclip's text"));
  ASSERT_TRUE(demo.clickAt("edit save"));
  ASSERT_TRUE(demo.key("ctrl+v"));
  ASSERT_TRUE(demo.waitFor("name save from another program"));
  ASSERT_TRUE(demo.type(" 1+1=2"));
  ASSERT_TRUE(demo.waitFor("name save from another program 1+1=2"));
  ASSERT_TRUE(demo.key("ctrl+c"));
  std::string read;
  EXPECT_TRUE(demo.waitUntil([&] { return (read = desktopClipboard()) == "from another program 1+1=2"; },
                             "the field's text on the clipboard"))
      << "xclip read \"" << read << "\"";
  ASSERT_TRUE(demo.clickAt("button save Cancel"));
  ASSERT_TRUE(demo.waitFor("save cancelled"));
  ASSERT_TRUE(demo.closeWindow());
  EXPECT_EQ(demo.waitForExit(), 0) << demo.output();
}

}  // namespace
