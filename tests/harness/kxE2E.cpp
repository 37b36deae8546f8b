/*
 * Runs programs end to end on a virtual X display and inspects them from outside. kxE2EDisplay
 * starts Xvfb, points DISPLAY at it and sets the Xft dpi resource. kxE2EProgram spawns a program
 * with its own folder as HOME and working directory and sends its output to a file; tests read
 * that file for lines and printed positions. Input arrives through xdotool and pixels through xwd
 * into a kxE2EShot, which can be saved as PNG. A shared map keeps one connection open per display
 * name. findWindow must succeed before the calls that use window_.
 */
#include "kxE2E.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <thread>

#include "kxImageData.h"
#include "kxPng.h"

// The process environment, passed unchanged to spawned helpers and used as the base for a
// program's changed environment.
extern char** environ;

namespace {

// How long each waiting loop sleeps between checks.
constexpr auto kPoll = std::chrono::milliseconds(20);
// Lines of the program's output shown with a failure.
constexpr int kShownLines = 80;

// Reads the whole file as raw bytes. A missing or unreadable file gives an empty string.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Each byte is widened through unsigned char, so bytes of 0x80 and above do not sign-extend. The
// caller must make sure bytes at..at+3 exist.
std::uint32_t bigEndian(const std::string& bytes, size_t at) {
  auto b = [&](size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
  return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

// Builds a null-terminated argv-style array pointing into texts. The texts must stay alive and
// unchanged while the array is used.
std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> out;
  for (std::string& t : texts) out.push_back(t.data());
  out.push_back(nullptr);
  return out;
}

// The environment with the changes made in order: "NAME=value" sets, "NAME" removes.
std::vector<std::string> changedEnvironment(const std::vector<std::string>& changes) {
  // Given changes {"HOME=/x", "LANG"}, every HOME and LANG entry is dropped and HOME=/x is
  // appended. A change without '=' gives its whole text as the name, and a later change to the
  // same name replaces an earlier one.
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
  for (const std::string& change : changes) {
    std::erase_if(env, [&](const std::string& entry) { return nameOf(entry) == nameOf(change); });
    if (change.find('=') != std::string::npos) env.push_back(change);
  }
  return env;
}

// A connection to each test display, held open from the first use to the end of the process: an
// X server whose last client leaves resets, refusing the connections made meanwhile (such as the
// next xdotool's, while one program has ended and the next has not yet started) and forgetting
// its keyboard settings.
// The map is never destroyed, so the connections stay reachable, not leaked, to the very end.
std::map<std::string, Display*>& heldDisplays() {
  static auto* held = new std::map<std::string, Display*>;
  return *held;
}

// Holds the display DISPLAY names, waiting while it does not answer. Its keyboard does not repeat:
// a key held down while a busy machine delays the release would repeat on the server's clock.
void holdDisplay() {
  // Does nothing when DISPLAY is unset or already held. If the display never opens within the
  // patience, nothing is held and the failure goes unreported here. Auto-repeat is a server-wide
  // setting, and the flush sends it at once.
  const char* name = std::getenv("DISPLAY");
  if (!name || heldDisplays().count(name)) return;
  Display* display = nullptr;
  if (!kxE2E_within([&] { return (display = XOpenDisplay(nullptr)) != nullptr; }, "the display")) return;
  XAutoRepeatOff(display);
  XFlush(display);
  heldDisplays()[name] = display;
}

// Lets go of a display before its server ends.
void releaseDisplay(const std::string& name) {
  // Removing the entry lets a later holdDisplay open a fresh connection for the same name.
  auto held = heldDisplays().find(name);
  if (held == heldDisplays().end()) return;
  XCloseDisplay(held->second);
  heldDisplays().erase(held);
}

// Splits the text on whitespace.
std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The numbers at the start of text; fewer than count when there are not so many.
std::vector<int> numbers(const std::string& text, size_t count) {
  // Parsing stops at the first non-number: "12 34 wide" with count 4 gives {12, 34}.
  std::istringstream in(text);
  std::vector<int> out;
  for (int n = 0; out.size() < count && in >> n;) out.push_back(n);
  return out;
}

}  // namespace

// Runs a helper found on PATH and waits for it, returning its exit code, or -1 when it cannot
// start or ends by a signal. With output, the child's standard output goes through a close-on-exec
// pipe, and dup2 onto descriptor 1 keeps that one open in the child. The pipe is read to end of
// file before waiting. Standard error is not captured.
int kxE2E_run(const std::vector<std::string>& args, std::string* output) {
  holdDisplay();
  std::vector<std::string> copy = args;
  std::vector<char*> argv = pointers(copy);
  int ends[2] = {-1, -1};
  if (output && pipe2(ends, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (output) posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
  pid_t pid = 0;
  const bool started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  if (output) {
    // The parent's write end must be closed here, or read would never reach end of file after the
    // child exits.
    close(ends[1]);
    output->clear();
    char buffer[4096];
    for (ssize_t n; started && (n = read(ends[0], buffer, sizeof buffer)) != 0;) {
      if (n > 0) output->append(buffer, static_cast<size_t>(n));
      if (n < 0 && errno != EINTR) break;
    }
    close(ends[0]);
  }
  if (!started) return -1;
  int status = 0;
  // Retried when a signal interrupts the wait.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Read once from KX_E2E_PATIENCE in seconds. Unset, zero, negative or non-numeric values give 30
// s, while "5" gives 5000 ms.
std::chrono::milliseconds kxE2E_patience() {
  static const std::chrono::milliseconds patience = [] {
    const char* asked = std::getenv("KX_E2E_PATIENCE");
    const int seconds = asked ? std::atoi(asked) : 0;
    return std::chrono::seconds(seconds > 0 ? seconds : 30);
  }();
  return patience;
}

// done is always checked at least once, even with zero patience. Otherwise it is polled every 20
// ms until the deadline, and a 30000 ms patience reports "waited 30 s".
testing::AssertionResult kxE2E_within(const std::function<bool()>& done, const std::string& what,
                                      std::chrono::milliseconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) {
      return testing::AssertionFailure() << "waited " << patience.count() / 1000.0 << " s in vain for " << what;
    }
    std::this_thread::sleep_for(kPoll);
  }
  return testing::AssertionSuccess();
}

// Gives "Suite.Test" plus the suffix and ".png", or "shot" outside a test. Parameterised names
// contain '/', which is replaced, so "Sizes/Win.Draw/0" becomes "Sizes_Win.Draw_0" and the file
// stays in the current directory.
std::string kxE2E_shotName(const std::string& suffix) {
  const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "shot";
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  return name + suffix + ".png";
}

std::ostream& operator<<(std::ostream& out, const kxE2EPixel& p) {
  return out << "(" << p.r << "," << p.g << "," << p.b << ")";
}

// Points off the image give a default-constructed pixel. Pixels are stored row by row at 3 bytes
// each, so (2, 1) in a 4-wide shot starts at (1 * 4 + 2) * 3 = 18.
kxE2EPixel kxE2EShot::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  const unsigned char* p = rgb_.data() + (static_cast<size_t>(y) * width_ + x) * 3;
  return {p[0], p[1], p[2]};
}

// Reads w pixels going right from (x, y). Off-image ones come out as at returns them.
std::vector<kxE2EPixel> kxE2EShot::row(int x, int y, int w) const {
  std::vector<kxE2EPixel> out;
  for (int i = 0; i < w; ++i) out.push_back(at(x + i, y));
  return out;
}

// Parts of r outside the image compare at's off-image value with colour.
int kxE2EShot::count(const kxE2ERect& r, kxE2EPixel colour) const {
  int n = 0;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) n += at(x, y) == colour;
  return n;
}

