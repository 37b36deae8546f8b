// One run of the real installer program on the display (start it under xvfb-run; xdotool is
// needed): the time from launching a demo-like installer (the kestrix image fonts, a banner) to
// its first frame, five times, each after a bare GLFW program that opens a window of the same
// size and clears it (the software renderer's own start, the floor), with the ratio of the two
// medians (the goal: at most 1.15); then the time the wizard takes to install a package of small
// files, driven through its pages with xdotool, against the ceiling of one file per frame at 60
// frames a second.
//
//   bench_installer_wizard [files]     (default 1000)
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "kxImage.h"
#include "kxImageData.h"
#include "kxImageLoader.h"
#include "kxOOPStartup.h"
#include "kxPkgWriter.h"
#include "kximage.h"
#include "kxpkg.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string firstLine(const std::string& command) {
  std::string line;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256] = {};
    if (std::fgets(buffer, sizeof buffer, pipe)) line = buffer;
    pclose(pipe);
  }
  while (!line.empty() && line.back() == '\n') line.pop_back();
  return line;
}

std::string writeBanner(const fs::path& folder) {
  kxImage* image = kxImage_ctor(nullptr, true);
  kxImage_setDepth(image, kxImageDepth_Rgba);
  kxImageData_allocate(image->imageData, kxImageDepth_Rgba, 500, 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 500; ++x) kxImage_setPixel(image, x, y, kxUInt8(x / 2), kxUInt8(y), 160, 255);
  const std::string path = (folder / "banner.png").string();
  kxImageLoader_save(path.c_str(), image);
  kxOOP_release(image);
  return path;
}

// A running installer: its process, log and window.
struct Run {
  pid_t pid = -1;
  std::string log;
  std::string window;

  bool waitFor(const std::string& text, double seconds) const {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (readAll(log).find(text) == std::string::npos) {
      if (Clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return true;
  }
  void click(int x, int y) const {
    const std::string command = "xdotool mousemove --window " + window + " " + std::to_string(x) + " " +
                                std::to_string(y) + " click 1";
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "xdotool failed\n");
  }
  void stop() {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
  }
};

Run launch(const std::string& program, const fs::path& root, int index, const char* name = "kxpkg") {
  std::fflush(stdout);
  Run run;
  const fs::path home = root / ("home" + std::to_string(index));
  fs::create_directories(home);
  fs::create_directories(root / "tmp");
  run.log = (root / ("log" + std::to_string(index))).string();
  run.pid = fork();
  if (run.pid == 0) {
    setenv("HOME", home.c_str(), 1);
    setenv("TMPDIR", (root / "tmp").c_str(), 1);
    if (chdir(root.c_str()) != 0 || !std::freopen(run.log.c_str(), "w", stdout)) _exit(127);
    execl(program.c_str(), name, static_cast<char*>(nullptr));
    _exit(127);
  }
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  const int files = argc > 1 ? std::atoi(argv[1]) : 1000;
  kxOOP_Init("bench_installer_wizard");
  kximageClassInit();
  kxpkgClassInit();
  const fs::path root = fs::temp_directory_path() / ("kxbench-wizard-" + std::to_string(getpid()));
  fs::create_directories(root / "src");
  kxPkgWriterManifest manifest;
  manifest.product = "Bench";
  manifest.major = "1";
  manifest.minor = "0";
  manifest.patch = "0";
  manifest.subfolder = "Bench";
  manifest.mainFileName = "bench";
  manifest.banner = writeBanner(root);
  for (const auto& font : fs::directory_iterator(KX_KFF_DIR)) {
    manifest.resourceFiles.push_back({font.path().string(), "fonts/kff", font.path().filename().string(), "", true, 0});
  }
  for (int i = 0; i < files; ++i) {
    const std::string name = "f" + std::to_string(i) + ".txt";
    std::ofstream((root / "src" / name).string()) << "small file " << i << "\n";
    manifest.installFiles.push_back({(root / "src" / name).string(), "files", name, "", true, 0});
  }
  const std::string program = (root / "kxpkg").string();
  std::string error;
  if (!kxPkgWriter_write(KX_PKG_EXE, manifest, program, &error)) {
    std::fprintf(stderr, "cannot write the package: %s\n", error.c_str());
    return 1;
  }
  fs::permissions(program, fs::perms::owner_all);

  // Seconds from launch to the line that reports the first frame; negative when it did not come.
  auto timeToFrame = [&](const std::string& path, const char* name, const char* line, int index) {
    const auto begin = Clock::now();
    Run run = launch(path, root, index, name);
    const bool drawn = run.waitFor(line, 20);
    const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    run.stop();
    if (!drawn) std::fprintf(stderr, "no first frame:\n%s\n", readAll(run.log).c_str());
    return drawn ? seconds : -1.0;
  };
  std::vector<double> starts, bares;
  for (int i = 0; i < 5; ++i) {
    bares.push_back(timeToFrame(KX_BARE_WINDOW_EXE, "kxBareWindow", "bare: first frame", 10 + i));
    starts.push_back(timeToFrame(program, "kxpkg", "kxpkg: first frame", i));
    if (bares.back() < 0 || starts.back() < 0) return 1;
  }
  std::sort(starts.begin(), starts.end());
  std::sort(bares.begin(), bares.end());
  std::printf("launch to first frame: median %.3f s, best %.3f s, worst %.3f s; a bare window's median %.3f s: "
              "%.2f x (goal at most 1.15 x)\n",
              starts[2], starts[0], starts[4], bares[2], starts[2] / bares[2]);

  Run run = launch(program, root, 9);
  if (!run.waitFor("kxpkg: first frame", 20)) return 1;
  run.window = firstLine("timeout 20 xdotool search --sync --pid " + std::to_string(run.pid) + " --name Welcome");
  run.click(393, 427);
  if (!run.waitFor("kxpkg: page shown: kxPkgInstallPage", 20)) return 1;
  const auto begin = Clock::now();
  run.click(393, 427);
  const bool done = run.waitFor("successfully installed", 600);
  const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
  run.stop();
  if (!done) {
    std::fprintf(stderr, "the installation did not end:\n%s\n", readAll(run.log).c_str());
    return 1;
  }
  const double ceiling = files / 60.0;
  std::printf("installation of %d small files: %.2f s (%.0f files/s); one file per frame at 60 a second: %.2f s "
              "(%.2f x the ceiling)\n",
              files, seconds, files / seconds, ceiling, seconds / ceiling);
  fs::remove_all(root);
  return 0;
}
