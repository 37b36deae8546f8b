// The example program's start-up against its floor, in one run: the time from starting a process
// to its first frame (each program reports it on its standard output as soon as the frame is
// painted and is being handed to the display), for the example and for a bare GLFW program that
// opens the same window and clears it (the software renderer's own start, which no toolkit can
// beat). Runs alternate between the two, so both meet the same load. Prints each run, then the
// medians and their ratio, with the processor time each used until its first frame (which a busy
// machine does not inflate as it does the wall-clock time) and the example's resident memory at
// that moment. Run under a display (xvfb-run). Arguments: [runs of each, default 15] [the example
// program to start instead of this build's, another build's to compare].
// Mesa keeps the shaders it compiles in a cache on disk, shared by every program of the user, and
// a program's first start compiles what its drawing needs (the bare window, which only clears,
// compiles next to nothing). So the runs come in two series with a shader cache of their own:
// every start after the first, the cache filled by one start of each program beforehand (the goal:
// at most 1.15), and a first start, the cache off.
// The display server is still tearing down a program's windows and contexts for a while after the
// program has ended; a program started meanwhile waits on its first requests (GLFW's start took
// 85 ms instead of 31), which adds the same wait to both programs and varies from start to start.
// So each start waits until the previous program's end has settled, as a user's start would meet it.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// How long the display takes, at most, to finish with a program that has ended (0.1 s was enough
// on Xvfb; twice that leaves room for a loaded machine).
constexpr std::chrono::milliseconds kDisplaySettles{250};

// A field of the process's status in kilobytes ("VmRSS:", "RssAnon:"), or -1.
long statusKilobytes(pid_t pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + field.size());
  }
  return -1;
}

// The processor time the process has used so far (user and system), in seconds, or -1.
double processorSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::size_t end = text.rfind(')');  // the command name may hold blanks
  if (end == std::string::npos) return -1;
  std::istringstream fields(text.substr(end + 2));
  std::string field;
  unsigned long long user = 0, system = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) user = std::stoull(field);
    if (i == 15) system = std::stoull(field);
  }
  return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Reads the child's output until the line holding text; false when the output ends first.
bool waitForLine(int fd, const char* text) {
  std::string seen;
  char buffer[4096];
  for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) {
    seen.append(buffer, static_cast<std::size_t>(got));
    if (seen.find(text) != std::string::npos) return true;
  }
  return false;
}

// What one start measured.
struct Figures {
  double seconds = 0;
  double processor = 0;
  long kilobytes = 0;
  // The part that is the process's own memory, not pages of shared libraries.
  long anonymous = 0;
};

// One start of the program with the home folder given; false when it showed no frame. The program
// is stopped at its first frame, or linger later.
bool startOnce(const char* program, const char* home, const char* line, Figures* figures,
               std::chrono::milliseconds linger = {}) {
  int out[2];
  if (pipe(out) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addchdir_np(&actions, home);
  std::vector<std::string> settings{std::string("HOME=") + home};
  for (char** entry = environ; *entry; ++entry) {
    if (std::strncmp(*entry, "HOME=", 5) != 0) settings.push_back(*entry);
  }
  std::vector<char*> env;
  for (std::string& setting : settings) env.push_back(setting.data());
  env.push_back(nullptr);
  std::string path = program;
  char* argv[] = {path.data(), nullptr};

  Clock::time_point start = Clock::now();
  pid_t pid = 0;
  bool started = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, env.data()) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  bool shown = started && waitForLine(out[0], line);
  figures->seconds = std::chrono::duration<double>(Clock::now() - start).count();
  figures->processor = shown ? processorSeconds(pid) : -1;
  figures->kilobytes = shown ? statusKilobytes(pid, "VmRSS:") : -1;
  figures->anonymous = shown ? statusKilobytes(pid, "RssAnon:") : -1;
  if (started) {
    std::this_thread::sleep_for(linger);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    std::this_thread::sleep_for(kDisplaySettles);
  }
  close(out[0]);
  return shown;
}

// The value a fraction of the way up the sorted values (0.5: the median).
double quantile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5)];
}

double median(const std::vector<double>& values) { return quantile(values, 0.5); }

// A series of runs alternating the two programs; false when one showed no frame.
bool series(const char* title, int runs, const char* home, const char* program) {
  std::printf("%s\n", title);
  std::vector<double> bare, example, bareProcessor, exampleProcessor, ratios;
  for (int i = 0; i < runs; ++i) {
    Figures floor, figures;
    if (!startOnce(KX_BARE_WINDOW_EXE, home, "bare: first frame", &floor) ||
        !startOnce(program, home, "kxexample: first frame", &figures)) {
      std::fprintf(stderr, "bench_gui_startup: a program showed no frame\n");
      return false;
    }
    bare.push_back(floor.seconds);
    bareProcessor.push_back(floor.processor);
    example.push_back(figures.seconds);
    exampleProcessor.push_back(figures.processor);
    ratios.push_back(figures.seconds / floor.seconds);
    std::printf("  start to first frame: %.3f s (processor time %.3f s), bare window %.3f s (%.3f s)   resident "
                "memory after it: %.1f MB, of which %.1f MB the process's own\n",
                figures.seconds, figures.processor, floor.seconds, floor.processor, figures.kilobytes / 1024.0,
                figures.anonymous / 1024.0);
  }
  std::printf("  median start to first frame: %.3f s against a bare window's %.3f s: %.2f x; processor time %.3f s "
              "against %.3f s: %.2f x\n",
              median(example), median(bare), median(example) / median(bare), median(exampleProcessor),
              median(bareProcessor), median(exampleProcessor) / median(bareProcessor));
  // The two starts of a pair meet the same state of the machine, so their ratio drifts less than
  // the medians do when the machine slows down or speeds up during the series.
  std::printf("  each pair's ratio: median %.2f x, the middle half from %.2f x to %.2f x\n", median(ratios),
              quantile(ratios, 0.25), quantile(ratios, 0.75));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY")) {
    std::fprintf(stderr, "bench_gui_startup: needs a display (run it under xvfb-run)\n");
    return 1;
  }
  int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  const char* program = argc > 2 ? argv[2] : KX_EXAMPLE_EXE;
  char pattern[] = "/tmp/kxbench_startup_XXXXXX";
  const char* home = mkdtemp(pattern);
  if (!home) return 1;
  std::string cache = std::string(home) + "/shader-cache";
  setenv("MESA_SHADER_CACHE_DIR", cache.c_str(), 1);
  // The cache is written by a thread of the program after each compile: a second lets it finish.
  Figures warming;
  bool ok = startOnce(KX_BARE_WINDOW_EXE, home, "bare: first frame", &warming, std::chrono::seconds(1)) &&
            startOnce(program, home, "kxexample: first frame", &warming, std::chrono::seconds(1)) &&
            series("every start after the first (a shader cache filled by one start of each; goal at most 1.15 x):",
                   runs, home, program);
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
  ok = ok && series("a first start (no shader cache):", runs, home, program);
  std::filesystem::remove_all(home);
  return ok ? 0 : 1;
}
