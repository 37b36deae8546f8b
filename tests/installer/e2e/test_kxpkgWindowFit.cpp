// The installer's pages and message boxes stand inside its window: on a desktop that asks for
// pixel scale 2 (an X server of the test's own at 192 dots per inch) every page is laid out in
// the window's 500 x 450 logical units and drawn and clicked at twice those places; and a fatal
// error naming two whole paths, wider than the window, shows whole inside it, its icon, its text
// and its Ok button, which answers a click.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "kxE2ETest.h"
#include "kxPalette.h"

namespace {

// A colour of the "kestrix" scheme, the installer's look unless the package asks for another.
kxE2EPixel schemeColour(kxInt32 role) {
  kxByteColor colours[kxPalette_roleCount];
  if (!kxPalette_getColorScheme("kestrix", colours)) return {};
  return {colours[role].r, colours[role].g, colours[role].b};
}

// A message box as a shot shows it: its title bar (the topmost row with a long run of the title
// colour, as wide as the box, and the rows under it of that colour), and the centres of its
// buttons, left to right: the button face met first down the column just inside the box's left
// edge, and the other faces along the top of that one.
struct kxShownBox {
  kxE2ERect title;
  std::vector<kxE2EPoint> buttons;
};

// The runs of the colour along a row, at least least long: (start, length).
std::vector<std::pair<int, int>> runsInRow(const kxE2EShot& shot, int y, kxE2EPixel colour, int least) {
  std::vector<std::pair<int, int>> runs;
  for (int x = 0; x < shot.width();) {
    int end = x;
    while (end < shot.width() && shot.at(end, y) == colour) ++end;
    if (end - x >= least) runs.emplace_back(x, end - x);
    x = end + 1;
  }
  return runs;
}

bool findBox(const kxE2EShot& shot, int scale, kxShownBox* box) {
  const kxE2EPixel title = schemeColour(kxPaletteRole_TitleActive), face = schemeColour(kxPaletteRole_ButtonFace);
  int top = 0;
  std::vector<std::pair<int, int>> band;
  for (; top < shot.height() && band.empty(); ++top) band = runsInRow(shot, top, title, 150 * scale);
  if (band.empty()) return false;
  const auto [left, width] = band.front();
  int bottom = top;
  while (bottom < shot.height() && shot.at(left + width * 3 / 4, bottom) == title) ++bottom;
  box->title = {left, top - 1, width, bottom - top + 1};
  const int column = left + 10 * scale;
  for (int y = bottom; y < shot.height(); ++y) {
    int end = y;
    while (end < shot.height() && shot.at(column, end) == face) ++end;
    if (end - y < 12 * scale) continue;
    box->buttons.clear();
    // Along the buttons' top, above their texts.
    for (auto [x, w] : runsInRow(shot, y + scale, face, 15 * scale)) {
      if (x + w <= left + width) box->buttons.push_back({x + w / 2, (y + end) / 2});
    }
    return true;
  }
  return false;
}

// True when the box's side border, drawn in the title colour down from its title bar, stands in
// the columns the title bar ends on (at its left end when inward is 1, at its right end when -1):
// the box's edge is then in the window. A box wider than the window shows the ends of its title
// bar at the window's edges, and its content, not its border, below them.
bool borderAtEnd(const kxE2EShot& shot, const kxShownBox& box, int scale, int inward) {
  const kxE2ERect& t = box.title;
  const int edge = inward > 0 ? t.x : t.x + t.w - 3 * scale;
  return shot.count({edge, t.y + t.h + 4 * scale, 3 * scale, 1}, schemeColour(kxPaletteRole_TitleActive)) > 0;
}

// A point of the critical icon's red within the rectangle.
bool showsRed(const kxE2EShot& shot, const kxE2ERect& r) {
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x)
      if (const kxE2EPixel p = shot.at(x, y); p.r > p.g + 80 && p.r > p.b + 80) return true;
  return false;
}

class WindowFit : public kxE2ETest {
 protected:
  void SetUp() override {
    kxE2ETest::SetUp();
    addFile("", "readme.txt", "read me\n");
    addFile("data", "big.bin", std::string(200000, 'x'));
  }
  // The fonts made for the scale, besides those for scale 1.
  void addFontsForScale(int scale) {
    for (const char* style : {"n", "b"}) {
      const std::string name = std::string("kestrix-14-") + style + "-x" + std::to_string(scale) + ".kff";
      manifest_.resourceFiles.push_back({std::string(KX_KFF_DIR) + "/" + name, "fonts/kff", name, "", true, 0});
    }
  }
  void clickAt(int scale, int x, int y) { click(scale * x, scale * y); }
  // Next, Next onto a destination whose data folder is a file: the fatal error box comes, stands
  // inside the window with its icon, and its Ok ends it; Close then ends the installer with 1.
  void fatalErrorAt(int scale) {
    std::filesystem::create_directories(appDir());
    kxInstallerTest_write(appDir() + "/data", "not a folder");
    ASSERT_TRUE(launch());
    clickAt(scale, kNextX, kButtonsY);
    ASSERT_TRUE(waitForLog("kxpkg: page shown: kxPkgInstallPage"));
    clickAt(scale, kNextX, kButtonsY);
    ASSERT_TRUE(waitForLog("kxpkg: asking: Fatal error: Error writing: " + appDir() + "/data/big.bin to: "));
    kxShownBox box;
    kxE2EShot shot;
    ASSERT_TRUE(program_.waitForShot([&](const kxE2EShot& s) { return findBox(s, scale, &box); }, "the error box",
                                     ".box", &shot));
    // A line as long as the room makes the box as wide as the window: it stands whole when its
    // sides are in view, whether or not they touch the window's.
    EXPECT_GT(box.title.y, 0);
    EXPECT_TRUE(borderAtEnd(shot, box, scale, 1)) << "the box's left side at " << box.title.x;
    EXPECT_TRUE(borderAtEnd(shot, box, scale, -1)) << "the box's right side at " << box.title.x + box.title.w;
    ASSERT_EQ(box.buttons.size(), 1u) << "Ok";
    const kxE2EPoint ok = box.buttons.front();
    EXPECT_LT(ok.y, shot.height());
    EXPECT_TRUE(showsRed(shot, {box.title.x, box.title.y + box.title.h, 60 * scale, ok.y - box.title.y - box.title.h}))
        << "the critical icon";
    // The text runs in lines between the icon and the box's right edge, in the foreground colour.
    EXPECT_GT(shot.count({box.title.x + 60 * scale, box.title.y + box.title.h, box.title.w - 60 * scale,
                          ok.y - box.title.y - box.title.h},
                         schemeColour(kxPaletteRole_Foreground)),
              0);
    click(ok.x, ok.y);
    ASSERT_TRUE(waitForLog("kxpkg: There were errors installing Demo 2.1.0."));
    clickAt(scale, kCloseX, kButtonsY);
    EXPECT_EQ(1, waitForExit()) << log();
  }
};