// Reads an XWD dump. From big-endian header words it takes the header size, width, height, byte
// order, bits per pixel, bytes per line and colour count, and pixels start after the header plus
// 12 bytes per colour entry. Only byte order 0 with 3 or 4 bytes per pixel is accepted, and the
// stride and length are checked first. The shot is therefore left unchanged on any rejection.
bool kxE2EShot::readXwd(const std::string& dump) {
  if (dump.size() < 100) return false;
  const std::uint32_t header = bigEndian(dump, 0), width = bigEndian(dump, 16), height = bigEndian(dump, 20);
  // 3 or 4 bytes a pixel, blue first: a root window of depth 24 comes packed at 3.
  const std::uint32_t byteOrder = bigEndian(dump, 28), step = bigEndian(dump, 44) / 8, stride = bigEndian(dump, 48);
  const std::uint32_t colours = bigEndian(dump, 76);
  // Computed in size_t, so a large colour count cannot overflow 32 bits.
  const size_t start = header + static_cast<size_t>(colours) * 12;
  if (byteOrder != 0 || (step != 3 && step != 4) || stride < width * step ||
      dump.size() < start + static_cast<size_t>(stride) * height) {
    return false;
  }
  width_ = static_cast<int>(width);
  height_ = static_cast<int>(height);
  rgb_.resize(static_cast<size_t>(width) * height * 3);
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x) {
      // Each stored pixel is blue, green, red from its first byte. For a 4-byte step the fourth
      // byte is skipped.
      const char* p = dump.data() + start + static_cast<size_t>(y) * stride + x * step;
      unsigned char* q = rgb_.data() + (static_cast<size_t>(y) * width + x) * 3;
      q[0] = static_cast<unsigned char>(p[2]), q[1] = static_cast<unsigned char>(p[1]);
      q[2] = static_cast<unsigned char>(p[0]);
    }
  return true;
}

