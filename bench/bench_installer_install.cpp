// One run: installs a package of many files (mixed text and binary) through the installer
// thread with a headless interface that shows every file at once, against `tar xzf` of the same
// files as one gzip archive. Prints MB/s of both, their ratio and the installer's peak resident
// memory for two package sizes (it should not grow with the package), then the same total in
// 100,000 small files, where the cost of each file's system calls and of getting them on disk
// shows; each package is then installed again over its files, every one of them replaced.
//
//   bench_installer_install [total MB] [files]     (default 200 and 2000)
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "kxBaseIO.h"
#include "kxDataStream.h"
#include "kxFile.h"
#include "kxOOPStartup.h"
#include "kxPkgFormat.h"
#include "kxPkgInstaller.h"
#include "kxPkgWriter.h"
#include "kxString.h"
#include "kxpkg.h"

namespace fs = std::filesystem;

namespace {

constexpr int kManyFiles = 100000;

// Files of about total / count bytes, every other one text (compressible), the rest random.
kxPkgWriterManifest makeFiles(const fs::path& root, long total, int count) {
  kxPkgWriterManifest manifest;
  manifest.product = "Bench";
  manifest.major = "1";
  manifest.minor = "0";
  manifest.patch = "0";
  manifest.subfolder = "Bench";
  manifest.mainFileName = "Bench.bin";
  manifest.createDesktopIcon = false;
  std::mt19937_64 random(42);
  const std::string words = "the installer writes every packaged file into place and marks executables; ";
  fs::create_directories(root / "files");
  for (int i = 0; i < count; ++i) {
    const long size = total / count;
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(size));
    while (static_cast<long>(bytes.size()) < size) {
      if (i % 2 == 0) {
        bytes += words + std::to_string(random() % 1000) + "\n";
      } else {
        const std::uint64_t value = random();
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
      }
    }
    bytes.resize(static_cast<std::size_t>(size));
    const std::string folder = "d" + std::to_string(i % 20);
    const std::string name = "f" + std::to_string(i) + (i % 2 == 0 ? ".txt" : ".bin");
    fs::create_directories(root / "files" / folder);
    std::ofstream(root / "files" / folder / name, std::ios::binary) << bytes;
    manifest.installFiles.push_back({(root / "files" / folder / name).string(), folder, name, "", true, 0});
  }
  return manifest;
}

double seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The installation in a child process, so its peak memory is its own: 0 on success.
int installChild(const std::string& package) {
  kxOOP_Init("bench_installer");
  kxpkgClassInit();
  kxFile* file = kxFile_ctor(nullptr, true);
  kxDataStream* stream = kxDataStream_ctor(nullptr, true);
  kxPkgFormat* description = kxPkgFormat_ctor(nullptr, true);
  kxPkgInstaller* installer = kxPkgInstaller_ctor(nullptr, true);
  if (!kxFile_openFile(file, package.c_str(), "rb")) return 2;
  kxBaseStream_setIO(stream, file);
  if (!kxPkgFormat_readPackage(description, stream) || !kxpkg_resolveDestination(description->destination)) return 3;
  kxPkgInstaller_setData(installer, description);
  kxPkgInstaller_setSetupPath(installer, package.c_str());
  if (!kxThread_exec(installer)) return 4;
  while (kxThread_isRunning(installer) || kxPkgInstaller_getLock(installer)) {
    if (!kxPkgInstaller_getLock(installer) || !kxPkgInstaller_setLock(installer, 0)) sched_yield();
  }
  kxThread_join(installer);
  return kxPkgInstaller_exitStatus(installer);
}

struct kxBenchRun {
  double seconds = 0;
  long peakKb = 0;
  int status = -1;
};

kxBenchRun runInstaller(const std::string& package) {
  kxBenchRun run;
  const auto start = std::chrono::steady_clock::now();
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) _exit(installChild(package));
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  run.seconds = seconds(start);
  run.peakKb = usage.ru_maxrss;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

double runTar(const fs::path& archive, const fs::path& into) {
  fs::create_directories(into);
  const std::string command = "tar xzf '" + archive.string() + "' -C '" + into.string() + "'";
  const auto start = std::chrono::steady_clock::now();
  if (std::system(command.c_str()) != 0) return -1;
  return seconds(start);
}

void measure(const fs::path& root, long totalMb, int count) {
  const long total = totalMb * 1024 * 1024;
  const kxPkgWriterManifest manifest = makeFiles(root, total, count);
  const std::string package = (root / "setup.pkg").string();
  std::string error;
  std::ofstream(root / "image.bin") << "IMAGE";
  if (!kxPkgWriter_write((root / "image.bin").string(), manifest, package, &error)) {
    std::printf("cannot write the package: %s\n", error.c_str());
    return;
  }
  const std::string pack = "tar czf '" + (root / "files.tar.gz").string() + "' -C '" + (root / "files").string() + "' .";
  if (std::system(pack.c_str()) != 0) return;
  setenv("HOME", (root / "home").c_str(), 1);
  const kxBenchRun installer = runInstaller(package);
  const kxBenchRun again = runInstaller(package);
  const double tar = runTar(root / "files.tar.gz", root / "untar");
  const double mb = static_cast<double>(total) / (1024.0 * 1024.0);
  std::printf("%ld MB in %d files: installer %.1f MB/s (%.2f s, status %d, peak RSS %ld KB); tar xzf %.1f MB/s "
              "(%.2f s); ratio %.2f; again over its files %.2f s (status %d)\n",
              totalMb, count, mb / installer.seconds, installer.seconds, installer.status, installer.peakKb,
              mb / tar, tar, installer.seconds / tar, again.seconds, again.status);
}

}  // namespace

int main(int argc, char** argv) {
  const long totalMb = argc > 1 ? std::atol(argv[1]) : 200;
  const int count = argc > 2 ? std::atoi(argv[2]) : 2000;
  char pattern[] = "/tmp/kxpkg-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const fs::path root(pattern);
  measure(root / "small", totalMb / 4, count / 4);
  measure(root / "large", totalMb, count);
  measure(root / "many", totalMb, kManyFiles);
  fs::remove_all(root);
  return 0;
}
