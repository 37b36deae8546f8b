/*
 * Implements the whole-program test helpers by spawning outside tools and reading back what they
 * leave. kxOwnDisplay::start starts Xvfb and points DISPLAY at it, and every later spawn passes
 * environ, so children run on that server until the destructor restores DISPLAY. kxDesktop_grab
 * has xwd write a temporary file, parses its header and converts the pixels into a kxDesktopShot
 * that kxDesktop_savePng can write. kxDemoProcess sends a program's output to a file in a fresh
 * folder, and waitFor and waitForExit poll it through within.
 */
#include "kxDesktopTest.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "kxImageData.h"
#include "kxPng.h"

// Passed to every spawn, so children inherit the current environment, including a DISPLAY set by
// kxOwnDisplay::start.
extern char** environ;

namespace {

constexpr auto kPatience = std::chrono::seconds(10);
constexpr auto kPoll = std::chrono::milliseconds(20);

// Reads one 32-bit big-endian header field; the bytes 00 00 01 40 give 320. The caller must first
// check that at + 4 fits, which kxDesktop_grab does by requiring 100 bytes before reading offset
// 76.
std::uint32_t bigEndian(const std::string& bytes, size_t at) {
  auto b = [&](size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
  return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

// Returns true at once, without sleeping, when done already holds; otherwise it checks every 20 ms
// and gives up after 10 s.
template <class Done>
bool within(Done done) {
  auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPoll);
  }
  return true;
}

}  // namespace

int kxDesktop_run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawnp looks argv[0] up on PATH; a spawn failure or a death by signal both give -1.
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string kxDesktop_output(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[256];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  pclose(pipe);
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

bool kxDesktop_closeWindow(unsigned long window) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  XEvent close{};
  close.xclient.type = ClientMessage;
  close.xclient.window = window;
  // A WM_PROTOCOLS message carrying WM_DELETE_WINDOW in l[0] is what a window taking part in that
  // protocol reads as its close button.
  close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  close.xclient.format = 32;
  close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  close.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &close);
  XCloseDisplay(display);  // flushes the request
  return true;
}

bool kxDesktop_grab(const std::string& window, kxDesktopShot* shot) {
  // mkstemp only reserves a unique name; the descriptor is closed because xwd writes the file by
  // name.
  char name[] = "/tmp/kxdesktop_shot_XXXXXX";
  int fd = mkstemp(name);
  if (fd < 0) return false;
  close(fd);
  std::vector<std::string> args{"xwd", "-silent", "-out", name, "-root"};
  // For a window id the arguments become xwd -silent -out name -id <id>.
  if (window != "-root") args.back() = "-id", args.push_back(window);
  bool dumped = kxDesktop_run(args) == 0;
  std::ifstream in(name, std::ios::binary);
  std::string dump((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The file is removed before any check, so a failed dump leaves nothing behind.
  std::remove(name);
  if (!dumped || dump.size() < 100) return false;
  std::uint32_t header = bigEndian(dump, 0), width = bigEndian(dump, 16), height = bigEndian(dump, 20);
  // 3 or 4 bytes a pixel, blue first: a root window of depth 24 comes packed at 3.
  std::uint32_t step = bigEndian(dump, 44) / 8, stride = bigEndian(dump, 48), colours = bigEndian(dump, 76);
  // Pixel data follows the header and a colour map of 12 bytes per entry: a header of 100 with 0
  // colours puts the pixels at 100.
  size_t pixels = header + static_cast<size_t>(colours) * 12;
  // Rejects other pixel sizes, rows shorter than a full line, and dumps too short to hold height
  // rows.
  if ((step != 3 && step != 4) || stride < width * step || dump.size() < pixels + static_cast<size_t>(stride) * height)
    return false;
  shot->width = static_cast<int>(width);
  shot->height = static_cast<int>(height);
  shot->rgb.resize(static_cast<size_t>(width) * height * 3);
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x) {
      const char* p = dump.data() + pixels + y * stride + x * step;
      unsigned char* q = shot->rgb.data() + (static_cast<size_t>(y) * width + x) * 3;
      // Each source pixel is stored blue, green, red and is copied out as red, green, blue; the
      // fourth byte of 4-byte pixels is dropped.
      q[0] = p[2], q[1] = p[1], q[2] = p[0];
    }
  return true;
}

bool kxDesktop_savePng(const kxDesktopShot& shot, const std::string& path, int w, int h) {
  if (w > shot.width || h > shot.height) return false;
  std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      unsigned char* q = rgba.data() + (static_cast<size_t>(y) * w + x) * 4;
      const unsigned char* p = shot.at(x, y);
      q[0] = p[0], q[1] = p[1], q[2] = p[2], q[3] = 255;
    }
  kxImageData* record = kxImageData_ctor(nullptr, true);
  kxImageData_adopt(record, rgba.data(), kxImageDepth_Rgba, w, h, w * 4, true);
  FILE* file = std::fopen(path.c_str(), "wb");
  // written is false when the file cannot be opened or kxPng_write fails; an opened file is closed
  // either way.
  bool written = file && kxPng_write(file, record);
  if (file) std::fclose(file);
  kxOOP_release(record);
  return written;
}

