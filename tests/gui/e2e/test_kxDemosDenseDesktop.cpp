// The demo programs on a desktop that asks for pixel scale 2 (an X server of the test's own at
// 192 dots per inch) against one at 96: laid out in logical units, their text takes the same
// logical height on both, so the form's menu bar, list and tree rows and the file dialog's rows
// stand as high on both, and the ink of a row's text is twice as many device pixels high at 192.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "kxE2E.h"

namespace {

// A demo program on a display of its own, its first frame awaited.
struct DemoOnDisplay {
  int scale = 1;
  kxE2EDisplay display;
  kxE2EProgram demo;

  testing::AssertionResult start(int dpi, const char* program, const char* title) {
    scale = dpi / 96;
    testing::AssertionResult ok = display.start(dpi);
    if (ok && kxE2E_run({"xdotool", "mousemove", "--sync", "1270", "1010"}) != 0) {
      ok = testing::AssertionFailure() << "xdotool cannot move the pointer away";
    }
    if (ok) ok = demo.start(program);
    if (ok) ok = demo.findWindow(title);
    return ok;
  }

  // The logical height of each printed rectangle named in names (its line's prefix).
  std::map<std::string, int> heights(std::initializer_list<const char*> names) const {
    std::map<std::string, int> out;
    for (const char* name : names) {
      kxE2ERect r;
      out[name] = demo.rectOf(name, &r) ? r.h : -1;
    }
    return out;
  }

  // How many device-pixel rows of the logical rectangle's left half, inside its first and last
  // logical pixel (a border's lines), hold a pixel other than the colour at its right end: the
  // height of the ink of a row's text. The shot is saved with the suffix.
  int inkHeight(const kxE2ERect& r, const std::string& suffix) const {
    const kxE2ERect device{r.x * scale, r.y * scale, r.w * scale, r.h * scale};
    int first = -1, last = -1;
    demo.waitForShot(
        [&](const kxE2EShot& shot) {
          const kxE2EPixel ground = shot.at(device.x + device.w - 3, device.y + device.h / 2);
          first = last = -1;
          for (int y = device.y + scale; y < device.y + device.h - scale; ++y) {
            for (int x = device.x + scale; x < device.x + device.w / 2; ++x) {
              if (shot.at(x, y) == ground) continue;
              if (first < 0) first = y;
              last = y;
              break;
            }
          }
          return first >= 0;
        },
        "ink in the row", suffix);
    return first < 0 ? 0 : last - first + 1;
  }
};

TEST(DemosOnADenseDesktop, TheFormsMenuBarAndRowsStandAsHighAtPixelScaleTwoAndItsTextIsTwiceAsManyPixelsHigh) {
  const auto names = {"widget menubar", "title File", "title Edit", "row list Alpha", "row list Beta",
                      "row list Gamma", "row tree Fruits", "row tree Vegetables"};
  std::map<std::string, int> at96, at192;
  int ink96 = 0, ink192 = 0;
  for (int dpi : {96, 192}) {
    SCOPED_TRACE(dpi);
    DemoOnDisplay form;
    ASSERT_TRUE(form.start(dpi, KX_FORM_DEMO_EXE, "Kestrix form"));
    ASSERT_TRUE(form.demo.waitForText("row tree Vegetables "));
    (dpi == 96 ? at96 : at192) = form.heights(names);
    kxE2ERect alpha;
    ASSERT_TRUE(form.demo.rectOf("row list Alpha", &alpha));
    (dpi == 96 ? ink96 : ink192) = form.inkHeight(alpha, ".dpi" + std::to_string(dpi));
  }
  EXPECT_EQ(at96.at("widget menubar"), 32);
  EXPECT_EQ(at96.at("row list Alpha"), 28);
  EXPECT_EQ(at192, at96);
  EXPECT_GE(ink96, 10);
  EXPECT_NEAR(ink192, 2 * ink96, 2) << "the ink of \"Alpha\" at 96 dots per inch is " << ink96 << " pixels high";
}

// The listed rows' tops, in the order listed.
std::map<std::string, int> rowTops(const kxE2EProgram& demo) {
  std::map<std::string, int> tops;
  for (const char* name : {"sub", "top.txt", "existing.txt"}) {
    kxE2EPoint at;
    tops[name] = demo.placeOf(std::string("row open ") + name, &at) ? at.y : -1;
  }
  return tops;
}

TEST(DemosOnADenseDesktop, TheFileDialogsRowsStandAsFarApartAtPixelScaleTwo) {
  std::map<int, int> step;
  for (int dpi : {96, 192}) {
    SCOPED_TRACE(dpi);
    DemoOnDisplay files;
    ASSERT_TRUE(files.start(dpi, KX_FILE_DIALOG_DEMO_EXE, "Kestrix files"));
    ASSERT_TRUE(files.demo.waitForText("listed open "));
    std::map<std::string, int> tops = rowTops(files.demo);
    EXPECT_EQ(tops.at("existing.txt") - tops.at("top.txt"), tops.at("top.txt") - tops.at("sub"));
    step[dpi] = tops.at("top.txt") - tops.at("sub");
    EXPECT_TRUE(files.demo.screenshot(".dpi" + std::to_string(dpi)));
  }
  EXPECT_EQ(step[96], 28);
  EXPECT_EQ(step[192], step[96]);
}

}  // namespace
