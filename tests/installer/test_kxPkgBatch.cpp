// The order in which installed files reach the disk, seen through the real installer thread and
// the sync watcher: every file's data is flushed before it takes its name, files take their names
// in package order, everything is flushed again before the installation is done, and a refused
// step, Cancel or a signal in the middle of a batch leaves no temporary behind.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "kxInstallerTest.h"
#include "kxPkgSync.h"
#include "kxTestSpareDescriptors.h"

namespace {

// What the sync watcher saw of the installations made while it lives: each step, whether the
// installation was done when it came, and for each rename the bytes its temporary held at the
// last flush before it of the temporary's file system (none when no flush covered it). The steps
// that begin with refused fail.
class kxBatchWatch {
 public:
  // Looks for temporaries in the folders at each flush.
  explicit kxBatchWatch(const std::vector<std::string>& folders, const std::string& refused = "") {
    seen() = {};
    seen().folders = folders;
    seen().refused = refused;
    previous_ = kxPkgSync_setWatcher(&take);
  }
  ~kxBatchWatch() { kxPkgSync_setWatcher(previous_); }
  kxBatchWatch(const kxBatchWatch&) = delete;
  kxBatchWatch& operator=(const kxBatchWatch&) = delete;

  // The steps' first words.
  std::vector<std::string> kinds() const {
    std::vector<std::string> words;
    for (const std::string& step : seen().steps) words.push_back(step.substr(0, step.find(' ')));
    return words;
  }
  const std::vector<std::string>& steps() const { return seen().steps; }
  const std::vector<std::pair<std::string, std::optional<std::string>>>& renamed() const { return seen().renamed; }
  bool doneAtLastStep() const { return !seen().done.empty() && seen().done.back(); }

 private:
  // The worker thread takes the steps; the test reads them once it has joined it.
  struct Seen {
    std::vector<std::string> folders;
    std::string refused;
    std::vector<std::string> steps;
    std::vector<bool> done;
    std::map<std::string, std::string> flushed;
    std::vector<std::pair<std::string, std::optional<std::string>>> renamed;
  };
  static Seen& seen() {
    static Seen state;
    return state;
  }
  // Notes the bytes of every temporary on the file system of the folder being flushed.
  static void flushing(const std::string& folder) {
    struct stat flushedDevice {};
    if (stat(folder.c_str(), &flushedDevice) != 0) return;
    for (const std::string& watched : seen().folders) {
      if (!kxInstallerTest_exists(watched)) continue;
      for (const std::string& name : kxTest_names(watched)) {
        const std::string path = watched + "/" + name;
        struct stat info {};
        if (name.rfind(".kxpkg-", 0) == 0 && stat(path.c_str(), &info) == 0 && info.st_dev == flushedDevice.st_dev) {
          seen().flushed[path] = kxInstallerTest_read(path);
        }
      }
    }
  }
  // "rename <temporary> <target>": a temporary's name ends six characters after its prefix.
  static void renaming(const std::string& step) {
    const std::size_t end = step.find("/.kxpkg-") + 8 + 6;
    const std::string from = step.substr(7, end - 7);
    const auto found = seen().flushed.find(from);
    seen().renamed.emplace_back(step.substr(end + 1), std::nullopt);
    if (found == seen().flushed.end()) return;
    seen().renamed.back().second = found->second;
    seen().flushed.erase(found);
  }
  static bool take(const std::string& step) {
    seen().steps.push_back(step);
    kxPkgInstaller* installer = kxPkgInstaller_getInstance();
    seen().done.push_back(installer && kxPkgInstaller_isDone(installer));
    if (step.rfind("syncfs ", 0) == 0) flushing(step.substr(7));
    if (step.rfind("rename ", 0) == 0) renaming(step);
    return seen().refused.empty() || step.rfind(seen().refused, 0) != 0;
  }

