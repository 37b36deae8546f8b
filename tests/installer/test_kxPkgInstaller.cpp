// Installations through the headless interface: files, bytes, modes and owners, locale filter,
// overwrite rule, the settings file, the existing-installation lookup and failures.
#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "kxInstallerTest.h"
#include "kxLc.h"
#include "kxPkgFileArray.h"
#include "kxSaveBeside.h"
#include "kxTestFolderLock.h"
#include "kxTestPreparedNames.h"

namespace {

bool isExecutable(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && (info.st_mode & S_IXUSR);
}

using kxPkgInstallerTest = kxInstallerTest;

// Three files in package order, which gives index 1 to tool, 2 to blob.bin and 3 to readme.txt;
// the nested data/deep folder must be created during the installation.
TEST_F(kxPkgInstallerTest, InstallsEveryFileWithItsBytesAndExecBit) {
  // The explicit length 12 keeps the bytes after the embedded zero byte, so the byte comparison
  // also proves the installer copies past a NUL rather than stopping at it.
  const std::string binary("\x00\x01\xff\x7f binary", 12);
  // The trailing 1 is the kind that the mode cases below treat as executable, so tool must come
  // out with the owner execute bit while the other two files stay without it.
  addFile("", "tool", "#!/bin/sh\n", "", true, 1);
  addFile("data/deep", "blob.bin", binary);
  addFile("", "readme.txt", "text");
  const kxInstallerTestRun run = install(pack());
  EXPECT_EQ(run.status, 0) << run.message;
  EXPECT_EQ(run.message, "");
  EXPECT_EQ(kxInstallerTest_read(appDir() + "/tool"), "#!/bin/sh\n");
  EXPECT_TRUE(isExecutable(appDir() + "/tool"));
  EXPECT_EQ(kxInstallerTest_read(appDir() + "/data/deep/blob.bin"), binary);
  EXPECT_FALSE(isExecutable(appDir() + "/data/deep/blob.bin"));
  EXPECT_EQ(kxInstallerTest_read(appDir() + "/readme.txt"), "text");
  // indexes count package positions from 1, while paths is indexed from 0, so paths[1] is the
  // second file, blob.bin.
  EXPECT_EQ(run.indexes, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(run.paths[1], appDir() + "/data/deep/blob.bin");
}

// A neighbour who can read the destination folder may hold an exclusive flock on it: every file
// is still installed, and the temporary a killed run left beside the targets is removed.
TEST_F(kxPkgInstallerTest, ANeighboursLockOnTheDestinationNeitherStopsTheFilesNorKeepsStaleTemporaries) {
  tree_.folder("home/Applications/Demo");
  // The name follows the form of the installer's file temporaries, so the run must take it for
  // what a killed run left and remove it.
  kxInstallerTest_write(appDir() + "/.kxpkg-St4le0", "partial");
  // The lock is held for the whole test, so the installation below runs while another descriptor
  // owns an exclusive flock on the very folder it writes into.
  const kxTestFolderLock neighbour(appDir(), LOCK_EX);
  ASSERT_TRUE(neighbour.held());
  addFile("", "first.txt", "one");
  addFile("", "second.txt", "two");
  const kxInstallerTestRun run = install(pack());
  EXPECT_EQ(run.status, 0) << run.message;
  // Only the two installed files may remain: neither the stale temporary nor any temporary of this
  // run is left.
  EXPECT_EQ(kxTest_names(appDir()), (std::vector<std::string>{"first.txt", "second.txt"}));
  EXPECT_EQ(kxInstallerTest_read(appDir() + "/second.txt"), "two");
}

// The log names each file as it is written, its folder and name joined by one separator.
TEST_F(kxPkgInstallerTest, TheLogNamesEachFileWithSingleSeparators) {
  addFile("", "README.txt", "top");
  addFile("docs", "guide.txt", "inside");
  const std::string logPath = tree_.path("install.log");
  // The log is opened before the run and closed after it, so the file read below holds exactly
  // what this installation logged.
  ASSERT_TRUE(kxLc_openLogFile(logPath.c_str()));
  const kxInstallerTestRun run = install(pack());
  kxLc_closeLogFile();
  EXPECT_EQ(run.status, 0) << run.message;
  const std::string log = kxInstallerTest_read(logPath);
  EXPECT_NE(log.find("writing file: " + appDir() + "/README.txt..."), std::string::npos) << log;
  EXPECT_NE(log.find("writing file: " + appDir() + "/docs/guide.txt..."), std::string::npos) << log;
  // Any doubled slash fails the test, whether it comes from the empty folder of README.txt or from
  // joining docs with guide.txt.
  EXPECT_EQ(log.find("//"), std::string::npos) << log;
}

TEST_F(kxPkgInstallerTest, SkipsFilesOfOtherLocalesWithoutPublishing) {
  addFile("", "all.txt", "a");
  addFile("", "fr.txt", "f", "fr-fr");
  // An empty locale matches every locale; this run's locale is en-us (the settings test shows
  // locale=en-us), so fr.txt is the only one skipped.
  addFile("", "en.txt", "e", "en-us");
  const kxInstallerTestRun run = install(pack());
  EXPECT_EQ(run.status, 0) << run.message;
  // The skipped file gets no index, but the others keep their package positions: en.txt is 3, not
  // 2.
  EXPECT_EQ(run.indexes, (std::vector<int>{1, 3}));
  EXPECT_FALSE(kxInstallerTest_exists(appDir() + "/fr.txt"));
  EXPECT_EQ(kxInstallerTest_read(appDir() + "/en.txt"), "e");
}

TEST_F(kxPkgInstallerTest, KeepsAnExistingFileMarkedNotToOverwrite) {
  tree_.folder("home/Applications/Demo");
  kxInstallerTest_write(appDir() + "/keep.cfg", "mine");
  kxInstallerTest_write(appDir() + "/replace.cfg", "old");
  // false is the overwrite flag: keep.cfg is already there, so its own contents must survive.
  addFile("", "keep.cfg", "theirs", "", false);
  addFile("", "replace.cfg", "new");
  // The same flag on a file that does not exist yet does not stop it; the rule only protects files
  // already present.
  addFile("", "fresh.cfg", "fresh", "", false);
  const kxInstallerTestRun run = install(pack());
  EXPECT_EQ(run.status, 0) << run.message;
  EXPECT_EQ(kxInstallerTest_read(appDir() + "/keep.cfg"), "mine");
  EXPECT_EQ(kxInstallerTest_read(appDir() + "/replace.cfg"), "new");
  EXPECT_EQ(kxInstallerTest_read(appDir() + "/fresh.cfg"), "fresh");
}

// An installed file's mode is what writing the target in place would give it, set-id bits aside.
struct kxModeCase {
  const char* name;
  mode_t umask;
  // 0 for a plain file, 1 for an executable one, the same value addFile takes last.
  int kind;
  mode_t before;  // the mode of the file already there; 0 when there is none
  // The expected octal mode, as kxInstallerTest_mode prints it; the case name also becomes the
  // test name.
  const char* after;
};

class kxInstalledModeTest : public kxInstallerTest, public ::testing::WithParamInterface<kxModeCase> {};

TEST_P(kxInstalledModeTest, IsWhatWritingInPlaceGives) {
  const kxModeCase& c = GetParam();
  const std::string target = appDir() + "/f";
  if (c.before) {
    tree_.folder("home/Applications/Demo");
    kxInstallerTest_write(target, "old");
    // The mode is set after writing so the process umask cannot strip bits from the starting mode.
    ASSERT_EQ(chmod(target.c_str(), c.before), 0);
  }
  addFile("", "f", "new", "", true, c.kind);
  const std::string path = pack();
  kxInstallerTestRun run;
  {
    // The block confines the mask object to the install call, so pack and the checks run under the
    // process's usual mask.
    const kxInstallerTestUmask mask(c.umask);
    run = install(path);
  }
  EXPECT_EQ(run.status, 0) << run.message;
  EXPECT_EQ(kxInstallerTest_read(target), "new");
  EXPECT_EQ(kxInstallerTest_mode(target), c.after);
}

// A new file takes 0666 or 0777 less the umask: 0777 & ~077 gives 0700. An existing file keeps its
// mode whatever the umask; an executable kind adds only the execute bits the umask allows, so 0644
// becomes 0755 under 022 but 0744 under 077 (0111 & ~077 is 0100). The set-user-ID and
// set-group-ID bits are dropped: 06755 ends as 0755.
INSTANTIATE_TEST_SUITE_P(
    Cases, kxInstalledModeTest,
    ::testing::Values(kxModeCase{"NewPlainUmask022", 022, 0, 0, "0644"},
                      kxModeCase{"NewExecutableUmask022", 022, 1, 0, "0755"},
                      kxModeCase{"NewPlainUmask077", 077, 0, 0, "0600"},
                      kxModeCase{"NewExecutableUmask077", 077, 1, 0, "0700"},
                      kxModeCase{"Existing0644Umask022", 022, 0, 0644, "0644"},
                      kxModeCase{"Existing0600Umask022", 022, 0, 0600, "0600"},
                      kxModeCase{"Existing0755Umask022", 022, 0, 0755, "0755"},
                      kxModeCase{"Existing0644Umask077", 077, 0, 0644, "0644"},
                      kxModeCase{"Existing0755Umask077", 077, 0, 0755, "0755"},
                      kxModeCase{"Existing0644ExecutableUmask022", 022, 1, 0644, "0755"},
                      kxModeCase{"Existing0644ExecutableUmask077", 077, 1, 0644, "0744"},
                      kxModeCase{"Existing0600ExecutableUmask077", 077, 1, 0600, "0700"},
                      kxModeCase{"Existing6755LosesItsSetIdBits", 022, 0, 06755, "0755"}),
    [](const ::testing::TestParamInfo<kxModeCase>& info) { return std::string(info.param.name); });

TEST_F(kxPkgInstallerTest, AReplacedFileKeepsItsOwnerAndGroup) {
  // Only root may hand a file to other ids, and the test needs a file that is not its own.
  if (geteuid() != 0) GTEST_SKIP() << "only root gives files to others";
  tree_.folder("home/Applications/Demo");
  const std::string target = appDir() + "/f";
  kxInstallerTest_write(target, "old");
  // With an owner and group other than the runner's, a replacement created as a new file would
  // show the runner's ids and fail the checks below.
  ASSERT_EQ(chown(target.c_str(), 1234, 5678), 0);
  ASSERT_EQ(chmod(target.c_str(), 0640), 0);
  addFile("", "f", "new");
  const kxInstallerTestRun run = install(pack());
  EXPECT_EQ(run.status, 0) << run.message;
  struct stat info {};
  ASSERT_EQ(stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 1234u);
  EXPECT_EQ(info.st_gid, 5678u);
  // The restricted group-read mode must survive the replacement too.
  EXPECT_EQ(kxInstallerTest_mode(target), "0640");
}

// The user the as-user tests act as, and a group that only setgroups below gives to that user.
constexpr uid_t kUser = 65534;
constexpr gid_t kSharedGroup = 4242;

// Gives the folder and everything in it to the user.
void giveTree(const std::string& folder, uid_t user) {
  // lchown changes links themselves, never what they lead to, so a dangling link in the tree is
  // handed over without creating or touching its target; the user id also serves as the group id.
  lchown(folder.c_str(), user, user);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    lchown(entry.path().c_str(), user, user);
  }
}

// Root, acting as the ordinary user kUser who also belongs to kSharedGroup, until the object goes.
class kxActingAsUser {
 public:
  // getgroups with a zero count returns only the number of supplementary groups; the vector is
  // sized from it and filled on the next line.
  kxActingAsUser() : groups_(static_cast<std::size_t>(getgroups(0, nullptr))) {
    getgroups(static_cast<int>(groups_.size()), groups_.data());
    const gid_t shared[] = {kSharedGroup};
    // The order matters: groups and effective gid can only be changed while the effective uid is
    // still root. The && chain stops at the first failure and leaves acting_ false.
    acting_ = setgroups(1, shared) == 0 && setegid(kUser) == 0 && seteuid(kUser) == 0;
  }
  ~kxActingAsUser() {
    // The effective uid comes back first because only root may then restore the gid and groups; a
    // process stuck as another user would run every later test with the wrong identity, hence the
    // abort.
    if (seteuid(0) != 0 || setegid(0) != 0 || setgroups(groups_.size(), groups_.data()) != 0) std::abort();
  }
  kxActingAsUser(const kxActingAsUser&) = delete;
  kxActingAsUser& operator=(const kxActingAsUser&) = delete;
  bool acting() const { return acting_; }