// Turns the RGB data into opaque RGBA and writes it as PNG. It returns false for an empty shot, a
// file that will not open, or a failed write.
bool kxE2EShot::save(const std::string& path) const {
  if (width_ <= 0 || height_ <= 0) return false;
  std::vector<unsigned char> rgba(static_cast<size_t>(width_) * height_ * 4);
  for (size_t i = 0; i < static_cast<size_t>(width_) * height_; ++i) {
    rgba[i * 4] = rgb_[i * 3], rgba[i * 4 + 1] = rgb_[i * 3 + 1], rgba[i * 4 + 2] = rgb_[i * 3 + 2];
    rgba[i * 4 + 3] = 255;
  }
  kxImageData* record = kxImageData_ctor(nullptr, true);
  kxImageData_adopt(record, rgba.data(), kxImageDepth_Rgba, width_, height_, width_ * 4, true);
  FILE* file = std::fopen(path.c_str(), "wb");
  const bool written = file && kxPng_write(file, record);
  if (file) std::fclose(file);
  kxOOP_release(record);
  return written;
}

// mkstemp only reserves a unique name, and the descriptor is closed so xwd can write the file.
// "-root" dumps the whole screen; any other value turns the last arguments into "-id" plus that
// id. The file is removed before either check, so no dump is left behind on failure.
testing::AssertionResult kxE2E_grab(const std::string& window, kxE2EShot* shot) {
  char name[] = "/tmp/kxe2e_shot_XXXXXX";
  const int fd = mkstemp(name);
  if (fd < 0) return testing::AssertionFailure() << "no file for the screen dump";
  close(fd);
  std::vector<std::string> args{"xwd", "-silent", "-out", name, "-root"};
  if (window != "-root") args.back() = "-id", args.push_back(window);
  const bool dumped = kxE2E_run(args) == 0;
  const std::string dump = readFile(name);
  std::remove(name);
  if (!dumped) return testing::AssertionFailure() << "xwd could not dump window " << window;
  if (!shot->readXwd(dump)) return testing::AssertionFailure() << "xwd dumped pixels of an unknown form";
  return testing::AssertionSuccess();
}