  kxPkgSyncWatcher previous_ = nullptr;
};

using kxBatchRenames = std::vector<std::pair<std::string, std::optional<std::string>>>;

class kxPkgBatchTest : public kxInstallerTest {
 protected:
  // The folders the files go to.
  std::vector<std::string> folders() const { return {appDir(), appDir() + "/data", home_ + "/.demo"}; }
  // The names of the temporaries left in those folders.
  std::vector<std::string> temporaries() const {
    std::vector<std::string> left;
    for (const std::string& folder : folders()) {
      if (!kxInstallerTest_exists(folder)) continue;
      for (const std::string& name : kxTest_names(folder)) {
        if (name.rfind(".kxpkg-", 0) == 0) left.push_back(folder + "/" + name);
      }
    }
    return left;
  }
  // Packs files f1.txt to f5.txt, f4.txt replacing a file already there.
  void addFiveFiles() {
    tree_.folder("home/Applications/Demo");
    kxInstallerTest_write(appDir() + "/f4.txt", "old");
    for (int i = 1; i <= 5; ++i) addFile("", "f" + std::to_string(i) + ".txt", "new " + std::to_string(i));
  }
  // Packs a file of the name whose bytes come from a source of their own, the name being given
  // twice.
  void addAgain(const std::string& folder, const std::string& name, const std::string& bytes, bool overwrite = true) {
    manifest_.installFiles.push_back({source(name + ".again", bytes), folder, name, "", overwrite, 0});
  }
  static constexpr kxInt32 kSmallBatch = 3;
};

// In batches of three, new and replacing files in several folders, a name given twice: every file
// takes its name, in package order, only after a flush that found its temporary holding all its
// bytes, and a flush after the last rename comes before the installation is done.
TEST_F(kxPkgBatchTest, EveryFileIsOnDiskBeforeItTakesItsNameAndAllBeforeTheEnd) {
  tree_.folder("home/Applications/Demo");
  kxInstallerTest_write(appDir() + "/old.txt", "old");
  addFile("", "a.txt", "a");
  addFile("", "old.txt", "replacement");
  addFile("data", "c.bin", "c");
  addFile("data", "d.txt", "first d");
  addAgain("data", "d.txt", "second d");
  addFile("", "e.txt", "e");
  addFile("UserDir/.demo", "rc", "x");
  const std::string path = pack();
  kxInstallerTestRun run;
  kxBatchRenames renamed;
  std::vector<std::string> kinds;
  bool doneAtTheEnd = true;
  {
    const kxBatchWatch watch(folders());
    run = install(path, kSmallBatch);
    renamed = watch.renamed();
    kinds = watch.kinds();
    doneAtTheEnd = watch.doneAtLastStep();
  }
  EXPECT_EQ(run.status, 0) << run.message;
  EXPECT_TRUE(run.done);
  // The second d.txt waits for the first to take its name: the batch is put in place early.
  EXPECT_EQ(kinds, (std::vector<std::string>{"syncfs", "rename", "rename", "rename", "syncfs", "rename", "syncfs",
                                             "rename", "rename", "rename", "syncfs"}));
  EXPECT_EQ(renamed, (kxBatchRenames{{appDir() + "/a.txt", "a"},
                                     {appDir() + "/old.txt", "replacement"},
                                     {appDir() + "/data/c.bin", "c"},
                                     {appDir() + "/data/d.txt", "first d"},
                                     {appDir() + "/data/d.txt", "second d"},
                                     {appDir() + "/e.txt", "e"},
                                     {home_ + "/.demo/rc", "x"}}));
  EXPECT_FALSE(doneAtTheEnd);
  EXPECT_EQ(kxInstallerTest_read(appDir() + "/data/d.txt"), "second d");
  EXPECT_EQ(kxInstallerTest_read(appDir() + "/old.txt"), "replacement");
  EXPECT_TRUE(temporaries().empty());
}

// A file marked not to overwrite sees an earlier file of the same name that still waits in the
// batch, and of two files that may overwrite, the later one wins.
TEST_F(kxPkgBatchTest, TheOverwriteRuleSeesAnEarlierFileStillWaiting) {
  addFile("", "kept.cfg", "first");
  addAgain("", "kept.cfg", "second", false);
  addFile("", "twice.cfg", "one");
  addAgain("", "twice.cfg", "two");
  const kxInstallerTestRun run = install(pack());
  EXPECT_EQ(run.status, 0) << run.message;
  EXPECT_EQ(kxInstallerTest_read(appDir() + "/kept.cfg"), "first");
  EXPECT_EQ(kxInstallerTest_read(appDir() + "/twice.cfg"), "two");
  EXPECT_EQ(kxTest_names(appDir()), (std::vector<std::string>{"kept.cfg", "twice.cfg"}));
}

// A step that fails fails the installation with its message, leaving no temporary behind.
struct kxRefusedStepCase {
  const char* name;
  const char* refused;  // "{app}" stands for the destination, "{home}" for the home folder
  const char* message;
  const char* oldFile;  // what the replaced file holds afterwards
  std::vector<std::string> names;
};

class kxPkgRefusedStepTest : public kxPkgBatchTest, public ::testing::WithParamInterface<kxRefusedStepCase> {
 protected:
  std::string placed(const char* text) const {
    return std::regex_replace(std::regex_replace(text, std::regex("\\{app\\}"), appDir()), std::regex("\\{home\\}"),
                              home_);
  }
};

TEST_P(kxPkgRefusedStepTest, FailsTheInstallation) {
  const kxRefusedStepCase& c = GetParam();
  tree_.folder("home/Applications/Demo");
  kxInstallerTest_write(appDir() + "/old.txt", "old");
  addFile("", "new.txt", "fresh");
  addFile("", "old.txt", "replacement");
  const std::string path = pack();
  kxInstallerTestRun run;
  {
    const kxBatchWatch watch(folders(), placed(c.refused));
    run = install(path);
  }
  EXPECT_EQ(run.status, 1);
  EXPECT_FALSE(run.done);
  EXPECT_EQ(run.message, placed(c.message));
  EXPECT_EQ(kxInstallerTest_read(appDir() + "/old.txt"), c.oldFile);
  EXPECT_EQ(kxTest_names(appDir()), c.names);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, kxPkgRefusedStepTest,
    ::testing::Values(kxRefusedStepCase{"BatchFlush", "syncfs {app}", "Error writing to disk: {app}", "old",
                                        {"old.txt"}},
                      kxRefusedStepCase{"Rename", "rename ", "Error writing: {app}/new.txt to: {app}", "old",
                                        {"old.txt"}},
                      kxRefusedStepCase{"FlushAtTheEnd", "syncfs {home}/.Demo2", "Error writing to disk: {home}/.Demo2",
                                        "replacement", {"new.txt", "old.txt"}}),
    [](const ::testing::TestParamInfo<kxRefusedStepCase>& info) { return std::string(info.param.name); });

// Cancel while the fourth file waits in the second batch: it takes its name after a flush, as the
// files before it did, and nothing after it is written.
TEST_F(kxPkgBatchTest, CancelInTheMiddleOfABatchPutsTheWrittenFilesInPlace) {
  addFiveFiles();
  const std::string path = pack();
  kxInstallerTestRun run;
  kxBatchRenames renamed;
  {
    const kxBatchWatch watch(folders());
    run = install(path, kSmallBatch, [](kxPkgInstaller* installer, int index) {
      if (index == 5) kxPkgInstaller_cancel(installer);
    });
    renamed = watch.renamed();
  }
  EXPECT_FALSE(run.done);
  EXPECT_EQ(run.message, "");
  EXPECT_EQ(renamed.size(), 4u);
  for (int i = 1; i <= 4; ++i) {
    const std::string file = appDir() + "/f" + std::to_string(i) + ".txt";
    EXPECT_EQ(renamed[i - 1], std::make_pair(file, std::optional<std::string>("new " + std::to_string(i))));
    EXPECT_EQ(kxInstallerTest_read(file), "new " + std::to_string(i));
  }
  EXPECT_EQ(kxTest_names(appDir()), (std::vector<std::string>{"f1.txt", "f2.txt", "f3.txt", "f4.txt"}));
}

// A signal while the fourth file waits in the second batch ends the installation by that signal:
// its temporary goes, the file it replaces keeps its old bytes, the files of the first batch stay
// whole. The installation runs in a forked child, which the signal ends.
TEST_F(kxPkgBatchTest, ASignalInTheMiddleOfABatchLeavesNoTemporaryAndTheEarlierFilesWhole) {
  addFiveFiles();
  const std::string path = pack();
  for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(number);
    kxInstallerTest_write(appDir() + "/f4.txt", "old");
    const pid_t child = fork();
    if (child == 0) {
      signal(number, SIG_DFL);
      install(path, kSmallBatch, [number](kxPkgInstaller*, int index) {
        if (index == 5) raise(number);
      });
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == number) << "wait status " << status;
    EXPECT_TRUE(temporaries().empty());
    for (int i = 1; i <= 3; ++i) {
      EXPECT_EQ(kxInstallerTest_read(appDir() + "/f" + std::to_string(i) + ".txt"), "new " + std::to_string(i));
    }
    EXPECT_EQ(kxInstallerTest_read(appDir() + "/f4.txt"), "old");
    EXPECT_EQ(kxTest_names(appDir()), (std::vector<std::string>{"f1.txt", "f2.txt", "f3.txt", "f4.txt"}));
  }
}

