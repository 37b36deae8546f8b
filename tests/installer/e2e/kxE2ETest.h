// The end-to-end tests' fixture: a real kxpkg program with a package appended, run on the test
// display in a temporary home folder and driven with xdotool as a person would, its results
// read from the file system, its log and screenshots of its window (taken with xwd and saved as
// PNG files in the test's working folder).
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "../kxInstallerTest.h"
#include "kxImage.h"

// One pixel of a screenshot.
struct kxE2EPixel {
  int r = 0, g = 0, b = 0;
  bool operator==(const kxE2EPixel&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const kxE2EPixel& p) {
  return out << "(" << p.r << "," << p.g << "," << p.b << ")";
}
inline kxE2EPixel pixelAt(kxImage* image, int x, int y) {
  kxUInt8 r = 0, g = 0, b = 0, a = 0;
  kxImage_getPixel(image, x, y, &r, &g, &b, &a);
  return {r, g, b};
}

// The w pixels of row y from x on.
inline std::vector<kxE2EPixel> pixelRow(kxImage* image, int x, int y, int w) {
  std::vector<kxE2EPixel> row;
  for (int i = 0; i < w; ++i) row.push_back(pixelAt(image, x + i, y));
  return row;
}

class kxE2ETest : public kxInstallerTest {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // Writes the package and starts it; false when the program did not start or no window came.
  bool launch();
  // The log so far.
  std::string log() const;
  // Polls until the log holds text (up to 20 s); false when it never did.
  bool waitForLog(const std::string& text) const;
  // Polls until done() holds (up to 20 s).
  bool waitFor(const std::function<bool()>& done) const;
  // The program's exit status once it ended (up to 20 s); -1 when it did not end.
  int waitForExit();
  // A click of the left button at (x, y) of the window.
  void click(int x, int y) const;
  // Keys as xdotool names them ("ctrl+q"). Keys that close the window may close it before their
  // releases arrive: xdotool then fails on the release, which is no failure of the program.
  void key(const char* keys, bool closesWindow = false) const;
  // The window's title.
  std::string windowName() const;
  // Captures the window into a new image (the caller releases it) and saves it as
  // "<Suite>.<Test><suffix>.png" in the working folder; null when the capture failed.
  kxImage* screenshot(const char* suffix = "");

  // Where the wizard's buttons are on a 500 x 450 window with its banner.
  static constexpr int kButtonsY = 427;
  static constexpr int kNextX = 393;
  static constexpr int kCancelX = 459;
  static constexpr int kBackX = 33;
  static constexpr int kCloseX = 450;
  // The second language of the language page's list, without a banner.
  static constexpr int kItalianY = 115;
  // The appearance page's scheme combo box and the third scheme of its open drop-down, without
  // a banner.
  static constexpr int kSchemeX = 350;
  static constexpr int kSchemeY = 230;
  static constexpr int kThirdSchemeY = 302;
  // The message boxes fit their text and stand centred, their buttons at their lower left: Ok of
  // the error boxes over the whole window, Yes of the cancel question over the page (below the
  // banner).
  static constexpr int kErrorBoxOkY = 265;
  static constexpr int kUnwritableOkX = 101;
  static constexpr int kCannotContinueOkX = 155;
  static constexpr int kCancelYesX = 67;
  static constexpr int kCancelYesY = 366;

  std::string window_;
  pid_t pid_ = -1;
  std::string logPath_;
};