TEST_F(WindowFit, AFatalErrorWiderThanTheWindowShowsWholeInsideItAndItsOkAnswers) { fatalErrorAt(1); }

class WindowFitAtScaleTwo : public WindowFit {
 protected:
  void SetUp() override {
    WindowFit::SetUp();
    addFontsForScale(2);
    ASSERT_TRUE(display_.start(192));
  }
  kxE2EDisplay display_;
};

// The window opens at 1000 x 900 device pixels; the banner fills its doubled width, the buttons
// and the cancel question stand at their doubled places, and a click there does what it says:
// No keeps the installer, Next installs and Close ends it with 0.
TEST_F(WindowFitAtScaleTwo, EveryPageAndTheCancelQuestionStandInsideTheWindowAndAnswerClicksAtDoubledPlaces) {
  constexpr int s = 2;
  manifest_.banner = banner("banner.png", {20, 160, 40}, {30, 40, 190});
  ASSERT_TRUE(launch());
  // The stretched banner's colours, near enough: its halves meet in the window's middle.
  auto near = [](kxE2EPixel p, kxE2EPixel q) { return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) < 30; };
  const kxE2EPixel left{20, 160, 40}, right{30, 40, 190};
  // The first frame is logged while it is drawn: the shot waits until it is on the screen.
  kxE2EShot first;
  ASSERT_TRUE(program_.waitForShot([&](const kxE2EShot& shot) { return near(shot.at(s * 3, s * 100), left); },
                                   "the banner", ".language", &first));
  ASSERT_EQ(first.width(), 1000);
  ASSERT_EQ(first.height(), 900);
  for (kxE2EPoint p : {kxE2EPoint{3, 100}, kxE2EPoint{200, 190}}) EXPECT_TRUE(near(first.at(s * p.x, s * p.y), left)) << p.x;
  for (kxE2EPoint p : {kxE2EPoint{300, 10}, kxE2EPoint{497, 100}}) EXPECT_TRUE(near(first.at(s * p.x, s * p.y), right)) << p.x;
  EXPECT_FALSE(near(first.at(s * 300, s * 205), right)) << "the page starts under the banner";
  const kxE2EPixel face = schemeColour(kxPaletteRole_ButtonFace);
  for (int x : {kNextX, kCancelX}) EXPECT_EQ(first.at(s * (x - 18), s * (kButtonsY - 7)), face) << x;

  clickAt(s, kNextX, kButtonsY);
  ASSERT_TRUE(waitForLog("kxpkg: page shown: kxPkgInstallPage"));
  clickAt(s, kCancelX, kButtonsY);
  ASSERT_TRUE(waitForLog("kxpkg: asking: Cancel installation: Are you sure you want to cancel the installation?"));
  kxShownBox box;
  kxE2EShot asked;
  ASSERT_TRUE(program_.waitForShot([&](const kxE2EShot& shot) { return findBox(shot, s, &box); }, "the cancel question",
                                   ".question", &asked));
  EXPECT_GE(box.title.y, s * 200) << "over the page, under the banner";
  EXPECT_LT(box.title.x + box.title.w, asked.width());
  ASSERT_EQ(box.buttons.size(), 2u) << "Yes and No";
  EXPECT_NEAR(box.buttons[0].x, s * kCancelYesX, s * 4);
  EXPECT_NEAR(box.buttons[0].y, s * kCancelYesY, s * 4);
  click(box.buttons[1].x, box.buttons[1].y);
  ASSERT_TRUE(program_.waitForShot([&](const kxE2EShot& shot) {
    kxShownBox none;
    return !findBox(shot, s, &none);
  }, "the question gone"));

  clickAt(s, kNextX, kButtonsY);
  ASSERT_TRUE(waitForLog("kxpkg: Demo 2.1.0 successfully installed on your system."));
  screenshot(".installed");
  clickAt(s, kCloseX, kButtonsY);
  EXPECT_EQ(0, waitForExit()) << log();
  EXPECT_EQ("read me\n", kxInstallerTest_read(appDir() + "/readme.txt"));
}

TEST_F(WindowFitAtScaleTwo, AFatalErrorWiderThanTheWindowShowsWholeInsideItAndItsOkAnswers) { fatalErrorAt(2); }

}  // namespace
