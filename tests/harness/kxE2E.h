// The whole-program test harness: every test that drives a real program on the test display
// stands on it. A program runs in a process of its own, in a fresh folder that is also its home
// folder, with what it prints (standard output and error) going to a file there; the test waits,
// with a time limit, for the lines it prints, clicks its widgets at the positions it prints,
// types and presses keys with xdotool through the X server (the program's real window layer),
// reads its window's pixels through xwd and saves them as PNG files named after the test.
//
// Nothing here sleeps for a fixed time: every wait polls for what the program printed or showed,
// up to kxE2E_patience(), a limit meant for a machine whose every core is busy.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

// 30 s, or the seconds that KX_E2E_PATIENCE names (programs of the sanitizer build run several
// times slower).
std::chrono::milliseconds kxE2E_patience();

// Runs a program with arguments to its end; its exit status, -1 when it cannot run or died of a
// signal. output, when given, receives what it printed on its standard output.
int kxE2E_run(const std::vector<std::string>& args, std::string* output = nullptr);
// Polls done() until it holds, up to the patience; the failure names what was awaited.
testing::AssertionResult kxE2E_within(const std::function<bool()>& done, const std::string& what,
                                      std::chrono::milliseconds patience = kxE2E_patience());
// "<Suite>.<Test><suffix>.png" for the running test.
std::string kxE2E_shotName(const std::string& suffix);

struct kxE2EPixel {
  int r = 0, g = 0, b = 0;
  bool operator==(const kxE2EPixel&) const = default;
};
std::ostream& operator<<(std::ostream& out, const kxE2EPixel& p);

struct kxE2EPoint {
  int x = 0, y = 0;
};

struct kxE2ERect {
  int x = 0, y = 0, w = 0, h = 0;
  kxE2EPoint centre() const { return {x + w / 2, y + h / 2}; }
  // The point dx, dy from the top-left corner.
  kxE2EPoint at(int dx, int dy) const { return {x + dx, y + dy}; }
};

// Pixels of the screen or of one window, top row first.
class kxE2EShot {
 public:
  int width() const { return width_; }
  int height() const { return height_; }
  // The pixel at (x, y); black outside the shot.
  kxE2EPixel at(int x, int y) const;
  kxE2EPixel at(kxE2EPoint p) const { return at(p.x, p.y); }
  // The w pixels of row y from x on.
  std::vector<kxE2EPixel> row(int x, int y, int w) const;
  // How many pixels of the rectangle are exactly the colour.
  int count(const kxE2ERect& r, kxE2EPixel colour) const;
  // Reads an xwd dump of 24 or 32 bits a pixel; false for anything else.
  bool readXwd(const std::string& dump);
  // Saves the shot as a PNG file; false when it cannot be written.
  bool save(const std::string& path) const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<unsigned char> rgb_;
};

// Reads the pixels of a window (an X window id, or "-root" for the whole screen) through xwd.
testing::AssertionResult kxE2E_grab(const std::string& window, kxE2EShot* shot);

// An X server of the test's own (Xvfb, 1280 x 1024) whose desktop asks for the given dots per
// inch, so that programs on it see a content scale of dpi / 96; more arguments for Xvfb (such as
// "-extension GLX") may follow. While it runs, DISPLAY names it for this process and what it
// starts; the previous DISPLAY comes back when it ends.
//
// Every display the harness drives is held open by one connection of its own from its first use
// on: an X server resets when its last client leaves, and refuses connections while it does.
class kxE2EDisplay {
 public:
  kxE2EDisplay() = default;
  kxE2EDisplay(const kxE2EDisplay&) = delete;
  kxE2EDisplay& operator=(const kxE2EDisplay&) = delete;
  ~kxE2EDisplay();
  testing::AssertionResult start(int dpi, const std::vector<std::string>& more = {});

 private:
  pid_t pid_ = 0;
  std::string name_, previous_;
  bool hadDisplay_ = false;
};

// A program on the test display, driven as a person would drive it.
class kxE2EProgram {
 public:
  struct Options {
    std::vector<std::string> args;
    // Changes made in order: "NAME=value" sets a variable, a bare "NAME" removes it. HOME is the
    // program's folder unless changed here.
    std::vector<std::string> env;
    // The current folder; a fresh folder of the program's own (removed at the end) when empty.
    std::string folder;
    // The file that receives what the program prints; "out.txt" in its folder when empty.
    std::string output;
    // The file that receives what it writes on standard error; empty: the output file, where both
    // streams then stand in the order written.
    std::string errors;
  };

  kxE2EProgram() = default;
  kxE2EProgram(const kxE2EProgram&) = delete;
  kxE2EProgram& operator=(const kxE2EProgram&) = delete;
  // Ends the program when it still runs and removes its own folder.
  ~kxE2EProgram();

