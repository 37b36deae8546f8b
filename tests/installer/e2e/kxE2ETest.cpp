#include "kxE2ETest.h"

#include <thread>

#include "kxImageData.h"
#include "kxImageLoader.h"
#include "kxgui.h"
#include "kximage.h"

namespace {

constexpr auto kPatience = std::chrono::seconds(20);
constexpr auto kPoll = std::chrono::milliseconds(20);

// The first line a command prints; empty when it fails.
std::string firstLine(const std::string& command) {
  std::string line;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256] = {};
    if (std::fgets(buffer, sizeof buffer, pipe)) line = buffer;
    pclose(pipe);
  }
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  return line;
}

std::uint32_t word(const std::string& bytes, std::size_t index) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + index * 4;
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// An xwd dump of a TrueColor window (24 or 32 bits a pixel, least significant byte first) as an
// RGBA image; null for anything else.
kxImage* fromXwd(const std::string& bytes) {
  if (bytes.size() < 100) return nullptr;
  const std::uint32_t headerSize = word(bytes, 0), width = word(bytes, 4), height = word(bytes, 5);
  const std::uint32_t byteOrder = word(bytes, 7), bitsPerPixel = word(bytes, 11), stride = word(bytes, 12);
  const std::uint32_t colours = word(bytes, 19);
  const std::size_t start = headerSize + std::size_t(colours) * 12, step = bitsPerPixel / 8;
  if (byteOrder != 0 || (step != 3 && step != 4) || start + std::size_t(stride) * height > bytes.size()) return nullptr;
  kxImage* image = kxImage_ctor(nullptr, true);
  kxImage_setDepth(image, kxImageDepth_Rgba);
  kxImageData_allocate(image->imageData, kxImageDepth_Rgba, int(width), int(height));
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + start + y * stride + x * step;
      kxImage_setPixel(image, int(x), int(y), p[2], p[1], p[0], 255);
    }
  }
  return image;
}

}  // namespace

void kxE2ETest::SetUpTestSuite() {
  kximageClassInit();
  kxguiClassInit();
}

void kxE2ETest::SetUp() {
  kxInstallerTest::SetUp();
  image_ = KX_PKG_EXE;
  for (const char* style : {"n", "b"}) {
    const std::string name = std::string("kestrix-14-") + style + "-x1.kff";
    manifest_.resourceFiles.push_back({std::string(KX_KFF_DIR) + "/" + name, "fonts/kff", name, "", true, 0});
  }
  logPath_ = tree_.path("kxpkg.out");
}

void kxE2ETest::TearDown() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  kxInstallerTest::TearDown();
}

bool kxE2ETest::launch() {
  const std::string program = pack("kxpkg");
  chmod(program.c_str(), 0755);
  const std::string temp = tree_.folder("tmp");
  pid_ = fork();
  if (pid_ == 0) {
    setenv("HOME", home_.c_str(), 1);
    setenv("TMPDIR", temp.c_str(), 1);
    unsetenv("TEMP");
    unsetenv("TMP");
    if (chdir(tree_.root().c_str()) != 0) _exit(127);
    FILE* out = std::freopen(logPath_.c_str(), "w", stdout);
    if (!out || dup2(fileno(stdout), 2) < 0) _exit(127);
    execl(program.c_str(), "kxpkg", static_cast<char*>(nullptr));
    _exit(127);
  }
  if (pid_ < 0) return false;
  const std::string search = "timeout 20 xdotool search --sync --pid " + std::to_string(pid_) + " --name Welcome";
  window_ = firstLine(search);
  return !window_.empty() && waitForLog("kxpkg: first frame");
}

std::string kxE2ETest::log() const { return kxInstallerTest_read(logPath_); }

bool kxE2ETest::waitForLog(const std::string& text) const {
  return waitFor([&] { return log().find(text) != std::string::npos; });
}

bool kxE2ETest::waitFor(const std::function<bool()>& done) const {
  const auto end = std::chrono::steady_clock::now() + kPatience;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(kPoll);
  }
  return true;
}

int kxE2ETest::waitForExit() {
  int status = 0;
  const bool ended = waitFor([&] { return waitpid(pid_, &status, WNOHANG) == pid_; });
  if (!ended) return -1;
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void kxE2ETest::click(int x, int y) const {
  // The pointer may rest where it clicked last, on a button of the page before: a move first lets
  // the window see it arrive over what the new page shows there.
  const std::string to = " --window " + window_ + " ";
  const std::string command = "xdotool mousemove" + to + std::to_string(x + 1) + " " + std::to_string(y) +
                              " mousemove" + to + std::to_string(x) + " " + std::to_string(y) + " click 1";
  EXPECT_EQ(0, std::system(command.c_str())) << command;
}

void kxE2ETest::key(const char* keys, bool closesWindow) const {
  const std::string command = "xdotool key --window " + window_ + " " + keys + (closesWindow ? " 2>/dev/null" : "");
  const int status = std::system(command.c_str());
  if (!closesWindow) {
    EXPECT_EQ(0, status) << command;
  }
}

std::string kxE2ETest::windowName() const { return firstLine("xdotool getwindowname " + window_); }

kxImage* kxE2ETest::screenshot(const char* suffix) {
  const std::string dump = tree_.path("window.xwd");
  if (std::system(("xwd -silent -id " + window_ + " -out '" + dump + "'").c_str()) != 0) return nullptr;
  kxImage* image = fromXwd(kxInstallerTest_read(dump));
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  const std::string name = std::string(info->test_suite_name()) + "." + info->name() + suffix + ".png";
  if (image) {
    EXPECT_TRUE(kxImageLoader_save(name.c_str(), image)) << name;
  }
  return image;
}