// Installations in a forked child near its open-file limit: the child has spare descriptors when
// the installation starts and, when the file of index takeAt is shown, loses all it has left but
// left to someone else, as to a window layer opening files meanwhile (takeAt 0: never).
struct kxDescriptorCase {
  const char* name;
  int spare;
  int takeAt;
  int left;
  // Whether the watcher, which needs a descriptor to read the temporaries, sees every flush.
  bool flushesSeen;
  const char* message;  // "{app}" stands for the destination
};

class kxPkgDescriptorTest : public kxPkgBatchTest, public ::testing::WithParamInterface<kxDescriptorCase> {
 protected:
  static constexpr int kFiles = 30;
  static std::string fileName(int i) { return "f" + std::to_string(i) + ".txt"; }
  static std::string folderOf(int i) { return i % 2 ? "data" : ""; }
  std::string target(int i) const { return appDir() + (i % 2 ? "/data/" : "/") + fileName(i); }
  // Installs in the child; what it saw: its status, its message, then each rename as the target
  // and the bytes its temporary held at the flush before it ("-" when none covered it).
  std::vector<std::string> installInChild(const std::string& path, const kxDescriptorCase& c) {
    const std::string report = tree_.path("report.txt");
    const pid_t child = fork();
    if (child == 0) {
      if (!kxTest_leaveSpareDescriptors(c.spare)) _exit(2);
      const kxBatchWatch watch(folders());
      const kxInstallerTestRun run = install(path, 0, [&](kxPkgInstaller*, int index) {
        if (index == c.takeAt) kxTest_leaveSpareDescriptors(c.left);
      });
      std::string seen = std::to_string(run.status) + "\n" + run.message + "\n";
      for (const auto& [renamed, bytes] : watch.renamed()) seen += renamed + " " + bytes.value_or("-") + "\n";
      kxInstallerTest_write(report, seen);
      _exit(0);
    }
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    std::vector<std::string> lines;
    std::stringstream read(kxInstallerTest_read(report));
    for (std::string line; std::getline(read, line);) lines.push_back(line);
    return lines;
  }
};

