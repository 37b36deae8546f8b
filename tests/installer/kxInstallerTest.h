// The installer tests' fixture: a private folder with a home folder, packages built by the
// package writer behind a stand-in program image, and a headless interface that plays the
// installation page's side of the hand-over.
#pragma once

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "kxTestTempTree.h"
#include "kxBaseIO.h"
#include "kxDataStream.h"
#include "kxFile.h"
#include "kxPkgFormat.h"
#include "kxPkgInstaller.h"
#include "kxPkgWriter.h"
#include "kxString.h"
#include "kxi18n.h"
#include "kxpkg.h"

inline void kxInstallerTest_write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string kxInstallerTest_read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline bool kxInstallerTest_exists(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

// The file's permission bits in octal ("0644"); empty when it is missing.
inline std::string kxInstallerTest_mode(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return "";
  char text[8];
  std::snprintf(text, sizeof text, "0%o", static_cast<unsigned>(info.st_mode & 07777));
  return text;
}

// The process's file-creation mask, set for as long as the object lives. The mask belongs to the
// whole process: an installer's worker must be joined (or a program started) before it goes.
class kxInstallerTestUmask {
 public:
  explicit kxInstallerTestUmask(mode_t mask) : previous_(umask(mask)) {}
  ~kxInstallerTestUmask() { umask(previous_); }
  kxInstallerTestUmask(const kxInstallerTestUmask&) = delete;
  kxInstallerTestUmask& operator=(const kxInstallerTestUmask&) = delete;

 private:
  mode_t previous_;
};

// The bytes of a translation file of the module "kxpkg": a 32-bit big-endian length before every
// text (module, language, code), the number of pairs, then the pairs.
inline std::string kxInstallerTest_translation(const std::string& language, const std::string& code,
                                               const std::vector<std::pair<std::string, std::string>>& pairs) {
  std::string bytes;
  auto number = [&](std::size_t n) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((n >> shift) & 0xff);
  };
  auto text = [&](const std::string& t) {
    number(t.size());
    bytes += t;
  };
  text("kxpkg");
  text(language);
  text(code);
  number(pairs.size());
  for (const auto& [key, value] : pairs) {
    text(key);
    text(value);
  }
  return bytes;
}

// A package description read from a package file, with the open file it was read from.
struct kxInstallerTestPackage {
  kxPkgFormat* package = kxPkgFormat_ctor(nullptr, true);
  kxFile* file = kxFile_ctor(nullptr, true);
  kxDataStream* stream = kxDataStream_ctor(nullptr, true);
  bool read = false;
  explicit kxInstallerTestPackage(const std::string& path) {
    if (!kxFile_openFile(file, path.c_str(), "rb")) return;
    kxBaseStream_setIO(stream, file);
    read = kxPkgFormat_readPackage(package, stream);
  }
  ~kxInstallerTestPackage() {
    kxOOP_release(stream);
    kxOOP_release(file);
    kxOOP_release(package);
  }
  kxInstallerTestPackage(const kxInstallerTestPackage&) = delete;
  kxInstallerTestPackage& operator=(const kxInstallerTestPackage&) = delete;
};

// What a headless installation showed and how it ended.
struct kxInstallerTestRun {
  std::vector<int> indexes;
  std::vector<std::string> paths;
  std::string message;
  int status = -1;
  bool done = false;
};

class kxInstallerTest : public ::testing::Test {
 protected:
  kxInstallerTest() = default;
  // A fixture whose folder is made in parent instead of the temporary folder.
  explicit kxInstallerTest(const std::string& parent) : tree_(parent) {}

  void SetUp() override {
    kxpkgClassInit();
    home_ = tree_.folder("home");
    setenv("HOME", home_.c_str(), 1);
    kxi18n_setLocale("en-us");
    image_ = tree_.path("image.bin");
    kxInstallerTest_write(image_, std::string(1000, 'I'));
    manifest_.product = "Demo";
    manifest_.major = "2";
    manifest_.minor = "1";
    manifest_.patch = "0";
    manifest_.destination = "UserAppDir";
    manifest_.subfolder = "Demo";
    manifest_.mainFileName = "Demo.bin";
    manifest_.createDesktopIcon = false;
  }

  // A source file below the folder "src" holding bytes; its path.
  std::string source(const std::string& name, const std::string& bytes) {
    const std::string path = tree_.folder("src") + "/" + name;
    kxInstallerTest_write(path, bytes);
    return path;
  }

  void addFile(const std::string& folder, const std::string& name, const std::string& bytes,
               const std::string& locale = "", bool overwrite = true, int kind = 0) {
    manifest_.installFiles.push_back({source(name, bytes), folder, name, locale, overwrite, kind});
  }

  // Writes the package of the manifest; its path.
  std::string pack(const std::string& name = "setup.pkg") {
    const std::string path = tree_.path(name);
    std::string error;
    EXPECT_TRUE(kxPkgWriter_write(image_, manifest_, path, &error)) << error;
    return path;
  }

  // Reads the package, resolves its destination and installs it, lowering the lock at every
  // publication as the installation page does once per frame, after calling shown (when given)
  // with the index published; batchFiles as kxPkgInstaller_setBatchFiles takes it.
  kxInstallerTestRun install(const std::string& path, kxInt32 batchFiles = 0,
                             const std::function<void(kxPkgInstaller*, int)>& shown = nullptr) {
    kxInstallerTestPackage read(path);
    kxInstallerTestRun run;
    EXPECT_TRUE(read.read);
    kxPkgInstaller* installer = kxPkgInstaller_ctor(nullptr, true);
    kxPkgInstaller_setData(installer, read.package);
    kxPkgInstaller_setSetupPath(installer, path.c_str());
    kxPkgInstaller_setBatchFiles(installer, batchFiles);
    if (read.read && kxpkg_resolveDestination(read.package->destination) &&
        kxPkgInstaller_checkExistingApp(installer) && kxThread_exec(installer)) {
      showUntilEnd(installer, shown, &run);
      kxThread_join(installer);
    }
    kxString* message = kxString_ctor(nullptr, true);
    kxPkgInstaller_getMessage(installer, message);
    run.message = kxString_get(message);
    run.status = kxPkgInstaller_exitStatus(installer);
    run.done = kxPkgInstaller_isDone(installer);
    kxOOP_release(message);
    kxOOP_release(installer);
    return run;
  }

  std::string appDir() const { return home_ + "/Applications/Demo"; }

  kxTestTempTree tree_;
  std::string home_;
  std::string image_;
  kxPkgWriterManifest manifest_;

 private:
  static void showUntilEnd(kxPkgInstaller* installer, const std::function<void(kxPkgInstaller*, int)>& shown,
                           kxInstallerTestRun* run) {
    kxString* path = kxString_ctor(nullptr, true);
    while (kxThread_isRunning(installer) || kxPkgInstaller_getLock(installer)) {
      if (!kxPkgInstaller_getLock(installer)) {
        sched_yield();
        continue;
      }
      kxPkgInstaller_getCurrentPath(installer, path);
      run->paths.push_back(kxString_get(path));
      run->indexes.push_back(kxPkgInstaller_getCurrentIndex(installer));
      if (shown) shown(installer, run->indexes.back());
      kxPkgInstaller_setLock(installer, 0);
    }
    kxOOP_release(path);
  }
};