// Only a display that started acts here. Its held connection is closed before the server ends,
// DISPLAY goes back to its earlier value or is unset, and Xvfb is terminated and reaped.
kxE2EDisplay::~kxE2EDisplay() {
  if (pid_ <= 0) return;
  releaseDisplay(name_);
  if (hadDisplay_) {
    setenv("DISPLAY", previous_.c_str(), 1);
  } else {
    unsetenv("DISPLAY");
  }
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

// With -displayfd, Xvfb picks a free display and writes its number and a newline to the pipe.
// Closing the write end here makes a dying Xvfb give end of file, and "99\n" becomes ":99".
// DISPLAY is changed only on success. The root window's RESOURCE_MANAGER property is then replaced
// with the Xft.dpi line, for programs that read X resources.
testing::AssertionResult kxE2EDisplay::start(int dpi, const std::vector<std::string>& more) {
  int ends[2];
  if (pipe(ends) != 0) return testing::AssertionFailure() << "no pipe";
  std::vector<std::string> args{"Xvfb", "-displayfd", std::to_string(ends[1]), "-screen", "0", "1280x1024x24",
                                "-noreset", "-nolisten", "tcp"};
  args.insert(args.end(), more.begin(), more.end());
  std::vector<char*> argv = pointers(args);
  const bool started = posix_spawnp(&pid_, "Xvfb", nullptr, nullptr, argv.data(), environ) == 0;
  close(ends[1]);
  std::string number;
  char c = 0;
  while (started && read(ends[0], &c, 1) == 1 && c != '\n') number += c;
  close(ends[0]);
  if (!started || number.empty()) return testing::AssertionFailure() << "Xvfb did not start";
  const char* before = std::getenv("DISPLAY");
  hadDisplay_ = before != nullptr;
  previous_ = before ? before : "";
  name_ = ":" + number;
  setenv("DISPLAY", name_.c_str(), 1);
  holdDisplay();
  auto held = heldDisplays().find(name_);
  if (held == heldDisplays().end()) return testing::AssertionFailure() << "the new display " << name_ << " does not open";
  const std::string resources = "Xft.dpi:\t" + std::to_string(dpi) + "\n";
  XChangeProperty(held->second, DefaultRootWindow(held->second), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(resources.data()), static_cast<int>(resources.size()));
  XFlush(held->second);
  return testing::AssertionSuccess();
}

// A stopped process does not handle SIGTERM until continued, so SIGCONT goes first for a program
// held by pause. Clearing pid_ makes repeated calls do nothing.
void kxE2EProgram::end() {
  if (pid_ <= 0) return;
  kill(pid_, SIGCONT);
  kill(pid_, SIGTERM);
  // A program that does not end on the request within the patience is ended outright: one that
  // removes its temporaries on a busy disk takes seconds.
  if (!kxE2E_within([&] { return waitpid(pid_, nullptr, WNOHANG) == pid_; }, "")) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  pid_ = 0;
}

// Only a folder this object made is removed. A folder given in the options stays, and removal
// errors are ignored.
kxE2EProgram::~kxE2EProgram() {
  end();
  std::error_code ignored;
  if (!ownFolder_.empty()) std::filesystem::remove_all(ownFolder_, ignored);
}

// The folder is made once and reused across starts. realpath makes folder_ canonical when the
// temporary directory is reached through a link, and the raw pattern is kept if that fails.
bool kxE2EProgram::makeFolder() {
  if (ownFolder_.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kxe2e_XXXXXX").string();
    if (!mkdtemp(pattern.data())) return false;
    char* full = realpath(pattern.c_str(), nullptr);
    ownFolder_ = full ? full : pattern;
    std::free(full);
  }
  folder_ = ownFolder_;
  return true;
}

// Clears the per-run state, then picks the folder and output file. HOME is set to the folder
// before options.env, so the options can override it. The output file is opened on descriptor 1
// before the dup2, so a shared stderr lands in the same file. Both opens come before the chdir, so
// a relative path in options is taken from the test's directory. posix_spawn does no PATH search.
testing::AssertionResult kxE2EProgram::start(const std::string& program, const Options& options) {
  end();
  window_.clear();
  lastClick_ = {-1, -1};
  status_ = -1;
  signal_ = 0;
  holdDisplay();
  if (!options.folder.empty()) {
    folder_ = options.folder;
  } else if (!makeFolder()) {
    return testing::AssertionFailure() << "no folder for " << program;
  }
  output_ = options.output.empty() ? folder_ + "/out.txt" : options.output;
  std::vector<std::string> changes{"HOME=" + folder_};
  changes.insert(changes.end(), options.env.begin(), options.env.end());
  std::vector<std::string> env = changedEnvironment(changes);
  std::vector<std::string> args{program};
  args.insert(args.end(), options.args.begin(), options.args.end());
  std::vector<char*> argv = pointers(args), envp = pointers(env);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  errors_ = options.errors;
  posix_spawn_file_actions_addopen(&actions, 1, output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (errors_.empty()) {
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  } else {
    posix_spawn_file_actions_addopen(&actions, 2, errors_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  }
  posix_spawn_file_actions_addchdir_np(&actions, folder_.c_str());
  // Only the standard streams go over, as from a shell: what the test program holds open must not
  // count against the program's own descriptors.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  const bool started = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0;
  posix_spawn_file_actions_destroy(&actions);
  if (!started) {
    pid_ = 0;
    return testing::AssertionFailure() << program << " does not start";
  }
  return testing::AssertionSuccess();
}

// Re-reads the whole output file on every call.
std::string kxE2EProgram::output() const { return readFile(output_); }

// Empty when standard error shares the output file.
std::string kxE2EProgram::errors() const { return errors_.empty() ? "" : readFile(errors_); }

// Matches whole lines only, and a line counts only once its newline is written. For "ready\nsize
// 3\n", "size" is false and "size 3" is true; the leading "\n" lets the first line match.
bool kxE2EProgram::said(const std::string& line) const {
  return ("\n" + output()).find("\n" + line + "\n") != std::string::npos;
}

// Adds the last 80 printed lines, each indented with "  | ".
testing::AssertionResult kxE2EProgram::failure(const std::string& what) const {
  std::vector<std::string> lines;
  std::istringstream in(output());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::ostringstream shown;
  const size_t first = lines.size() > kShownLines ? lines.size() - kShownLines : 0;
  for (size_t i = first; i < lines.size(); ++i) shown << "  | " << lines[i] << "\n";
  return testing::AssertionFailure() << what << "\n  what the program printed"
                                     << (first > 0 ? " (its last lines)" : "") << ":\n"
                                     << shown.str();
}

// WNOWAIT checks for an exit without reaping, so waitForExit can still collect the status. With no
// program it reports ended.
bool kxE2EProgram::hasEnded() const {
  if (pid_ <= 0) return true;
  siginfo_t info{};
  return waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid_;
}

// Once the program has ended, done is checked once more, because output finished just before the
// exit still counts. Then it fails at once instead of waiting out the patience.
testing::AssertionResult kxE2EProgram::waitUntil(const std::function<bool()>& done, const std::string& what) const {
  bool ended = false;
  // A program that ended prints nothing more: what it printed is all there is.
  auto check = [&] {
    if (done()) return true;
    ended = hasEnded();
    return ended && done();
  };
  const auto deadline = std::chrono::steady_clock::now() + kxE2E_patience();
  while (!check()) {
    if (ended) return failure("the program ended before " + what);
    if (std::chrono::steady_clock::now() >= deadline) return failure("waited in vain for " + what);
    std::this_thread::sleep_for(kPoll);
  }
  return testing::AssertionSuccess();
}

testing::AssertionResult kxE2EProgram::waitFor(const std::string& line) const {
  return waitUntil([&] { return said(line); }, "the line \"" + line + "\"");
}

// Only the latest line starting with prefix and a space counts. An earlier match that has since
// changed does not pass.
testing::AssertionResult kxE2EProgram::waitForLast(const std::string& prefix, const std::string& rest) const {
  return waitUntil([&] { return lastAfter(prefix) == rest; }, "the state \"" + prefix + " " + rest + "\"");
}

testing::AssertionResult kxE2EProgram::waitForText(const std::string& text) const {
  return waitUntil([&] { return output().find(text) != std::string::npos; }, "the text \"" + text + "\"");
}

// Counts non-overlapping occurrences: "aa" occurs once in "aaa". Empty text gives 0.
int kxE2EProgram::count(const std::string& text) const {
  const std::string out = output();
  int n = 0;
  for (size_t at = out.find(text); !text.empty() && at != std::string::npos; at = out.find(text, at + text.size())) ++n;
  return n;
}

// before is a count taken earlier. This waits until a new occurrence appears.
testing::AssertionResult kxE2EProgram::waitForMore(const std::string& text, int before) const {
  return waitUntil([&] { return count(text) > before; }, "the text \"" + text + "\" once more");
}

// For lines "pos 1 2" and then "pos 3 4", lastAfter("pos") gives "3 4". It gives an empty string
// when no line matches.
std::string kxE2EProgram::lastAfter(const std::string& prefix) const {
  std::istringstream in(output());
  std::string found;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(prefix + " ", 0) == 0) found = line.substr(prefix.size() + 1);
  }
  return found;
}

// A last line "button 40 25" gives the point (40, 25). Fewer than two leading numbers is a
// failure.
testing::AssertionResult kxE2EProgram::placeOf(const std::string& prefix, kxE2EPoint* at) const {
  const std::vector<int> n = numbers(lastAfter(prefix), 2);
  if (n.size() < 2) return failure("no place printed for \"" + prefix + "\"");
  *at = {n[0], n[1]};
  return testing::AssertionSuccess();
}

testing::AssertionResult kxE2EProgram::rectOf(const std::string& prefix, kxE2ERect* rect) const {
  const std::vector<int> n = numbers(lastAfter(prefix), 4);
  if (n.size() < 4) return failure("no rectangle printed for \"" + prefix + "\"");
  *rect = {n[0], n[1], n[2], n[3]};
  return testing::AssertionSuccess();
}

// After a successful reap, later calls return the stored status, which is -1 before any reap. On
// timeout pid_ is kept, so end still stops the program. A signal death gives status -1 and records
// the signal number.
int kxE2EProgram::waitForExit() {
  if (pid_ <= 0) return status_;
  int status = 0;
  if (!kxE2E_within([&] { return waitpid(pid_, &status, WNOHANG) == pid_; }, "the end")) return -1;
  pid_ = 0;
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  signal_ = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return status_;
}

// SIGSTOP holds the program and SIGCONT resumes it. The call fails when no program runs.
bool kxE2EProgram::pause(bool stopped) { return pid_ > 0 && kill(pid_, stopped ? SIGSTOP : SIGCONT) == 0; }

// The title is anchored as a regular expression, so only visible windows of this process with
// exactly that name match, and the first id listed is taken. Because it waits through waitUntil,
// it fails early if the program ends.
testing::AssertionResult kxE2EProgram::findWindow(const std::string& title) {
  window_.clear();
  const std::vector<std::string> search{"xdotool", "search", "--all", "--onlyvisible", "--pid", std::to_string(pid_),
                                        "--name", "^" + title + "$"};
  testing::AssertionResult found = waitUntil(
      [&] {
        std::string ids;
        kxE2E_run(search, &ids);
        window_ = words(ids).empty() ? "" : words(ids).front();
        return !window_.empty();
      },
      "a window titled \"" + title + "\"");
  return found;
}

// Coordinates are relative to window_. A single xdotool call moves the pointer to (x + 1, y) and
// then to (x, y).
testing::AssertionResult kxE2EProgram::moveTo(kxE2EPoint p) const {
  // The pointer may rest where it is sent: a step beside it first makes the arrival a motion.
  const std::vector<std::string> move{"xdotool",        "mousemove", "--window", window_, std::to_string(p.x + 1),
                                      std::to_string(p.y), "mousemove", "--window", window_, std::to_string(p.x),
                                      std::to_string(p.y)};
  if (kxE2E_run(move) != 0) return failure("xdotool could not move the pointer");
  return testing::AssertionSuccess();
}

// A single click on the same point as the previous click is shifted one pixel right. Clicking (10,
// 10) twice sends the second to (11, 10), and a third at (10, 10) lands as given. The program is
// resumed even when the move failed, and a move failure is reported before a click failure.
testing::AssertionResult kxE2EProgram::click(kxE2EPoint p, int times, int button) {
  if (times == 1 && p.x == lastClick_.x && p.y == lastClick_.y) ++p.x;
  lastClick_ = p;
  // The program judges a double click by when it handles the presses; a slow frame between them
  // would split it, so the program is held while the clicks are made and handles them together.
  if (times > 1 && !pause(true)) return failure("the program cannot be held");
  testing::AssertionResult moved = moveTo(p);
  const int sent = kxE2E_run({"xdotool", "click", "--repeat", std::to_string(times), "--delay", "1", std::to_string(button)});
  if (times > 1) pause(false);
  if (!moved) return moved;
  if (sent != 0) return failure("xdotool could not click");
  return testing::AssertionSuccess();
}

// Clicks at the point printed on the last line for prefix.
testing::AssertionResult kxE2EProgram::clickAt(const std::string& prefix, int times) {
  kxE2EPoint p;
  testing::AssertionResult found = placeOf(prefix, &p);
  return found ? click(p, times) : found;
}

// Presses or releases at wherever the pointer already is, so a drag can be built with moveTo
// between a press and a release.
testing::AssertionResult kxE2EProgram::mouseButton(bool down, int button) const {
  if (kxE2E_run({"xdotool", down ? "mousedown" : "mouseup", std::to_string(button)}) != 0) {
    return failure("xdotool could not press or release the button");
  }
  return testing::AssertionSuccess();
}

// --sync makes xdotool wait until the focus has actually moved.
testing::AssertionResult kxE2EProgram::focus() const {
  if (window_.empty()) return failure("no window to give the keyboard to");
  if (kxE2E_run({"xdotool", "windowfocus", "--sync", window_}) != 0) return failure("the window takes no focus");
  return testing::AssertionSuccess();
}

// Focuses the window first and leaves 20 ms between typed characters.
testing::AssertionResult kxE2EProgram::type(const std::string& text) const {
  testing::AssertionResult focused = focus();
  if (!focused) return focused;
  if (kxE2E_run({"xdotool", "type", "--delay", "20", text}) != 0) return failure("xdotool could not type " + text);
  return testing::AssertionSuccess();
}

// Each whitespace-separated word is one key stroke: "ctrl+a Delete" sends two.
testing::AssertionResult kxE2EProgram::key(const std::string& keys) const {
  testing::AssertionResult focused = focus();
  if (!focused) return focused;
  std::vector<std::string> args{"xdotool", "key", "--delay", "20"};
  for (const std::string& k : words(keys)) args.push_back(k);
  if (kxE2E_run(args) != 0) return failure("xdotool could not press " + keys);
  return testing::AssertionSuccess();
}

// Sends the WM_PROTOCOLS message with WM_DELETE_WINDOW on a connection of its own. With no event
// mask, the event goes to the client that created the window.
testing::AssertionResult kxE2EProgram::closeWindow() const {
  Display* display = XOpenDisplay(nullptr);
  if (!display || window_.empty()) {
    if (display) XCloseDisplay(display);
    return failure("no window or no display to close it on");
  }
  XEvent close{};
  close.xclient.type = ClientMessage;
  close.xclient.window = std::stoul(window_);
  close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  close.xclient.format = 32;
  close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  close.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, close.xclient.window, False, NoEventMask, &close);
  XCloseDisplay(display);  // flushes the request
  return testing::AssertionSuccess();
}