 private:
  std::vector<gid_t> groups_;
  bool acting_ = false;
};

// The folder the trees of tests that act as kUser are made in: the temporary folder when that
// user may pass through it, else a public one (root's private temporary folder, 0700 as
// pam_tmpdir makes it, keeps every other user out).
std::string folderTheUserReaches() {
  const std::string folders[] = {std::filesystem::temp_directory_path().string(), "/tmp", "/var/tmp"};
  // A non-root runner never acts as kUser, so its usual temporary folder is enough.
  if (geteuid() != 0) return folders[0];
  const kxActingAsUser user;
  for (const std::string& folder : folders) {
    // AT_EACCESS makes the check use the effective ids, which is why it runs while acting as
    // kUser; X_OK on a folder means the user may pass through it.
    if (user.acting() && faccessat(AT_FDCWD, folder.c_str(), X_OK, AT_EACCESS) == 0) return folder;
  }
  // When acting failed or no folder is reachable, the first folder is used and the tests that need
  // kUser find out at their own checks.
  return folders[0];
}

// Installations made as kUser, in a tree that user can reach.
class kxPkgInstallerAsUserTest : public kxInstallerTest {
 protected:
  // The base fixture makes its tree inside the folder it is given.
  kxPkgInstallerAsUserTest() : kxInstallerTest(folderTheUserReaches()) {}
};

// In a folder the installing user may write, a file of another user is replaced: its mode stays;
// the installer may not give it back to its owner, but gives it the group the two share.
TEST_F(kxPkgInstallerAsUserTest, AFileOfAnotherUserIsReplacedKeepingItsModeAndTheGroupItMayGive) {
  // Both making a root-owned file and switching the effective user require root.
  if (geteuid() != 0) GTEST_SKIP() << "only root can make another user's file and act as a user";
  tree_.folder("home/Applications/Demo");
  const std::string target = appDir() + "/f";
  addFile("", "f", "new");
  // The package is built before giveTree so that it, too, is handed to kUser along with the rest
  // of the tree.
  const std::string path = pack();
  giveTree(tree_.root(), kUser);
  // Written after giveTree, so the target stays root's while its folder belongs to kUser.
  kxInstallerTest_write(target, "old");
  ASSERT_EQ(chown(target.c_str(), 0, kSharedGroup), 0);
  ASSERT_EQ(chmod(target.c_str(), 0664), 0);
  kxInstallerTestRun run;
  {
    const kxActingAsUser user;
    // If this assertion fails, the object's destructor still returns the process to root when the
    // block ends.
    ASSERT_TRUE(user.acting());
    run = install(path);
  }
  EXPECT_EQ(run.status, 0) << run.message;
  EXPECT_EQ(kxInstallerTest_read(target), "new");
  struct stat info {};
  ASSERT_EQ(stat(target.c_str(), &info), 0);
  // A non-root installer cannot give the file back to root, so the owner becomes kUser; it may
  // still set kSharedGroup because kUser belongs to it.
  EXPECT_EQ(info.st_uid, kUser);
  EXPECT_EQ(info.st_gid, kSharedGroup);
  EXPECT_EQ(kxInstallerTest_mode(target), "0664");
}

// The installed application's settings file a dangling link into a folder the installing user
// may write: the installation (by kUser where the test runs as root) puts the settings file in the
// link's place and makes nothing where the link points.
TEST_F(kxPkgInstallerAsUserTest, ADanglingLinkAsTheSettingsFileIsReplacedNeverFollowed) {
  const std::string victims = tree_.path("victims");
  const std::string settings = tree_.folder("home/.Demo2") + "/Demo.ini";
  // The settings file's place holds a link that points into victims, where nothing exists yet.
  ASSERT_TRUE(kxTestPrepared_make(kxTestPrepared::DanglingLink, settings, victims));
  const std::string path = pack();
  const bool asUser = geteuid() == 0;
  if (asUser) giveTree(tree_.root(), kUser);
  kxInstallerTestRun run;
  {
    // The optional lets a non-root run take the same path without changing identity.
    const std::optional<kxActingAsUser> user = asUser ? std::make_optional<kxActingAsUser>() : std::nullopt;
    ASSERT_TRUE(!user || user->acting());
    run = install(path);
  }
  EXPECT_EQ(run.status, 0) << run.message;
  // Nothing may have been created where the link pointed.
  EXPECT_TRUE(kxTestPrepared_untouched(victims));
  struct stat info {};
  // lstat examines the entry itself rather than what it leads to, so a regular file here proves
  // the link was replaced and not followed.
  ASSERT_EQ(lstat(settings.c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(info.st_uid, asUser ? kUser : geteuid());
  // rfind with position 0 tests whether the settings start with the app/info section that records
  // the installed path.
  EXPECT_EQ(kxInstallerTest_read(settings).rfind("@app/info\npath=" + appDir() + "\n", 0), 0u);
}

TEST_F(kxPkgInstallerTest, TokenFoldersGoToTheirFolderAndShowTheRealPath) {
  // UserDir at the start of a folder stands for the home folder.
  addFile("UserDir/.demo", "rc", "x");
  const kxInstallerTestRun run = install(pack());
  EXPECT_EQ(run.status, 0) << run.message;
  EXPECT_EQ(kxInstallerTest_read(home_ + "/.demo/rc"), "x");
  ASSERT_EQ(run.paths.size(), 1u);
  // The reported path is the expanded one, with no token left in it.
  EXPECT_EQ(run.paths[0], home_ + "/.demo/rc");
}

TEST_F(kxPkgInstallerTest, WithoutFilesOnlyTheSettingsAreWritten) {
  const kxInstallerTestRun run = install(pack());
  EXPECT_EQ(run.status, 0) << run.message;
  // No file gets an index, yet the settings file is still written.
  EXPECT_TRUE(run.indexes.empty());
  EXPECT_TRUE(kxInstallerTest_exists(home_ + "/.Demo2/Demo.ini"));
}

TEST_F(kxPkgInstallerTest, SettingsFileHoldsTheFixedKeysAndThePackageValues) {
  manifest_.mainFileName = "bin/Demo.app";
  // Each value reads section|key|type|value|overwrite. Traced through the expected file: count 12x
  // is stored as 12, ratio 1.5 as 1.500000, raw AB as 4142 (its bytes in hex), where has UserDir
  // replaced by the home folder, and kept, whose flag is kxFalse, keeps old.
  manifest_.iniValues = {"user|name|kxString|Ann|kxTrue", "user|count|kxInt|12x|kxTrue",
                         "user|ratio|kxFloat|1.5|kxTrue", "user|raw|RawData|AB|kxTrue",
                         "user|where|kxString|UserDir/data|kxTrue", "user|kept|kxString|new|kxFalse"};
  tree_.folder("home/.Demo2");
  kxInstallerTest_write(home_ + "/.Demo2/Demo.ini", "@user\nkept=old\nuser@\n\n@other\nx=1\nother@\n");
  const kxInstallerTestRun run = install(pack());
  ASSERT_EQ(run.status, 0) << run.message;
  // Keys already in a section stay first, the new keys follow in package order, a foreign section
  // is left as it was, and the app/info and app/gui sections are appended at the end.
  EXPECT_EQ(kxInstallerTest_read(home_ + "/.Demo2/Demo.ini"),
            "@user\nkept=old\nname=Ann\ncount=12\nratio=1.500000\nraw=4142\nwhere=" + home_ +
                "/data\nuser@\n\n@other\nx=1\nother@\n\n@app/info\npath=" + home_ +
                "/Applications/Demo\nvermajor=2\nverminor=1\nverpatch=0\napp/info@\n\n@app/gui\nlocale=en-us\n"
                "app/gui@\n");
}

// The signal that ends a run as it puts the settings file in place.
int gSettingsSaveEnding = SIGTERM;

bool endSettingsSaveAtRename(const char* step) {
  // Every other step returns true and the save goes on; only when told of the rename step does the
  // process signal itself.
  if (std::strcmp(step, "rename") == 0) raise(gSettingsSaveEnding);
  return true;
}

// A run ended by SIGTERM, or killed, as it puts the settings file in place leaves the user's file
// whole and, SIGTERM, nothing beside it; the next run keeps the user's section and leaves nothing
// beside the file, whatever the killed run left.
TEST_F(kxPkgInstallerTest, ARunEndedAtTheSettingsSaveKeepsTheUsersSectionAndTheNextLeavesNothingBeside) {
  const std::string folder = tree_.folder("home/.Demo2");
  const std::string settings = folder + "/Demo.ini";
  const std::string users = "@mine\nkept=old\nmine@\n";
  const std::string path = pack();
  // SIGTERM can still run handlers; SIGKILL cannot, so that killed run leaves its temporary
  // behind.
  for (const int ending : {SIGTERM, SIGKILL}) {
    SCOPED_TRACE(ending);
    kxInstallerTest_write(settings, users);
    gSettingsSaveEnding = ending;
    // The watcher is set before fork so the child inherits it; the parent puts the previous one
    // back right after, so its own install below runs unwatched.
    const kxSaveBesideWatcher previous = kxSaveBeside_setWatcher(endSettingsSaveAtRename);
    // Flushing before fork keeps buffered output from being written twice, once by each process.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
      // The default action makes the raised SIGTERM end the child, so the status reports that
      // signal.
      signal(SIGTERM, SIG_DFL);
      install(path);
      // Reached only when no signal ended the run, which fails the status check; _exit also skips
      // the test framework's teardown in the child.
      _exit(90);
    }
    kxSaveBeside_setWatcher(previous);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == ending) << status;
    EXPECT_EQ(kxInstallerTest_read(settings), users);
    // After SIGTERM only Demo.ini is left; after SIGKILL a second name appears, the temporary the
    // killed run left.
    EXPECT_EQ(kxTest_names(folder).size(), ending == SIGTERM ? 1u : 2u);
    const kxInstallerTestRun run = install(path);
    EXPECT_EQ(run.status, 0) << run.message;
    EXPECT_EQ(kxInstallerTest_read(settings).rfind(users, 0), 0u) << kxInstallerTest_read(settings);
    // The next run removes that leftover, so Demo.ini is the only name in the folder.
    EXPECT_EQ(kxTest_names(folder), std::vector<std::string>{"Demo.ini"});
  }
}

struct kxBadIniCase {
  const char* value;
  const char* message;
};

class kxPkgIniValueTest : public kxInstallerTest, public ::testing::WithParamInterface<kxBadIniCase> {};

TEST_P(kxPkgIniValueTest, RefusesTheValueWithItsMessage) {
  manifest_.iniValues = {GetParam().value};
  const kxInstallerTestRun run = install(pack());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.message, GetParam().message);
}

