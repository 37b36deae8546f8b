// The OpenGL test harness: every drawing test derives its fixture from kxGLTest.
//
// The first test of a process opens one hidden 640 x 480 GLFW window with a compatibility-profile
// context (fixed-function GL) on the display the test command started (Xvfb with Mesa's
// llvmpipe); every test then finds that context current, framebuffer 0 bound, the viewport on
// the whole window, identity matrices and the window cleared to opaque black. Read pixels with
// pixel()/pixels() before any swap: they come from the back buffer, in top-down window
// coordinates (row 0 is the top row). screenshot() saves what was drawn as a PNG in the test's
// working folder, named after the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

struct GLFWwindow;

struct kxGLPixel {
  std::uint8_t r, g, b, a;
  bool operator==(const kxGLPixel&) const = default;
};
std::ostream& operator<<(std::ostream& out, const kxGLPixel& p);

class kxGLTest : public testing::Test {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;

  // The shared window, opened on first use; null when no display or context could be had.
  static GLFWwindow* window();

 protected:
  void SetUp() override;
  void TearDown() override;

  // The height of the current context's window (the shared window's kHeight).
  static int drawableHeight();
  // The RGBA bytes at (x, y), top-down window coordinates, of the bound framebuffer.
  static kxGLPixel pixel(int x, int y);
  // The w x h block at (x, y), top row first.
  static std::vector<kxGLPixel> pixels(int x, int y, int w, int h);
  // How many pixels of the block are exactly colour.
  static int count(int x, int y, int w, int h, kxGLPixel colour);
  // Saves the top-left w x h of the bound framebuffer, alpha forced to 255, as
  // "<Suite>.<Test><suffix>.png" in the working folder.
  static void screenshot(const char* suffix = "", int w = kWidth, int h = kHeight);
  // Leaves no context current, until restoreContext or the next test.
  static void releaseContext();
  static void restoreContext();
};