// Every file is installed and takes its name in package order after a flush that found it whole
// (where the watcher can look), or, when not even one file finds a descriptor, the installation
// fails saying so, leaving no temporary.
TEST_P(kxPkgDescriptorTest, InstallsEveryFileInOrderOrSaysDescriptorsRanOut) {
  const kxDescriptorCase& c = GetParam();
  for (int i = 0; i < kFiles; ++i) addFile(folderOf(i), fileName(i), "bytes of " + std::to_string(i));
  const std::vector<std::string> seen = installInChild(pack(), c);
  ASSERT_GE(seen.size(), 2u);
  const std::string message = std::regex_replace(c.message, std::regex("\\{app\\}"), appDir());
  EXPECT_EQ(seen[1], message);
  EXPECT_EQ(seen[0], message.empty() ? "0" : "1");
  std::vector<std::string> renames, expected;
  for (auto line = seen.begin() + 2; line != seen.end(); ++line) {
    renames.push_back(c.flushesSeen ? *line : line->substr(0, line->find(' ')));
  }
  for (int i = 0; message.empty() && i < kFiles; ++i) {
    expected.push_back(target(i) + (c.flushesSeen ? " bytes of " + std::to_string(i) : ""));
    EXPECT_EQ(kxInstallerTest_read(target(i)), "bytes of " + std::to_string(i));
  }
  EXPECT_EQ(renames, expected);
  EXPECT_TRUE(temporaries().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Limits, kxPkgDescriptorTest,
    ::testing::Values(kxDescriptorCase{"FewSpareFromTheStart", 8, 0, 0, true, ""},
                      kxDescriptorCase{"AllButOneTakenInTheMiddleOfABatch", 40, 12, 1, true, ""},
                      kxDescriptorCase{"AllTakenInTheMiddleOfABatch", 40, 12, 0, false, ""},
                      kxDescriptorCase{"NoneLeftForTheFirstFile", 40, 1, 0, true,
                                       "Error writing: {app}/f0.txt to: {app}: Too many open files"}),
    [](const ::testing::TestParamInfo<kxDescriptorCase>& info) { return std::string(info.param.name); });

}  // namespace