// The first case has an empty type field that is not counted, so five pieces read as four; the
// second has six. kxBool is a type the writer refuses, and a line break in a value, an = in a key,
// and a path escaping UserDir each fail under that key's name.
INSTANTIATE_TEST_SUITE_P(
    Values, kxPkgIniValueTest,
    ::testing::Values(kxBadIniCase{"s|k||v|kxTrue", "Wrong ini value data size (Expect 5 found 4). Setup is corrupted"},
                      kxBadIniCase{"s|k|kxString|v|kxTrue|x",
                                   "Wrong ini value data size (Expect 5 found 6). Setup is corrupted"},
                      kxBadIniCase{"s|k|kxBool|1|kxTrue", "Error writing ini value: k"},
                      kxBadIniCase{"s|k|kxString|a\nb=c|kxTrue", "Error writing ini value: k"},
                      kxBadIniCase{"s|k=x|kxString|v|kxTrue", "Error writing ini value: k=x"},
                      kxBadIniCase{"s|k|kxString|UserDir/../../etc|kxTrue", "Error writing ini value: k"}));

TEST_F(kxPkgInstallerTest, SettingsNameWithPathPiecesIsRefused) {
  // The major version goes into the settings folder's name (.Demo2 for major 2), so this value
  // would put a separator and a parent step into it.
  manifest_.major = "/../x";
  const kxInstallerTestRun run = install(pack());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.message.rfind("Error creating settings dir: ", 0), 0u) << run.message;
}

