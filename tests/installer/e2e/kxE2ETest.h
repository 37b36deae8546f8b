// The installer's whole-program tests' fixture: a real kxpkg program with a package appended, run
// on the test display in a temporary home folder and driven with xdotool as a person would
// (through the shared harness, kxE2E.h), its results read from the file system, its log and
// screenshots of its window (saved as PNG files in the test's working folder).
#pragma once

#include <string>
#include <vector>

#include "../kxInstallerTest.h"
#include "kxE2E.h"

class kxE2ETest : public kxInstallerTest {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;

  // Writes the package (once a test) and starts it in the test's folder, with the home and
  // temporary folders of its own, then the changes to its environment made (as
  // kxE2EProgram::Options::env says).
  testing::AssertionResult start(const std::vector<std::string>& env = {});
  // Starts it as start does, with what it writes on standard error kept apart from the log
  // (errors()).
  testing::AssertionResult startWithErrorsApart(const std::vector<std::string>& env);
  // Starts it and waits for its window's first frame.
  testing::AssertionResult launch(const std::vector<std::string>& env = {});
  // Launches it and installs with Next, Next and Close: the installation succeeded and the
  // installer ended with 0.
  void installWithNextNextClose(const std::vector<std::string>& env = {});
  // Starts another installer of the same package in the same folders, printing into the file of
  // that name, and waits for its first frame.
  testing::AssertionResult launchAnother(kxE2EProgram& other, const std::string& output);
  // The log so far.
  std::string log() const { return program_.output(); }
  // What it wrote on standard error, when started with it apart.
  std::string errors() const { return program_.errors(); }
  // Waits until the log holds the text.
  testing::AssertionResult waitForLog(const std::string& text) const { return program_.waitForText(text); }
  // Waits until done() holds.
  testing::AssertionResult waitFor(const std::function<bool()>& done, const std::string& what) const {
    return program_.waitUntil(done, what);
  }
  // The program's exit status once it ended; -1 when it did not end.
  int waitForExit() { return program_.waitForExit(); }
  // A click of the left button at (x, y) of the window.
  void click(int x, int y) { EXPECT_TRUE(program_.click({x, y})); }
  // Keys as xdotool names them ("ctrl+q").
  void key(const char* keys) const { EXPECT_TRUE(program_.key(keys)); }
  // The window's title.
  std::string windowName() const;
  // Writes a 100 x 40 banner, its left half of one colour and its right half of another, into
  // the test's folder under the name; its path. The window stretches it to 500 x 200.
  std::string banner(const std::string& name, kxE2EPixel left, kxE2EPixel right) const;
  // The window's pixels, saved as "<Suite>.<Test><suffix>.png" in the working folder; empty when
  // the capture failed.
  kxE2EShot screenshot(const char* suffix = "") const;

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

  kxE2EProgram program_;
  // The words that run the installer before its path (a program that changes how it runs); none:
  // it runs itself.
  std::vector<std::string> runner_;

 private:
  testing::AssertionResult startAs(kxE2EProgram& program, const std::string& output,
                                   const std::vector<std::string>& env, bool errorsApart = false);
  testing::AssertionResult firstFrame(kxE2EProgram& program);
  std::string packed_;
};