kxOwnDisplay::~kxOwnDisplay() {
  if (pid_ <= 0) return;
  if (hadDisplay_) {
    setenv("DISPLAY", previous_.c_str(), 1);
  } else {
    unsetenv("DISPLAY");
  }
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

bool kxOwnDisplay::start(int dpi) {
  int ends[2];
  if (pipe(ends) != 0) return false;
  // With -displayfd, Xvfb writes its display number and a newline to this descriptor. The parent
  // closes its own copy of the write end, so if Xvfb ends without writing, read sees end of file
  // instead of blocking.
  std::string fd = std::to_string(ends[1]);
  char* argv[] = {const_cast<char*>("Xvfb"), const_cast<char*>("-displayfd"), fd.data(),
                  const_cast<char*>("-screen"), const_cast<char*>("0"), const_cast<char*>("1280x1024x24"),
                  const_cast<char*>("-noreset"), const_cast<char*>("-nolisten"), const_cast<char*>("tcp"), nullptr};
  bool started = posix_spawnp(&pid_, "Xvfb", nullptr, nullptr, argv, environ) == 0;
  close(ends[1]);
  std::string number;
  char c = 0;
  while (started && read(ends[0], &c, 1) == 1 && c != '\n') number += c;
  close(ends[0]);
  if (!started || number.empty()) return false;
  // The old DISPLAY, or its absence, is saved for the destructor to restore.
  const char* before = std::getenv("DISPLAY");
  hadDisplay_ = before != nullptr;
  previous_ = before ? before : "";
  setenv("DISPLAY", (":" + number).c_str(), 1);
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  // The root's RESOURCE_MANAGER is replaced by this single line; a dpi of 192 gives
  // "Xft.dpi:\t192\n". XCloseDisplay then flushes the change.
  std::string resources = "Xft.dpi:\t" + std::to_string(dpi) + "\n";
  XChangeProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(resources.data()), static_cast<int>(resources.size()));
  XCloseDisplay(display);
  return true;
}

kxDemoProcess::~kxDemoProcess() {
  // WNOHANG returns 0 only while the child still runs; a child that has already ended is reaped by
  // this call, and a pid_ cleared by waitForExit skips the kill entirely.
  if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  if (!dir_.empty()) kxDesktop_run({"rm", "-rf", dir_});
}

bool kxDemoProcess::start(const char* program) {
  char pattern[] = "/tmp/kxdemo_XXXXXX";
  if (!mkdtemp(pattern)) return false;
  dir_ = pattern;
  out_ = dir_ + "/out.txt";
  // HOME is replaced by the new folder and every other variable is copied. envp points into env,
  // so env must outlive the spawn.
  std::vector<std::string> env{"HOME=" + dir_};
  for (char** e = environ; *e; ++e) {
    if (std::string(*e).rfind("HOME=", 0) != 0) env.emplace_back(*e);
  }
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The actions run in order: standard output is opened on out.txt (truncated), standard error is
  // duplicated from it, and the child moves into the folder.
  posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawn_file_actions_addchdir_np(&actions, dir_.c_str());
  char* argv[] = {const_cast<char*>(program), nullptr};
  bool started = posix_spawn(&pid_, program, &actions, nullptr, argv, envp.data()) == 0;
  posix_spawn_file_actions_destroy(&actions);
  return started;
}

std::string kxDemoProcess::text() const {
  std::ifstream in(out_);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool kxDemoProcess::waitFor(const std::string& line) const {
  // Wrapping both sides in newlines matches whole lines only: "work done" does not match "rework
  // done", and a line printed without its newline yet does not count.
  return within([&] { return ("\n" + text()).find("\n" + line + "\n") != std::string::npos; });
}

bool kxDemoProcess::pause(bool stopped) { return pid_ > 0 && kill(pid_, stopped ? SIGSTOP : SIGCONT) == 0; }

int kxDemoProcess::waitForExit() {
  int status = 0;
  // pid_ is cleared once the child is reaped, so the destructor neither kills nor waits, and a
  // second call returns -1.
  if (pid_ <= 0 || !within([&] { return waitpid(pid_, &status, WNOHANG) == pid_; })) return -1;
  pid_ = 0;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