TEST_F(kxPkgInstallerTest, ExistingAppFindsTheEarlierInstallation) {
  addFile("", "v1.txt", "one");
  // The first installation records its folder in the settings file; the second package finds that
  // folder through it.
  install(pack("first.pkg"));
  manifest_.installFiles.clear();
  addFile("", "patch.txt", "two");
  // The spaces around the name and the major are tolerated.
  manifest_.destination = "ExistingApp( Demo , 2 )";
  manifest_.subfolder = "";
  const kxInstallerTestRun run = install(pack("second.pkg"));
  EXPECT_EQ(run.status, 0) << run.message;
  // With no subfolder, patch.txt must land directly in the folder that was found.
  EXPECT_EQ(kxInstallerTest_read(appDir() + "/patch.txt"), "two");
}

TEST_F(kxPkgInstallerTest, ExistingAppLookupFailures) {
  // The settings folder exists but holds no Demo.ini, so the Demo, 2 case fails for lack of that
  // file.
  tree_.folder("home/.Demo2");
  const char* cases[][2] = {{"ExistingApp", ""},
                            {"ExistingApp(Demo)", "Demo"},
                            {"ExistingApp(a,b,c)", "a,b,c"},
                            {"ExistingApp(Demo, 2)", "Demo, 2"},
                            {"ExistingApp(../x, 2)", "../x, 2"}};
  for (const auto& c : cases) {
    manifest_.destination = c[0];
    const kxInstallerTestRun run = install(pack());
    // The message repeats whatever stood between the parentheses, untrimmed, and is empty when
    // there were none.
    EXPECT_EQ(run.message, std::string("Unable to find an installation of: ") + c[1]) << c[0];
  }
  // No failed lookup may create the settings file.
  EXPECT_FALSE(kxInstallerTest_exists(home_ + "/.Demo2/Demo.ini"));
}

