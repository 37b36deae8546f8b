// The example program on a desktop that asks for pixel scale 2 (an X server of the test's own at
// 192 dots per inch): the window opens at 1000 x 900 device pixels and everything in it is laid
// out in its 500 x 450 logical units, drawn and clicked at twice those places: the buttons, the
// menu under the menu button and the dialog centred over the window. A desktop asking for 1.5
// gets a window of whole pixels, laid out as large as it is.
#include <gtest/gtest.h>

#include <string>

#include "kxE2E.h"

namespace {

// Logical places of the example's window: the menu button (180, 20, 100, 30), the dialog button
// (20, 20, 140, 30), the menu's second row "Open dialog" under the menu button, and the 200 x 100
// dialog, centred over the window, with its OK button at (62, 30, 70, 26) of its content (3 from
// its left, 29 from its top).
constexpr kxE2ERect kMenuButtonArea{180, 20, 100, 30}, kDialogButtonArea{20, 20, 140, 30};
constexpr kxE2EPoint kOpenDialogItem{220, 85};
constexpr kxE2EPoint kDialogOk{3 + 62 + 35, 29 + 30 + 13};

// A desktop's dots per inch, the device size the window opens at, and the whole scale the
// toolkit takes: 144 dots per inch ask for 1.5, of which the toolkit keeps 1, so the window
// lays out as many logical units as it has pixels rather than drawing half-pixels.
struct DesktopCase {
  int dpi;
  int width, height;
  int scale;
};

class ExampleOnADenseDesktop : public testing::TestWithParam<DesktopCase> {};

TEST_P(ExampleOnADenseDesktop, TheWindowIsLaidOutInLogicalUnitsAndDrawnAndClickedAtScaledPlaces) {
  const DesktopCase c = GetParam();
  auto scaled = [&](kxE2EPoint p) { return kxE2EPoint{c.scale * p.x, c.scale * p.y}; };
  const kxE2ERect dialog{c.width / c.scale / 2 - 100, c.height / c.scale / 2 - 50, 200, 100};
  kxE2EDisplay display;
  ASSERT_TRUE(display.start(c.dpi));
  kxE2EProgram program;
  ASSERT_TRUE(program.start(KX_EXAMPLE_EXE));
  ASSERT_TRUE(program.waitFor("kxexample: first frame"));
  ASSERT_TRUE(program.findWindow("Kestrix example"));
  // The program says so as its first frame ends, before the frame reaches the screen: the shot
  // waits until both buttons stand out from the background.
  kxE2EShot shot;
  ASSERT_TRUE(program.waitForShot(
      [&](const kxE2EShot& s) {
        const kxE2EPixel around = s.at(scaled({400, 400}));
        return s.at(scaled(kMenuButtonArea.at(4, 4))) != around && s.at(scaled(kDialogButtonArea.at(4, 4))) != around;
      },
      "the buttons", ".start", &shot));
  ASSERT_EQ(shot.width(), c.width);
  ASSERT_EQ(shot.height(), c.height);
  const kxE2EPixel background = shot.at(scaled({400, 400}));
  // Each button's face covers its scaled rectangle and ends at its scaled edges.
  for (const kxE2ERect& b : {kMenuButtonArea, kDialogButtonArea}) {
    SCOPED_TRACE(b.x);
    EXPECT_NE(shot.at(scaled(b.at(4, 4))), background);
    EXPECT_NE(shot.at(scaled(b.at(b.w - 4, b.h - 4))), background);
    EXPECT_EQ(shot.at(scaled(b.at(-4, 4))), background);
    EXPECT_EQ(shot.at(scaled(b.at(b.w + 4, 4))), background);
    EXPECT_EQ(shot.at(scaled(b.at(4, b.h + 4))), background);
  }

  ASSERT_TRUE(program.click(scaled(kMenuButtonArea.centre())));
  ASSERT_TRUE(program.waitFor("kxexample: menu open"));
  ASSERT_TRUE(program.click(scaled(kOpenDialogItem)));
  ASSERT_TRUE(program.waitFor("kxexample: menu item \"Open dialog\""));
  ASSERT_TRUE(program.waitFor("kxexample: dialog open"));
  // The dialog's title bar across its scaled top, the window's background around it.
  EXPECT_TRUE(program.waitForShot(
      [&](const kxE2EShot& s) {
        const kxE2EPixel title = s.at(scaled(dialog.at(dialog.w / 2, 5)));
        return title != background && s.at(scaled(dialog.at(dialog.w - 40, 5))) == title &&
               s.at(scaled(dialog.at(dialog.w / 2, -6))) == background &&
               s.at(scaled(dialog.at(dialog.w + 6, dialog.h / 2))) == background;
      },
      "the dialog centred over the window", ".dialog"));
  ASSERT_TRUE(program.click(scaled(dialog.at(kDialogOk.x, kDialogOk.y))));
  EXPECT_TRUE(program.waitFor("kxexample: dialog answered 1"));

  ASSERT_TRUE(program.click(scaled(kDialogButtonArea.centre())));
  ASSERT_TRUE(program.waitForText("kxexample: dialog open\nkxexample: dialog answered 1\nkxexample: dialog open\n"));
  ASSERT_TRUE(program.key("Escape"));
  EXPECT_TRUE(program.waitFor("kxexample: dialog answered 0"));
  ASSERT_TRUE(program.key("ctrl+q"));
  EXPECT_EQ(program.waitForExit(), 0) << program.output();
}

INSTANTIATE_TEST_SUITE_P(Desktops, ExampleOnADenseDesktop,
                         testing::Values(DesktopCase{192, 1000, 900, 2}, DesktopCase{144, 750, 675, 1}),
                         [](const testing::TestParamInfo<DesktopCase>& info) { return "Dpi" + std::to_string(info.param.dpi); });

}  // namespace
