// The example program from end to end, as a person drives it on the test display: the look its
// settings file names, the popup menu and its items, the dialog opened from the menu and accepted
// with Return, opened from its button and refused with Escape, and the three ways out (Ctrl+Q, the
// menu's Quit, the window's close button), each with status 0, and the inspection overlay its
// environment turns on. Where no window can be opened it says why and exits with 1. A program that
// plays no sound starts without the audio library.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kxE2E.h"

namespace {

// The menu button lies at (180, 20, 100, 30); its menu opens at (180, 52), 22 pixels a row:
// "Say hello", "Open dialog", a 5-pixel separator, "Quit".
constexpr kxE2EPoint kMenuButton{230, 35}, kSayHello{220, 63}, kOpenDialog{220, 85}, kQuit{220, 112};
constexpr kxE2EPoint kDialogButton{90, 35};

class Example : public testing::Test {
 protected:
  // Starts the program with a settings file holding the text given, when not empty, in its home
  // folder, then the changes to its environment made.
  void start(const std::string& settings = "", const std::vector<std::string>& env = {}) {
    ASSERT_TRUE(program.makeFolder());
    if (!settings.empty()) {
      std::filesystem::create_directories(program.folder() + "/.kxexample1");
      std::ofstream(program.folder() + "/.kxexample1/kxexample.ini") << settings;
    }
    kxE2EProgram::Options options;
    options.env = env;
    ASSERT_TRUE(program.start(KX_EXAMPLE_EXE, options));
    ASSERT_TRUE(program.waitFor("kxexample: first frame"));
    ASSERT_TRUE(program.findWindow("Kestrix example"));
  }
  void openMenu() {
    const int opened = program.count("kxexample: menu open\n");
    ASSERT_TRUE(program.click(kMenuButton));
    ASSERT_TRUE(program.waitForMore("kxexample: menu open\n", opened));
  }
  kxE2EProgram program;
};

TEST_F(Example, TheMenuTheDialogAndCtrlQDoWhatTheySayWithTheLookOfTheSettingsFile) {
  start("@app/gui\ntheme=Windows 10\ndecorator=kestrix3d\napp/gui@\n");
  EXPECT_TRUE(program.waitFor("kxexample: look \"Windows 10\" with decorator kx3DDecorator"));
  openMenu();
  ASSERT_TRUE(program.click(kSayHello));
  EXPECT_TRUE(program.waitFor("kxexample: menu item \"Say hello\""));
  EXPECT_TRUE(program.waitFor("kxexample: hello"));
  openMenu();
  ASSERT_TRUE(program.click(kOpenDialog));
  ASSERT_TRUE(program.waitFor("kxexample: dialog open"));
  EXPECT_TRUE(program.screenshot(".dialog"));
  ASSERT_TRUE(program.key("Return"));
  EXPECT_TRUE(program.waitFor("kxexample: dialog answered 1"));
  const int opened = program.count("kxexample: dialog open\n");
  ASSERT_TRUE(program.click(kDialogButton));
  ASSERT_TRUE(program.waitForMore("kxexample: dialog open\n", opened));
  ASSERT_TRUE(program.key("Escape"));
  EXPECT_TRUE(program.waitFor("kxexample: dialog answered 0"));
  ASSERT_TRUE(program.key("ctrl+q"));
  EXPECT_EQ(program.waitForExit(), 0) << program.output();
  EXPECT_TRUE(program.waitFor("kxexample: exit 0"));
}

// KX_SERVICE_MODE=1 turns the inspection overlay on: the dialog button (20, 20, 140, 30) under
// the pointer is outlined in one colour, apart from the background around it, and a box of the
// button's name opens below the pointer. The pointer waits there before the window opens (at the
// screen's corner, as the desktop places it): the move the desktop reports as the window appears
// under it is heard as any other. The move is not waited for (a synchronous move to where the
// pointer already is never ends): the display carries it out before the program connects.
TEST_F(Example, ServiceModeFromTheEnvironmentOutlinesTheWidgetUnderThePointer) {
  ASSERT_EQ(kxE2E_run({"xdotool", "mousemove", std::to_string(kDialogButton.x), std::to_string(kDialogButton.y)}), 0);
  start("", {"KX_SERVICE_MODE=1"});
  ASSERT_TRUE(program.moveTo(kDialogButton));
  EXPECT_TRUE(program.waitForShot(
      [](const kxE2EShot& s) {
        const kxE2EPixel outline = s.at(20, 35), background = s.at(10, 35);
        return outline != background && s.at(160, 35) == outline && s.at(60, 20) == outline &&
               s.at(60, 50) == outline && s.at(kDialogButton.x + 3, kDialogButton.y + 40) != background;
      },
      "the overlay", ".service"));
  ASSERT_TRUE(program.key("ctrl+q"));
  EXPECT_EQ(program.waitForExit(), 0) << program.output();
}

TEST_F(Example, TheMenusQuitEndsWithStatusZero) {
  start();
  openMenu();
  ASSERT_TRUE(program.click(kQuit));
  EXPECT_TRUE(program.waitFor("kxexample: menu item \"Quit\""));
  EXPECT_EQ(program.waitForExit(), 0) << program.output();
  EXPECT_TRUE(program.waitFor("kxexample: exit 0"));
}

// The audio library is loaded only when a program first uses sound: the example plays none, so
// it is not mapped once the program shows its first frame.
TEST_F(Example, ShowsItsFirstFrameWithoutTheAudioLibraryMapped) {
  start();
  std::ifstream maps("/proc/" + std::to_string(program.pid()) + "/maps");
  ASSERT_TRUE(maps.is_open());
  std::string line;
  std::vector<std::string> audio;
  while (std::getline(maps, line)) {
    if (line.find("libopenal") != std::string::npos) audio.push_back(line);
  }
  EXPECT_EQ(audio, std::vector<std::string>{});
  ASSERT_TRUE(program.key("ctrl+q"));
  EXPECT_EQ(program.waitForExit(), 0) << program.output();
}

// An unset HOME is no home: the settings come from the user's folder in the password database,
// and no folder named after the unexpanded reference appears.
TEST_F(Example, WithHomeUnsetTheSettingsFileIsInTheUsersFolderInThePasswordDatabase) {
  ASSERT_TRUE(program.makeFolder());
  start("@app/gui\ntheme=Windows 10\napp/gui@\n",
        {"HOME", "LD_PRELOAD=" KX_TEST_PASSWD_LIB, "KX_TEST_PASSWD_HOME=" + program.folder()});
  EXPECT_TRUE(program.waitForText("kxexample: look \"Windows 10\""));
  ASSERT_TRUE(program.key("ctrl+q"));
  EXPECT_EQ(program.waitForExit(), 0) << program.output();
  EXPECT_FALSE(std::filesystem::exists(program.folder() + "/$(HOME)"));
}

// Without HOME (unset or empty) and without an entry in the password database there is no home
// folder for the settings: the program says so on standard error and ends with 1, writing nothing.
TEST(ExampleWithoutAHome, RefusesWithOneAndWritesNothing) {
  for (const char* home : {"HOME", "HOME="}) {
    kxE2EProgram program;
    ASSERT_TRUE(program.makeFolder());
    kxE2EProgram::Options options;
    options.env = {home, "LD_PRELOAD=" KX_TEST_PASSWD_LIB, "KX_TEST_PASSWD_HOME="};
    options.errors = program.folder() + "/errors.txt";
    ASSERT_TRUE(program.start(KX_EXAMPLE_EXE, options));
    EXPECT_EQ(program.waitForExit(), 1) << program.output();
    EXPECT_EQ(program.errors(),
              "kxexample: no home folder: HOME is unset or empty and the password database gives the user none\n");
    std::vector<std::filesystem::path> written(std::filesystem::directory_iterator(program.folder()), {});
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::filesystem::path>{program.folder() + "/errors.txt", program.folder() + "/out.txt"}));
  }
}