TEST_F(kxPkgInstallerTest, CorruptBlobFailsAndKeepsTheGoodFile) {
  tree_.folder("home/Applications/Demo");
  kxInstallerTest_write(appDir() + "/b.txt", "good");
  addFile("", "a.txt", "first");
  // At 5000 bytes, the data is long enough for the byte changed below to fall inside it.
  addFile("", "b.txt", std::string(5000, 'b'));
  const std::string path = pack();
  kxInstallerTestPackage read(path);
  // blobStart is the offset of the second file's data in the package, so an offset 60 past it lies
  // within that data.
  auto* second = static_cast<kxPkgFile*>(kxArray_getAt(read.package->installFiles, 1));
  std::string bytes = kxInstallerTest_read(path);
  // XOR with a nonzero value is certain to change the byte.
  bytes[static_cast<std::size_t>(second->blobStart) + 60] ^= 0x55;
  kxInstallerTest_write(path, bytes);
  const kxInstallerTestRun run = install(path);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.message, "Error writing: " + appDir() + "/b.txt to: " + appDir());
  EXPECT_EQ(kxInstallerTest_read(appDir() + "/b.txt"), "good");
  // The file written before the failure stays installed; the failed file keeps its old content and
  // no temporary remains.
  EXPECT_EQ(kxInstallerTest_read(appDir() + "/a.txt"), "first");
  EXPECT_EQ(kxTest_names(appDir()), (std::vector<std::string>{"a.txt", "b.txt"}));
}