// Wraps a failure with the program's printed output.
testing::AssertionResult kxE2EProgram::grab(kxE2EShot* shot) const {
  if (window_.empty()) return failure("no window to read");
  testing::AssertionResult read = kxE2E_grab(window_, shot);
  return read ? read : failure(read.message());
}

// Grabs into the caller's shot, or a local one when none is given, and saves it under the current
// test's name.
testing::AssertionResult kxE2EProgram::screenshot(const std::string& suffix, kxE2EShot* shot) const {
  kxE2EShot own;
  kxE2EShot* into = shot ? shot : &own;
  testing::AssertionResult read = grab(into);
  if (!read) return read;
  if (!into->save(kxE2E_shotName(suffix))) return failure("the screenshot " + kxE2E_shotName(suffix) + " was not written");
  return testing::AssertionSuccess();
}

// Grabs again at every poll until seen accepts the shot. The last shot is saved and copied out
// whether or not the wait succeeded.
testing::AssertionResult kxE2EProgram::waitForShot(const std::function<bool(const kxE2EShot&)>& seen, const std::string& what,
                                                   const std::string& suffix, kxE2EShot* last) const {
  kxE2EShot shot;
  testing::AssertionResult shown = waitUntil([&] { return grab(&shot) && seen(shot); }, what + " on the screen");
  shot.save(kxE2E_shotName(suffix));
  if (last) *last = shot;
  return shown;
}