// Runs the program where no window can be opened; it must exit with 1, naming the reason on
// standard error.
void expectRefusal(const std::string& reason, const std::vector<std::string>& env = {}) {
  kxE2EProgram program;
  ASSERT_TRUE(program.makeFolder());
  kxE2EProgram::Options options;
  options.env = env;
  options.errors = program.folder() + "/errors.txt";
  ASSERT_TRUE(program.start(KX_EXAMPLE_EXE, options));
  EXPECT_EQ(program.waitForExit(), 1) << program.output() << program.errors();
  EXPECT_NE(program.errors().find("kestrix: " + reason + "\n"), std::string::npos) << program.errors();
  EXPECT_NE(program.errors().find("kxexample: cannot open the window"), std::string::npos) << program.errors();
}

TEST(ExampleWithoutAWindow, NoDisplayEndsWithOneAndSaysWhy) {
  expectRefusal("no display to open a window on", {"DISPLAY", "WAYLAND_DISPLAY"});
}

TEST(ExampleWithoutAWindow, ADisplayWithoutOpenGLEndsWithOneAndSaysWhy) {
  kxE2EDisplay display;
  ASSERT_TRUE(display.start(96, {"-extension", "GLX"}));
  expectRefusal("the display gives no OpenGL compatibility context");
}

}  // namespace