TEST_F(kxPkgInstallerTest, TargetThatIsAFolderFailsWithoutLeftovers) {
  // A non-empty folder sits where b.txt should go, so the file cannot take its place.
  tree_.folder("home/Applications/Demo/b.txt/inside");
  addFile("", "a.txt", "first");
  addFile("", "b.txt", "second");
  const kxInstallerTestRun run = install(pack());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.message, "Error writing: " + appDir() + "/b.txt to: " + appDir());
  // The folder and what it holds are left untouched.
  EXPECT_TRUE(kxInstallerTest_exists(appDir() + "/b.txt/inside"));
  EXPECT_EQ(kxTest_names(appDir()), (std::vector<std::string>{"a.txt", "b.txt"}));
}

TEST_F(kxPkgInstallerTest, ReadOnlyFolderFailsWithoutLeftovers) {
  // Root ignores folder permissions, so the write would succeed.
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  tree_.folder("home/Applications/Demo");
  chmod(appDir().c_str(), 0555);
  addFile("", "a.txt", "x");
  const kxInstallerTestRun run = install(pack());
  // The mode is restored at once so the tree can still be removed when the test ends.
  chmod(appDir().c_str(), 0755);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.message.rfind("Error writing: ", 0), 0u);
  // Not even a temporary was created.
  EXPECT_TRUE(kxTest_names(appDir()).empty());
}

