// The mouse cursor the toolkit draws, seen in a real program: the pointer is moved with xdotool
// over the cursor demo's window and the window's pixels, read back through xwd, show the arrow
// with its hot spot (3, 2) on the pointer and nowhere else, also at a pixel scale of 2 on a
// display of its own. The same program is clicked, typed
// into and closed by its window's close button, also in the middle of a modal dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "kxE2E.h"
#include "kxGuiImages.h"

namespace {

constexpr int kHotX = 3, kHotY = 2;
// Straight-alpha blending in 8 bits may round either way.
constexpr int kTolerance = 2;

const kxResourceImageData* arrowImage() {
  for (int i = 0; i < kxGuiImages_count; ++i) {
    if (std::strcmp(kxGuiImages_table[i].name, "@/images/cursors/kxmousecursorshape_arrow.png") == 0)
      return &kxGuiImages_table[i];
  }
  return nullptr;
}

struct Point {
  int x, y;
};

// Where the arrow lies on the screen when its hot spot is on the pointer at p (device pixels),
// drawn scale times its size.
struct Placement {
  Point p;
  int scale = 1;
  int left() const { return p.x - kHotX * scale; }
  int top() const { return p.y - kHotY * scale; }
  bool covers(int x, int y) const { return x >= left() && x < left() + 32 * scale && y >= top() && y < top() + 32 * scale; }
};

// The pixels of the shot that differ from what the arrow drawn at its placement over the
// background would give: inside the arrow's square the image blended over the background,
// elsewhere the background itself. The background's own arrow, at away, hides what is under it.
// Drawn larger, an image pixel is compared only where its neighbours share its colour (the
// filtering between them may blend).
int wrongPixels(const kxE2EShot& shot, const kxE2EShot& background, Placement at, Placement away) {
  const kxResourceImageData* arrow = arrowImage();
  auto texel = [&](int i, int j) { return arrow->pixels + j * arrow->bytesPerRow + i * 4; };
  auto uniform = [&](int i, int j) {
    for (int dj = -1; dj <= 1; ++dj)
      for (int di = -1; di <= 1; ++di) {
        int u = std::clamp(i + di, 0, 31), v = std::clamp(j + dj, 0, 31);
        if (std::memcmp(texel(u, v), texel(i, j), 4) != 0) return false;
      }
    return true;
  };
  int wrong = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) {
      if (away.covers(x, y)) continue;
      const kxE2EPixel under = background.at(x, y);
      int expected[3] = {under.r, under.g, under.b};
      if (at.covers(x, y)) {
        int i = (x - at.left()) / at.scale, j = (y - at.top()) / at.scale;
        if (at.scale > 1 && !uniform(i, j)) continue;
        const kxUInt8* source = texel(i, j);
        for (int c = 0; c < 3; ++c) expected[c] = (source[c] * source[3] + expected[c] * (255 - source[3]) + 127) / 255;
      }
      const kxE2EPixel seen = shot.at(x, y);
      const int got[3] = {seen.r, seen.g, seen.b};
      for (int c = 0; c < 3; ++c) {
        if (std::abs(got[c] - expected[c]) > kTolerance) {
          ++wrong;
          break;
        }
      }
    }
  return wrong;
}

class CursorDemo : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(arrowImage(), nullptr);
    // Off the window to come: every move onto it is a move the window hears.
    ASSERT_EQ(kxE2E_run({"xdotool", "mousemove", "--sync", "1000", "1000"}), 0);
    ASSERT_TRUE(demo.start(KX_CURSOR_DEMO_EXE));
    ASSERT_TRUE(demo.findWindow("Kestrix cursor"));
  }
  // Moves the pointer to p in the window and waits until a frame with the cursor there is shown.
  void moveTo(Point p) {
    ASSERT_TRUE(demo.moveTo({p.x, p.y}));
    ASSERT_TRUE(demo.waitFor("frame " + std::to_string(p.x) + " " + std::to_string(p.y)));
  }
  void grab(kxE2EShot* shot) { ASSERT_TRUE(demo.grab(shot)); }
  kxE2EProgram demo;
};

TEST_F(CursorDemo, TheArrowIsDrawnWithItsHotSpotOnThePointerAndNowhereElse) {
  const Point first{60, 50}, second{230, 170};
  kxE2EShot atFirst, atSecond;
  moveTo(first);
  grab(&atFirst);
  moveTo(second);
  grab(&atSecond);
  ASSERT_EQ(atFirst.width(), 320);
  ASSERT_EQ(atFirst.height(), 240);
  // Each shot is the other's background: the cursor has moved on from where it was.
  EXPECT_EQ(wrongPixels(atFirst, atSecond, {first}, {second}), 0);
  EXPECT_EQ(wrongPixels(atSecond, atFirst, {second}, {first}), 0);
  // The arrow shows on this background, and one pixel off is another picture.
  EXPECT_GT(wrongPixels(atFirst, atSecond, {{first.x + 1, first.y}}, {second}), 0);
  EXPECT_GT(wrongPixels(atFirst, atSecond, {{first.x, first.y + 1}}, {second}), 0);
  EXPECT_TRUE(atSecond.save(kxE2E_shotName("")));
  ASSERT_TRUE(demo.closeWindow());
  EXPECT_EQ(demo.waitForExit(), 0) << demo.output();
}

