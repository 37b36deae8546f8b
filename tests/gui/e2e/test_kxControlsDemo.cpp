// The controls in a real program: the demo runs in its own window on the test display and is
// driven with xdotool (pointer moves, clicks, keys), its printed lines are read back, and a
// screenshot of the screen is saved.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "kxImageData.h"
#include "kxPng.h"

extern char** environ;

namespace {

// Runs a program with arguments; its exit status, -1 when it cannot run.
int run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::uint32_t bigEndian(const std::string& bytes, size_t at) {
  auto b = [&](size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
  return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

// Saves the top-left w x h of the screen as a PNG: xwd dumps it (3 or 4 bytes a pixel, blue first;
// a root window of depth 24 comes packed at 3), the pixels are turned into RGBA. False when the
// dump is not of that form.
bool saveScreen(const std::string& xwd, const char* png, int w, int h) {
  if (run({"xwd", "-root", "-silent", "-out", xwd}) != 0) return false;
  std::ifstream in(xwd, std::ios::binary);
  std::string dump((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (dump.size() < 100) return false;
  std::uint32_t header = bigEndian(dump, 0), width = bigEndian(dump, 16), height = bigEndian(dump, 20);
  std::uint32_t step = bigEndian(dump, 44) / 8, stride = bigEndian(dump, 48), colours = bigEndian(dump, 76);
  size_t pixels = header + static_cast<size_t>(colours) * 12;
  if ((step != 3 && step != 4) || stride < width * step || width < std::uint32_t(w) || height < std::uint32_t(h) ||
      dump.size() < pixels + stride * h)
    return false;
  std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const char* p = dump.data() + pixels + y * stride + x * step;
      unsigned char* q = rgba.data() + (static_cast<size_t>(y) * w + x) * 4;
      q[0] = p[2], q[1] = p[1], q[2] = p[0], q[3] = 255;
    }
  kxImageData* record = kxImageData_ctor(nullptr, true);
  kxImageData_adopt(record, rgba.data(), kxImageDepth_Rgba, w, h, w * 4, true);
  FILE* file = std::fopen(png, "wb");
  bool written = file && kxPng_write(file, record);
  if (file) std::fclose(file);
  kxOOP_release(record);
  std::remove(xwd.c_str());
  return written;
}

class ControlsDemo : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kxcontrolsdemo.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    out = dir + "/out.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    char* argv[] = {const_cast<char*>(KX_DEMO_EXE), nullptr};
    ASSERT_EQ(posix_spawn(&demo, KX_DEMO_EXE, &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_TRUE(waitFor("ready")) << "the demo did not start: " << text();
    ASSERT_EQ(run({"xdotool", "search", "--sync", "--name", "Kestrix controls"}), 0);
  }
  void TearDown() override {
    if (demo > 0 && waitpid(demo, nullptr, WNOHANG) == 0) {
      kill(demo, SIGTERM);
      waitpid(demo, nullptr, 0);
    }
    std::remove(out.c_str());
    rmdir(dir.c_str());
  }
  std::string text() const {
    std::ifstream in(out);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Waits up to 10 s for the demo, a separate process, to print the line.
  bool waitFor(const std::string& line) const {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      if (text().find(line + "\n") != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  static void click(int x, int y) {
    ASSERT_EQ(run({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "1"}), 0);
  }
  std::string dir, out;
  pid_t demo = 0;
};

TEST_F(ControlsDemo, ClicksAndKeysReachEachControl) {
  click(25, 30);  // the check box
  EXPECT_TRUE(waitFor("check 1")) << text();
  click(155, 60);  // the second radio button
  EXPECT_TRUE(waitFor("radio B 1")) << text();
  click(100, 98);  // the slider, right of its handle: one page up
  EXPECT_TRUE(waitFor("slider 10")) << text();
  click(40, 132);  // into the spin box's field, then its whole text replaced
  ASSERT_EQ(run({"xdotool", "key", "ctrl+a"}), 0);
  ASSERT_EQ(run({"xdotool", "type", "42"}), 0);
  ASSERT_EQ(run({"xdotool", "key", "Return"}), 0);
  EXPECT_TRUE(waitFor("spin 42")) << text();
  click(105, 180);  // the second tab
  EXPECT_TRUE(waitFor("tab 1")) << text();
  click(385, 33);  // the ribbon's second page, "View"
  EXPECT_TRUE(waitFor("ribbon page 1")) << text();
  click(320, 67);  // its first button
  EXPECT_TRUE(waitFor("ribbon Zoom in")) << text();
  EXPECT_TRUE(saveScreen(dir + "/screen.xwd", "ControlsDemo.ClicksAndKeysReachEachControl.png", 640, 480));
  click(30, 415);  // the tool bar's first button
  EXPECT_TRUE(waitFor("open 1")) << text();
}

}  // namespace