// A full disk: writes past the file-size limit fail as they would on a full file system.
TEST_F(kxPkgInstallerTest, FullDiskKeepsTheGoodFile) {
  tree_.folder("home/Applications/Demo");
  kxInstallerTest_write(appDir() + "/big.bin", "good");
  addFile("", "big.bin", std::string(1 << 20, 'z'));
  // The package is built before the limit is lowered, since it is itself larger than the limit.
  const std::string path = pack();
  rlimit previous{};
  getrlimit(RLIMIT_FSIZE, &previous);
  // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
  // process.
  const auto handler = signal(SIGXFSZ, SIG_IGN);
  rlimit small = previous;
  // 64 KiB against a 1 MiB file makes the write fail partway through.
  small.rlim_cur = 64 * 1024;
  setrlimit(RLIMIT_FSIZE, &small);
  const kxInstallerTestRun run = install(path);
  setrlimit(RLIMIT_FSIZE, &previous);
  signal(SIGXFSZ, handler);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.message, "Error writing: " + appDir() + "/big.bin to: " + appDir());
  EXPECT_EQ(kxInstallerTest_read(appDir() + "/big.bin"), "good");
  EXPECT_EQ(kxTest_names(appDir()), (std::vector<std::string>{"big.bin"}));
}

TEST_F(kxPkgInstallerTest, DestinationThatIsAFileFails) {
  tree_.folder("home/Applications");
  // The destination path exists as a regular file, so no folder can be made there.
  kxInstallerTest_write(appDir(), "a file");
  addFile("", "a.txt", "x");
  const kxInstallerTestRun run = install(pack());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.message, "Unable to create destination directory");
  EXPECT_EQ(kxInstallerTest_read(appDir()), "a file");
}

