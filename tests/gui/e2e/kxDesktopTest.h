// What the whole-program tests share: a demo program run in a process of its own with its printed
// lines read back, tools such as xdotool run to their end, the test display's pixels read
// through xwd, and a window closed as a window manager closes it.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// Runs a program with arguments to its end; its exit status, -1 when it cannot run.
int kxDesktop_run(const std::vector<std::string>& args);
// What a shell command printed on its standard output, without the last line's end.
std::string kxDesktop_output(const std::string& command);
// Asks the window (an X window id) to close, as a window manager's close button does; false
// without a display.
bool kxDesktop_closeWindow(unsigned long window);

// Pixels of the screen or of one window, 3 bytes (red, green, blue) a pixel, top row first.
struct kxDesktopShot {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
  const unsigned char* at(int x, int y) const { return rgb.data() + (static_cast<size_t>(y) * width + x) * 3; }
};

// Reads the pixels of the window ("-root" for the whole screen, else an X window id) through xwd;
// false when xwd fails or dumps another pixel form than 3 or 4 bytes a pixel.
bool kxDesktop_grab(const std::string& window, kxDesktopShot* shot);
// Saves the top-left w x h of the shot as a PNG file; false when it cannot be written.
bool kxDesktop_savePng(const kxDesktopShot& shot, const std::string& path, int w, int h);

// An X server of the test's own (Xvfb) whose desktop asks for the given dots per inch, so that
// programs on it see a content scale of dpi / 96. While it runs, DISPLAY names it for this
// process and what it starts; the previous DISPLAY comes back when it ends.
class kxOwnDisplay {
 public:
  kxOwnDisplay() = default;
  kxOwnDisplay(const kxOwnDisplay&) = delete;
  kxOwnDisplay& operator=(const kxOwnDisplay&) = delete;
  ~kxOwnDisplay();
  // False when Xvfb cannot start or its resources cannot be set.
  bool start(int dpi);

 private:
  pid_t pid_ = 0;
  std::string previous_;
  bool hadDisplay_ = false;
};

// A program started in a fresh folder that is its current and home folder, with what it prints
// (standard output and error) going to a file there. Ending the object ends the program.
class kxDemoProcess {
 public:
  kxDemoProcess() = default;
  kxDemoProcess(const kxDemoProcess&) = delete;
  kxDemoProcess& operator=(const kxDemoProcess&) = delete;
  ~kxDemoProcess();
  // False when the folder cannot be made or the program cannot start.
  bool start(const char* program);
  // Everything printed so far.
  std::string text() const;
  // Waits up to ten seconds for the program, a separate process, to print the whole line.
  bool waitFor(const std::string& line) const;
  // Stops (SIGSTOP) or resumes (SIGCONT) the program, as a busy program would be; false when
  // it does not run.
  bool pause(bool stopped);
  // Waits up to ten seconds for the program to end; its exit status, -1 when it did not end or
  // died of a signal.
  int waitForExit();
  const std::string& folder() const { return dir_; }

 private:
  std::string dir_;
  std::string out_;
  pid_t pid_ = 0;
};