// The desktop shows its own cursor off the window: the toolkit's arrow shows from the first frame
// only where the pointer is over the window, and goes when the pointer leaves it.
TEST_F(CursorDemo, TheArrowShowsOnlyWhileThePointerIsOverTheWindow) {
  const Point inside{60, 50};
  const Placement nowhere{{-1000, -1000}};
  kxE2EShot before, over, after;
  ASSERT_TRUE(demo.waitFor("frame outside"));
  grab(&before);
  moveTo(inside);
  grab(&over);
  // Elsewhere than where the test began: a synchronous move to the pointer's own place never ends.
  ASSERT_EQ(kxE2E_run({"xdotool", "mousemove", "--sync", "900", "700"}), 0);
  ASSERT_TRUE(demo.waitForLast("frame", "outside"));
  grab(&after);
  // With the pointer on the window the shot is the first one with the arrow over it, and nothing
  // else: the first frame drew no arrow anywhere (its corner included).
  EXPECT_EQ(wrongPixels(over, before, {inside}, nowhere), 0);
  EXPECT_GT(wrongPixels(over, before, nowhere, nowhere), 0);
  EXPECT_EQ(wrongPixels(after, before, nowhere, nowhere), 0);
  EXPECT_TRUE(before.save(kxE2E_shotName("-outside")));
  ASSERT_TRUE(demo.closeWindow());
  EXPECT_EQ(demo.waitForExit(), 0) << demo.output();
}

// On a desktop of 192 dots per inch the window is twice as large in pixels and the pointer's
// pixels are halved into window coordinates: the press lands where the pointer is, and the
// arrow, drawn twice its size, still has its hot spot on the pointer.
TEST(CursorDemoAtScaleTwo, ThePointerAndTheArrowAgreeWithTheWindowCoordinates) {
  kxE2EDisplay display;
  ASSERT_TRUE(display.start(192));
  kxE2EProgram demo;
  ASSERT_TRUE(demo.start(KX_CURSOR_DEMO_EXE));
  ASSERT_TRUE(demo.findWindow("Kestrix cursor"));
  const Point first{120, 100}, second{460, 340};  // device pixels
  kxE2EShot atFirst, atSecond;
  for (auto [p, shot] : {std::pair{first, &atFirst}, std::pair{second, &atSecond}}) {
    ASSERT_TRUE(demo.moveTo({p.x, p.y}));
    ASSERT_TRUE(demo.waitFor("frame " + std::to_string(p.x / 2) + " " + std::to_string(p.y / 2)));
    ASSERT_TRUE(demo.grab(shot));
  }
  ASSERT_EQ(atFirst.width(), 640);
  EXPECT_EQ(wrongPixels(atFirst, atSecond, {first, 2}, {second, 2}), 0);
  EXPECT_EQ(wrongPixels(atSecond, atFirst, {second, 2}, {first, 2}), 0);
  EXPECT_GT(wrongPixels(atSecond, atFirst, {{second.x + 2, second.y}, 2}, {first, 2}), 0);
  EXPECT_TRUE(atSecond.save(kxE2E_shotName("")));
  ASSERT_TRUE(demo.mouseButton(true));
  ASSERT_TRUE(demo.mouseButton(false));
  EXPECT_TRUE(demo.waitFor("press 230 170"));
  ASSERT_TRUE(demo.closeWindow());
  EXPECT_EQ(demo.waitForExit(), 0) << demo.output();
}

TEST_F(CursorDemo, ClicksAndTypedKeysArriveAndTheCloseButtonEndsTheProgramWithStatusZero) {
  ASSERT_TRUE(demo.click({100, 80}));
  EXPECT_TRUE(demo.waitFor("press 100 80"));
  ASSERT_TRUE(demo.type("Hi!"));  // Shift applies: capitals and symbols
  for (const char* line : {"key H", "key i", "key !"}) EXPECT_TRUE(demo.waitFor(line));
  ASSERT_TRUE(demo.closeWindow());
  EXPECT_EQ(demo.waitForExit(), 0) << demo.output();
  EXPECT_TRUE(demo.waitFor("exit 0"));
}

// The program is stopped while the pointer moves, clicks and moves on, so it handles the click
// after the later move: the press is still where the click was.
TEST_F(CursorDemo, APressHandledLateIsWhereTheClickWas) {
  moveTo({10, 10});
  ASSERT_TRUE(demo.pause(true));
  int sent = kxE2E_run({"xdotool", "mousemove", "--window", demo.window(), "100", "80", "click", "1", "mousemove",
                        "--window", demo.window(), "200", "150"});
  ASSERT_TRUE(demo.pause(false));
  ASSERT_EQ(sent, 0);
  ASSERT_TRUE(demo.waitFor("frame 200 150"));
  EXPECT_TRUE(demo.waitFor("press 100 80"));
  EXPECT_FALSE(demo.said("press 200 150")) << demo.output();
}

TEST_F(CursorDemo, ClosingTheWindowDuringAModalDialogEndsTheDialogAndTheProgram) {
  moveTo({100, 80});
  ASSERT_TRUE(demo.key("d"));
  ASSERT_TRUE(demo.waitFor("dialog open"));
  moveTo({110, 90});  // frames run inside the dialog's own loop
  ASSERT_TRUE(demo.closeWindow());
  EXPECT_EQ(demo.waitForExit(), 0) << demo.output();
  EXPECT_TRUE(demo.waitFor("dialog answered 0"));
  EXPECT_TRUE(demo.waitFor("exit 0"));
}

}  // namespace