TEST_F(kxPkgInstallerTest, CancelStopsAWaitingWorker) {
  addFile("", "a.txt", "x");
  kxInstallerTestPackage read(pack());
  // The destination is resolved first, as the installer expects an expanded path.
  kxpkg_resolveDestination(read.package->destination);
  kxPkgInstaller* installer = kxPkgInstaller_ctor(nullptr, true);
  kxPkgInstaller_setData(installer, read.package);
  kxPkgInstaller_setSetupPath(installer, tree_.path("setup.pkg").c_str());
  // kxThread_exec starts the worker on its own thread.
  ASSERT_TRUE(kxThread_exec(installer));
  while (!kxPkgInstaller_getLock(installer)) sched_yield();
  kxPkgInstaller_cancel(installer);
  EXPECT_TRUE(kxThread_join(installer));
  // A cancelled worker does not report done and writes no file.
  EXPECT_FALSE(kxPkgInstaller_isDone(installer));
  EXPECT_FALSE(kxInstallerTest_exists(appDir() + "/a.txt"));
  // The installer is a single shared instance that exists until the object is released.
  EXPECT_EQ(kxPkgInstaller_getInstance(), installer);
  kxOOP_release(installer);
  EXPECT_EQ(kxPkgInstaller_getInstance(), nullptr);
}

}  // namespace
