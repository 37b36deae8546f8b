/*
 * Helpers of the kxDemoTest fixture that drive a demo program through its demo object and read its
 * printed lines, palette and screenshots. open must come first: it parks the pointer, starts the
 * program, waits for "ready" and finds its window. After that, rect, showing and role read the
 * output, while shows polls screenshots until a pixel condition holds. Colours cross between
 * kxE2EPixel and the toolkit's kxByteColor, so lighter and darker use the toolkit's own colour
 * arithmetic.
 */
#include "kxDemoTest.h"

#include <sstream>

#include "kxByteColor.h"

namespace {

// Alpha is always 255, an opaque colour.
kxByteColor byteColour(kxE2EPixel p) {
  return {static_cast<kxUInt8>(p.r), static_cast<kxUInt8>(p.g), static_cast<kxUInt8>(p.b), 255};
}

kxE2EPixel pixelOf(kxByteColor c) { return {c.r, c.g, c.b}; }

std::string describe(kxE2EPixel p) {
  std::ostringstream out;
  out << p;
  return out.str();
}

}  // namespace

void kxDemoTest::open(const char* program, const char* title) {
  // Off the window to come: the first move onto it is a move it hears.
  ASSERT_EQ(kxE2E_run({"xdotool", "mousemove", "--sync", "1200", "1000"}), 0);
  ASSERT_TRUE(demo.start(program));
  ASSERT_TRUE(demo.waitFor("ready"));
  ASSERT_TRUE(demo.findWindow(title));
}

kxE2ERect kxDemoTest::rect(const std::string& name) const {
  kxE2ERect r;
  EXPECT_TRUE(demo.rectOf("widget " + name, &r));
  return r;
}

bool kxDemoTest::showing(const std::string& name) const {
  const std::string out = "\n" + demo.output();
  // The leading "\n" lets a match start at the output's first line, and the trailing space or line
  // end keeps "count" from matching "count.field". A widget shows when its last widget line comes
  // after its last hidden line.
  const size_t shown = out.rfind("\nwidget " + name + " "), hidden = out.rfind("\nhidden " + name + "\n");
  return shown != std::string::npos && (hidden == std::string::npos || hidden < shown);
}

kxE2EPixel kxDemoTest::role(int role) const {
  std::istringstream numbers(demo.lastAfter("palette " + std::to_string(role)));
  kxE2EPixel p;
  // Fails unless three numbers follow the latest palette line of that role.
  EXPECT_TRUE(numbers >> p.r >> p.g >> p.b) << "no colour printed for role " << role;
  return p;
}

kxE2EPixel kxDemoTest::lighter(kxE2EPixel colour, int amount) {
  kxByteColor c = byteColour(colour);
  return pixelOf(kxByteColor_lighter(&c, amount));
}

kxE2EPixel kxDemoTest::darker(kxE2EPixel colour, int amount) {
  kxByteColor c = byteColour(colour);
  return pixelOf(kxByteColor_darker(&c, amount));
}

testing::AssertionResult kxDemoTest::shows(kxE2EPoint p, kxE2EPixel colour, const std::string& suffix) const {
  kxE2EShot last;
  testing::AssertionResult seen = demo.waitForShot([&](const kxE2EShot& shot) { return shot.at(p) == colour; },
                                                   describe(colour) + " at (" + std::to_string(p.x) + ", " +
                                                       std::to_string(p.y) + ")",
                                                   suffix, &last);
  // On failure the message also gives the pixel seen in the last shot.
  if (!seen) seen << "  the pixel there is " << last.at(p) << "\n";
  return seen;
}

testing::AssertionResult kxDemoTest::shows(const kxE2ERect& r, int count, kxE2EPixel colour,
                                           const std::string& suffix) const {
  kxE2EShot last;
  testing::AssertionResult seen = demo.waitForShot(
      [&](const kxE2EShot& shot) { return shot.count(r, colour) >= count; },
      std::to_string(count) + " pixels " + describe(colour) + " in (" + std::to_string(r.x) + ", " + std::to_string(r.y) +
          ", " + std::to_string(r.w) + ", " + std::to_string(r.h) + ")",
      suffix, &last);
  if (!seen) seen << "  there are " << last.count(r, colour) << "\n";
  return seen;
}

testing::AssertionResult kxDemoTest::hoverNothing() {
  testing::AssertionResult moved = demo.moveTo(empty);
  // "-" means no named widget is under the pointer; the wait runs only if the move succeeded.
  return moved ? demo.waitForLast("hover", "-") : moved;
}

testing::AssertionResult kxDemoTest::resize(int width, int height) const {
  // A zero exit status from xdotool counts as success.
  if (kxE2E_run({"xdotool", "windowsize", demo.window(), std::to_string(width), std::to_string(height)}) == 0) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "xdotool could not resize window " << demo.window();
}