  // Makes the program's own folder ahead of start, for files it should find there; false when it
  // cannot be made.
  bool makeFolder();
  // Starts the program, ending the one started before when it still runs.
  testing::AssertionResult start(const std::string& program, const Options& options = {});
  const std::string& folder() const { return folder_; }
  pid_t pid() const { return pid_; }

  // Everything printed so far.
  std::string output() const;
  // What it wrote on standard error so far, when Options::errors kept that apart; empty otherwise.
  std::string errors() const;
  // True when the program printed the whole line.
  bool said(const std::string& line) const;
  // Waits for the program to print the whole line; fails early when it ended without.
  testing::AssertionResult waitFor(const std::string& line) const;
  // Waits until the last line that starts with "<prefix> " reads "<prefix> <rest>": for lines that
  // tell a state, printed again whenever it changes.
  testing::AssertionResult waitForLast(const std::string& prefix, const std::string& rest) const;
  // Waits for the text anywhere in what the program printed.
  testing::AssertionResult waitForText(const std::string& text) const;
  // How many times the text stands in what the program printed so far.
  int count(const std::string& text) const;
  // Waits until the text stands more than before times in what the program printed: for what an
  // action makes the program print again (count first, then act, then wait).
  testing::AssertionResult waitForMore(const std::string& text, int before) const;
  // Waits for done() to hold while the program runs; the failure shows what it printed.
  testing::AssertionResult waitUntil(const std::function<bool()>& done, const std::string& what) const;
  // What follows "<prefix> " on the last line that starts so; empty when there is none.
  std::string lastAfter(const std::string& prefix) const;
  // The numbers printed after the prefix (the last such line) as a point or a rectangle.
  testing::AssertionResult placeOf(const std::string& prefix, kxE2EPoint* at) const;
  testing::AssertionResult rectOf(const std::string& prefix, kxE2ERect* rect) const;
  // The program's exit status once it ended (waiting up to the patience); -1 when it did not end
  // or died of a signal.
  int waitForExit();
  // The signal that ended the program, once waitForExit saw it die of one; 0 otherwise.
  int endingSignal() const { return signal_; }
  // Stops (SIGSTOP) or resumes (SIGCONT) the program, as a busy machine would.
  bool pause(bool stopped);

  // Finds the program's visible window by its whole title; the driving calls below act on it.
  testing::AssertionResult findWindow(const std::string& title);
  const std::string& window() const { return window_; }
  // Moves the pointer to p in the window, arriving there with a motion.
  testing::AssertionResult moveTo(kxE2EPoint p) const;
  // Clicks times with a mouse button (1 left) at p; several clicks reach the program together,
  // so that a slow frame cannot split them. A program takes two clicks at one point that it
  // handles within its double-click time for a double click, however far apart they were sent: a
  // single click aimed at the point of the click before lands one pixel to its right.
  testing::AssertionResult click(kxE2EPoint p, int times = 1, int button = 1);
  // Clicks at the point printed after the prefix.
  testing::AssertionResult clickAt(const std::string& prefix, int times = 1);
  // Presses or releases a mouse button where the pointer is.
  testing::AssertionResult mouseButton(bool down, int button = 1) const;
  // Gives the window the keyboard focus, then types the text.
  testing::AssertionResult type(const std::string& text) const;
  // Gives the window the keyboard focus, then presses keys as xdotool names them, one after the
  // other ("ctrl+a BackSpace Return").
  testing::AssertionResult key(const std::string& keys) const;
  // Asks the window to close, as a window manager's close button does.
  testing::AssertionResult closeWindow() const;
  // The window's pixels.
  testing::AssertionResult grab(kxE2EShot* shot) const;
  // The window's pixels saved as "<Suite>.<Test><suffix>.png" in the working folder.
  testing::AssertionResult screenshot(const std::string& suffix = "", kxE2EShot* shot = nullptr) const;
  // Grabs the window until the shot shows what seen() looks for; the last shot is saved as the
  // test's screenshot with the suffix and, when asked, kept in last.
  testing::AssertionResult waitForShot(const std::function<bool(const kxE2EShot&)>& seen, const std::string& what,
                                       const std::string& suffix = "", kxE2EShot* last = nullptr) const;

 private:
  testing::AssertionResult failure(const std::string& what) const;
  // Ends the program when it still runs: asked first, then killed.
  void end();
  // True once the program ended (it stays to be waited for).
  bool hasEnded() const;
  testing::AssertionResult focus() const;

  std::string folder_;
  // The folder made for the program, removed at the end; empty when none was made.
  std::string ownFolder_;
  std::string output_;
  std::string errors_;
  std::string window_;
  kxE2EPoint lastClick_{-1, -1};
  pid_t pid_ = 0;
  int status_ = -1;
  int signal_ = 0;
};
