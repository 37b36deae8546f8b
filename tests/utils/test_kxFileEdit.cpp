/*
 * Exercises kxFileEdit, a line buffer that reads a file into list items, is edited by handle or by
 * index, and saves by putting a copy beside the target and renaming it over the target. Editor
 * wraps the object's test holder and adds a walk over its lines. The watcher functions act on the
 * folder at named steps of a save, steered by the globals gSaveFolder, gSaveSeen and
 * gTestSaveStep. The save tests check that the target ends holding one whole version and keeps its
 * permission bits. They also check that no copy stays beside it, except where a stopped save is
 * expected to leave one.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>

#include "kxFile.h"
#include "kxFileEdit.h"
#include "kxLockedTemp.h"
#include "kxString.h"
#include "kxTestSaveBeside.h"
#include "kxUtilsTestFiles.h"

namespace {

// lines() walks the buffer with kxFileEdit_nextLine, starting from nullptr for the first line and
// stopping when it returns null, so an empty buffer gives an empty vector.
struct Editor : kxUtilsTestObject<kxFileEdit> {
  std::vector<std::string> lines() {
    std::vector<std::string> out;
    for (kxListItem* l = kxFileEdit_nextLine(o, nullptr); l; l = kxFileEdit_nextLine(o, l)) {
      out.push_back(kxFileEdit_text(l));
    }
    return out;
  }
};

// What the watchers below act on: they are plain functions.
std::string gSaveFolder;
// Filled by listFolderAtRename with the folder's names at the moment of the "rename" step.
std::vector<std::string> gSaveSeen;

// Deletes Demo.ini only when the save reaches the step named by gTestSaveStep; it returns true at
// every step, the deletion being the only difference.
bool removeTargetAtStep(const char* step) {
  if (std::strcmp(step, gTestSaveStep) == 0) unlink((gSaveFolder + "/Demo.ini").c_str());
  return true;
}

// Records the listing at the "rename" step, when the later check finds both the target and the
// copy present, so the copy's name can be examined.
bool listFolderAtRename(const char* step) {
  if (std::strcmp(step, "rename") == 0) gSaveSeen = kxTest_names(gSaveFolder);
  return true;
}

// Opens the file, appends the line and saves it; the save's result.
bool appendAndSave(const std::string& path, const char* line) {
  Editor e;
  // A failed open returns false before anything is inserted, so the caller gets one boolean for
  // both kinds of failure.
  if (!kxFileEdit_openFile(e.o, path.c_str())) return false;
  // A null position with flag 0 puts the line after the last one, which is how these tests append.
  kxFileEdit_insertLine(e.o, nullptr, 0, line);
  return kxFileEdit_writeChanges(e.o);
}

}  // namespace

TEST(kxFileEdit, ReadsAndNormalisesLines) {
  kxTestTempTree tree;
  // Each case gives the file's bytes, the lines the buffer must hold after opening, and the bytes
  // a save without edits must write.
  const struct {
    std::string content;
    std::vector<std::string> lines;
    std::string saved;
  } cases[] = {
      {"", {}, ""},
      {"a\r\nb\r", {"a\n", "b\n"}, "a\nb\n"},
      {"one\ntwo", {"one\n", "two"}, "one\ntwo"},
      {"\r", {"\r"}, "\r"},
      {std::string(5000, 'x') + "\n",
       {std::string(4095, 'x'), std::string(905, 'x') + "\n"},
       std::string(5000, 'x') + "\n"},
  };
  // Worked cases: "a\r\nb\r" reads as "a\n" and "b\n", so CR LF and a final CR both become LF. A
  // file that is only "\r" stays as it is. A last line with no line feed keeps none. 5000 'x' and
  // a line feed split into a 4095-byte item and a 905-byte one (4095 + 905 = 5000), which a save
  // joins back.
  for (const auto& c : cases) {
    const std::string path = tree.path("f.txt");
    kxUtilsTest_write(path, c.content);
    Editor e;
    ASSERT_TRUE(kxFileEdit_openFile(e.o, path.c_str()));
    EXPECT_EQ(e.lines(), c.lines);
    ASSERT_TRUE(kxFileEdit_writeChanges(e.o));
    EXPECT_EQ(kxUtilsTest_read(path), c.saved);
    // Only f.txt may remain: no copy stays beside it after the save.
    EXPECT_EQ(kxTest_names(tree.root()), std::vector<std::string>{"f.txt"});
  }
}

TEST(kxFileEdit, OpenFailsOnMissingFileAndNewFileCreatesIt) {
  kxTestTempTree tree;
  Editor e;
  const std::string path = tree.path("new.txt");
  // openFile refuses both a name that does not exist and a folder.
  EXPECT_FALSE(kxFileEdit_openFile(e.o, path.c_str()));
  EXPECT_FALSE(kxFileEdit_openFile(e.o, tree.root().c_str()));
  // newFile creates the file on disk at once, before any save.
  ASSERT_TRUE(kxFileEdit_newFile(e.o, path.c_str()));
  EXPECT_TRUE(tree.has("new.txt"));
  kxFileEdit_insertLine(e.o, nullptr, 0, "hello\n");
  ASSERT_TRUE(kxFileEdit_writeChanges(e.o));
  EXPECT_EQ(kxUtilsTest_read(path), "hello\n");
}

TEST(kxFileEdit, OpenFileObjectTakesItOver) {
  kxTestTempTree tree;
  const std::string path = tree.path("f.txt");
  kxUtilsTest_write(path, "x\ny\n");
  kxFile* file = kxFile_ctor(nullptr, true);
  ASSERT_TRUE(kxFile_openFile(file, path.c_str(), "rt"));
  Editor e;
  // openFilef reads the lines from the kxFile that is already open and leaves it closed, as the
  // next check shows; a null file is refused.
  ASSERT_TRUE(kxFileEdit_openFilef(e.o, file));
  EXPECT_EQ(e.lines(), (std::vector<std::string>{"x\n", "y\n"}));
  EXPECT_FALSE(kxBaseIO_isOpen(file));
  EXPECT_FALSE(kxFileEdit_openFilef(e.o, nullptr));
}

TEST(kxFileEdit, EditsByHandleAndIndex) {
  Editor e;
  // Inserting by index into an empty buffer returns nullptr.
  EXPECT_EQ(kxFileEdit_insertLineAt(e.o, 0, 1, "z\n"), nullptr);
  kxListItem* b = kxFileEdit_insertLine(e.o, nullptr, 0, "b\n");
  // Flag 1 puts the new line before b and flag 0 after it, giving a, b, c; index 0 with flag 1
  // then puts "0" first.
  kxFileEdit_insertLine(e.o, b, 1, "a\n");
  kxFileEdit_insertLine(e.o, b, 0, "c\n");
  kxFileEdit_insertLineAt(e.o, 0, 1, "0\n");
  EXPECT_EQ(e.lines(), (std::vector<std::string>{"0\n", "a\n", "b\n", "c\n"}));
  // Index 1 is "a", which becomes "A"; index 9 is past the four lines and -1 is below zero, so
  // both fail.
  EXPECT_TRUE(kxFileEdit_replaceLineAt(e.o, 1, "A\n"));
  EXPECT_FALSE(kxFileEdit_replaceLineAt(e.o, 9, "Q\n"));
  EXPECT_FALSE(kxFileEdit_replaceLineAt(e.o, -1, "Q\n"));
  // Removing b hands back the line before it, "A". Removing index 0 ("0") hands back the line that
  // is now first, again "A". The out-of-range index 7 gives nullptr.
  EXPECT_STREQ(kxFileEdit_text(kxFileEdit_removeLine(e.o, b)), "A\n");
  EXPECT_EQ(kxFileEdit_removeLineAt(e.o, 7), nullptr);
  EXPECT_STREQ(kxFileEdit_text(kxFileEdit_removeLineAt(e.o, 0)), "A\n");
  kxString* all = kxString_ctor(nullptr, true);
  // getBuffer joins the two remaining lines, A and c, into one string.
  kxFileEdit_getBuffer(e.o, all);
  EXPECT_STREQ(kxString_get(all), "A\nc\n");
  kxOOP_release(all);
  // A null text is refused rather than inserted.
  EXPECT_EQ(kxFileEdit_insertLine(e.o, nullptr, 0, nullptr), nullptr);
  // closeFile empties the buffer.
  kxFileEdit_closeFile(e.o);
  EXPECT_TRUE(e.lines().empty());
}

TEST(kxFileEdit, FindsTextAndWholeWords) {
  Editor e;
  // Appended in this order, so searches see them top to bottom.
  for (const char* l : {"mykey=1\n", "key2=1\n", "key=1\n", "x key\n", "key_x\n"})
    kxFileEdit_insertLine(e.o, nullptr, 0, l);
  // findString matches any substring: "mykey=1" holds no "y2", so the second line is the first
  // hit.
  kxListItem* second = kxFileEdit_findString(e.o, nullptr, "y2");
  EXPECT_STREQ(kxFileEdit_text(second), "key2=1\n");
  // The search includes its start line, so starting at second finds second again.
  EXPECT_EQ(kxFileEdit_findString(e.o, second, "key"), second);
  std::vector<std::string> words;
  // Because the start line is included, each step restarts at l->next; restarting at l would find
  // the same line forever.
  for (kxListItem* l = kxFileEdit_findStringExact(e.o, nullptr, "key"); l;
       l = l->next ? kxFileEdit_findStringExact(e.o, l->next, "key") : nullptr) {
    words.push_back(kxFileEdit_text(l));
  }
  // Per this list, a letter or digit beside the word rejects a match (mykey, key2), while '=', a
  // space, '_' or the line end accepts it.
  EXPECT_EQ(words, (std::vector<std::string>{"key=1\n", "x key\n", "key_x\n"}));
  // An empty word matches no line.
  EXPECT_EQ(kxFileEdit_findStringExact(e.o, nullptr, ""), nullptr);
  kxFileEdit_insertLine(e.o, nullptr, 0, "keykey key\n");
  // "ykey" occurs only after 'e' in "keykey" and after 'm' in "mykey", so no whole-word match
  // exists.
  EXPECT_EQ(kxFileEdit_findStringExact(e.o, nullptr, "ykey"), nullptr);
}

TEST(kxFileEdit, SingleLineTest) {
  Editor e;
  const struct {
    const char* text;
    bool single;
  } cases[] = {{"a\\\n", false}, {"ab\n", true}, {"x", true}, {"", true}, {"\\\n", false}};
  // A text ending in a backslash before its line feed continues on the next line and is not
  // single; empty text and text without a line feed count as single.
  for (const auto& c : cases) {
    EXPECT_EQ(kxFileEdit_isSingleLine(e.o, kxFileEdit_insertLine(e.o, nullptr, 0, c.text)), c.single) << c.text;
  }
}

TEST(kxFileEdit, SaveReplacesTheTargetOnAnotherFileSystem) {
  // mkdtemp replaces the X characters in place. /dev/shm is a memory file system, so this folder
  // may lie on a different file system from the usual temp tree; the test is skipped where the
  // folder cannot be made.
  char folder[] = "/dev/shm/kxfe-XXXXXX";
  if (!mkdtemp(folder)) GTEST_SKIP() << "no /dev/shm";
  const std::string path = std::string(folder) + "/f.txt";
  kxUtilsTest_write(path, "old\n");
  {
    Editor e;
    ASSERT_TRUE(kxFileEdit_openFile(e.o, path.c_str()));
    kxFileEdit_insertLine(e.o, nullptr, 0, "new\n");
    EXPECT_TRUE(kxFileEdit_writeChanges(e.o));
  }
  EXPECT_EQ(kxUtilsTest_read(path), "old\nnew\n");
  // Only f.txt stays: no copy is left beside the target.
  EXPECT_EQ(kxTest_names(folder), std::vector<std::string>{"f.txt"});
  // The folder lies outside the temp tree, so it is removed here.
  std::filesystem::remove_all(folder);
}

TEST(kxFileEdit, FailedSaveLeavesTheOldFileAlone) {
  kxTestTempTree tree;
  const std::string path = tree.path("d/f.txt");
  tree.folder("d");
  kxUtilsTest_write(path, "old\n");
  Editor e;
  ASSERT_TRUE(kxFileEdit_openFile(e.o, path.c_str()));
  kxFileEdit_insertLine(e.o, nullptr, 0, "new\n");
  // The folder goes away and a plain file takes its name: nothing can be created there.
  std::filesystem::rename(tree.path("d"), tree.path("moved"));
  kxUtilsTest_write(tree.path("d"), "");
  EXPECT_FALSE(kxFileEdit_writeChanges(e.o));
  // The moved folder still holds the old content and nothing beside it.
  EXPECT_EQ(kxUtilsTest_read(tree.path("moved/f.txt")), "old\n");
  EXPECT_EQ(kxTest_names(tree.path("moved")), std::vector<std::string>{"f.txt"});
}

// A save keeps the target's permission bits; a target that is gone by the save is not made again.
TEST(kxFileEdit, SaveKeepsTheTargetsModeAndFailsWhenTheTargetVanished) {
  // The last case deletes the target between open and save.
  const struct {
    mode_t mode;
    bool vanished;
  } cases[] = {{0644, false}, {0664, false}, {0755, false}, {0600, false}, {0644, true}};
  for (const auto& c : cases) {
    kxTestTempTree tree;
    const std::string path = tree.path("f.txt");
    kxUtilsTest_write(path, "old\n");
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
    Editor e;
    ASSERT_TRUE(kxFileEdit_openFile(e.o, path.c_str()));
    kxFileEdit_insertLine(e.o, nullptr, 0, "new\n");
    if (c.vanished) std::filesystem::remove(path);
    // A vanished target makes the save fail and leaves the folder empty: the target is not
    // recreated.
    EXPECT_EQ(kxFileEdit_writeChanges(e.o), !c.vanished) << std::oct << c.mode;
    EXPECT_EQ(kxTest_names(tree.root()),
              c.vanished ? std::vector<std::string>{} : std::vector<std::string>{"f.txt"});
    if (c.vanished) continue;
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // Only the permission bits (07777) are compared, and the owner must be the effective user
    // running the test.
    EXPECT_EQ(info.st_mode & 07777, c.mode) << std::oct << c.mode;
    EXPECT_EQ(info.st_uid, geteuid());
    EXPECT_EQ(kxUtilsTest_read(path), "old\nnew\n");
  }
}

TEST(kxFileEdit, SaveWithoutTargetFails) {
  Editor e;
  kxFileEdit_insertLine(e.o, nullptr, 0, "x\n");
  // An editor that was never opened or created has no target, so writeChanges fails even with a
  // line in the buffer.
  EXPECT_FALSE(kxFileEdit_writeChanges(e.o));
}

// A save stopped at any step leaves the whole old content under the name; the next save puts the
// whole new content there and leaves nothing beside it, also after a killed save left its copy.
TEST(kxFileEdit, ASaveStoppedAtAnyStepKeepsTheWholeOldFileAndTheNextOneLeavesNothingBeside) {
  const std::string old = "@user\nkept=old\nuser@\n";
  // Every step is paired with every way of stopping that the save-test helpers provide.
  for (const char* step : kxTestSave_steps) {
    for (const kxTestSaveStop how : kxTestSave_stops) {
      SCOPED_TRACE(std::string(step) + " " + std::to_string(static_cast<int>(how)));
      kxTestTempTree tree;
      const std::string path = tree.path("Demo.ini");
      kxUtilsTest_write(path, old);
      EXPECT_TRUE(kxTestSave_stopped(step, how, [&] { return appendAndSave(path, "new=1\n"); }));
      EXPECT_EQ(kxUtilsTest_read(path), old);
      const std::vector<std::string> names = kxTest_names(tree.root());
      const bool copyLeft = kxTestSave_leavesCopy(step, how);
      // Whether a copy stays depends on the step and the way of stopping, per
      // kxTestSave_leavesCopy. The copy's leading dot sorts before 'D', so the copy is names[0].
      ASSERT_EQ(names.size(), copyLeft ? 2u : 1u);
      EXPECT_TRUE(!copyLeft || kxTestSave_isCopy(names[0], "\\.Demo\\.ini\\.kxsave-")) << names[0];
      // The next save must succeed, add the line once and clear any copy the stopped save left.
      EXPECT_TRUE(appendAndSave(path, "new=1\n"));
      EXPECT_EQ(kxUtilsTest_read(path), old + "new=1\n");
      EXPECT_EQ(kxTest_names(tree.root()), std::vector<std::string>{"Demo.ini"});
    }
  }
}

// A target that goes at any step of the save fails it, and the save leaves nothing.
TEST(kxFileEdit, ATargetRemovedDuringTheSaveFailsItAndNothingIsLeft) {
  for (const char* step : kxTestSave_steps) {
    SCOPED_TRACE(step);
    kxTestTempTree tree;
    kxUtilsTest_write(tree.path("Demo.ini"), "old\n");
    // The watch deletes the target at this one step only.
    gTestSaveStep = step;
    gSaveFolder = tree.root();
    const kxTestSaveWatch watch(removeTargetAtStep);
    EXPECT_FALSE(appendAndSave(tree.path("Demo.ini"), "new\n"));
    // Whatever the step, the folder ends empty: no copy stays and the target is not recreated.
    EXPECT_EQ(kxTest_names(tree.root()), std::vector<std::string>{});
  }
}

// The copy is named after its file, hidden; a name the folder's file system would find too long
// (with the six characters and the four of the name it is made under) takes the shared prefix.
TEST(kxFileEdit, TheCopyIsNamedAfterItsFileUnlessThatNameWouldBeTooLong) {
  kxTestTempTree probe;
  // The name limit of the folder's file system; requiring more than 40 keeps both test names
  // non-empty.
  const long limit = pathconf(probe.root().c_str(), _PC_NAME_MAX);
  ASSERT_GT(limit, 40);
  // A copy's name is a dot, the name, ".kxsave-" and six characters (1 + n + 8 + 6), plus the four
  // characters of the name it is made under, so n + 19 in all. With a limit of 255, fitting is 236
  // and reaches exactly 255, while tooLong is 237 and reaches 256, so it falls back to the shared
  // prefix.
  const std::string fitting(static_cast<size_t>(limit) - 19, 'f');
  const std::string tooLong(static_cast<size_t>(limit) - 18, 'l');
  const struct {
    std::string name;
    bool relative;
    std::string prefix;
  } cases[] = {
      {"Demo.ini", false, "\\.Demo\\.ini\\.kxsave-"},
      {"Demo.ini", true, "\\.Demo\\.ini\\.kxsave-"},
      {fitting, false, "\\." + fitting + "\\.kxsave-"},
      {tooLong, false, "\\.kxsave-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.size());
    kxTestTempTree tree;
    kxUtilsTest_write(tree.path(c.name), "old\n");
    gSaveFolder = tree.root();
    gSaveSeen.clear();
    // In the relative case the name has no folder part, yet the copy must still appear in the same
    // folder.
    if (c.relative) {
      ASSERT_EQ(chdir(tree.root().c_str()), 0);
    }
    {
      // The watch lives only in this block, so it is gone before the checks below.
      const kxTestSaveWatch watch(listFolderAtRename);
      EXPECT_TRUE(appendAndSave(c.relative ? c.name : tree.path(c.name), "new\n"));
    }
    ASSERT_EQ(gSaveSeen.size(), 2u);
    // The listing holds the file and its copy; whichever entry is not the file is the copy.
    const std::string copy = gSaveSeen[0] == c.name ? gSaveSeen[1] : gSaveSeen[0];
    EXPECT_TRUE(kxTestSave_isCopy(copy, c.prefix)) << copy;
    EXPECT_EQ(kxUtilsTest_read(tree.path(c.name)), "old\nnew\n");
    EXPECT_EQ(kxTest_names(tree.root()), std::vector<std::string>{c.name});
  }
}

// A copy that a killed save left goes at the next save of its file. The user's files that only
// resemble one, a copy another save is writing and the copies of other files stay.
TEST(kxFileEdit, TheNextSaveRemovesTheCopyAKilledSaveLeftAndNothingElse) {
  kxTestTempTree tree;
  const std::string path = tree.path("Demo.ini");
  kxUtilsTest_write(path, "old\n");
  // The child makes a copy the way a save would and then leaves through _exit, so nothing removes
  // the copy, as after a killed save.
  const int status = kxTestSave_inChild([&] {
    char made[4096];
    int slot = -1;
    const int fd =
        kxLockedTemp_make(tree.root().c_str(), ".Demo.ini.kxsave-", kxLockedTempKind::File, made, sizeof made, &slot);
    if (fd >= 0) _exit(kxTestSave_killedStatus);
  });
  // The exit status shows the copy was made before the child ended.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kxTestSave_killedStatus) << status;
  const std::vector<std::string> left = kxTest_names(tree.root());
  ASSERT_EQ(left.size(), 2u);
  EXPECT_TRUE(kxTestSave_isCopy(left[0], "\\.Demo\\.ini\\.kxsave-")) << left[0];
  std::vector<std::string> kept{"Demo.ini"};
  // Names the save must keep: names without the leading dot, suffixes of five and seven characters
  // instead of six, a dot inside the suffix, another file's copy and a copy under the bare shared
  // prefix.
  for (const char* name :
       {"Demo.ini.bak", "Demo.ini.abc123", "Demo.ini.kxsave-abc123", ".Demo.ini.kxsave-abc12",
        ".Demo.ini.kxsave-abc1234", ".Demo.ini.kxsave-ab.123", ".Other.ini.kxsave-abc123", ".kxsave-abc123"}) {
    kxUtilsTest_write(tree.path(name), "the user's\n");
    kept.push_back(name);
  }
  // A folder carrying this file's copy prefix must stay too.
  tree.folder(".Demo.ini.kxsave-dir123");
  kept.push_back(".Demo.ini.kxsave-dir123");
  char held[4096];
  // A copy that this process holds open through the save, standing for one that another save is
  // writing.
  const int heldFd =
      kxLockedTemp_make(tree.root().c_str(), ".Demo.ini.kxsave-", kxLockedTempKind::File, held, sizeof held);
  ASSERT_GE(heldFd, 0);
  kept.push_back(std::filesystem::path(held).filename().string());
  // Sorted so it can be compared with kxTest_names' listing.
  std::sort(kept.begin(), kept.end());
  EXPECT_TRUE(appendAndSave(path, "new\n"));
  EXPECT_EQ(kxTest_names(tree.root()), kept);
  EXPECT_EQ(kxUtilsTest_read(path), "old\nnew\n");
  // The user's file keeps its bytes.
  EXPECT_EQ(kxUtilsTest_read(tree.path("Demo.ini.abc123")), "the user's\n");
  // Closed only after the save, so the copy stayed held for the whole save.
  close(heldFd);
}

// SIGTERM at whatever moment of a run of saves ends the process and leaves the file alone in its
// folder, holding one whole version.
TEST(kxFileEdit, SigtermDuringSavesLeavesOnlyTheWholeFile) {
  // The two versions differ in every byte, so a mix of them or a cut copy matches neither.
  const std::string versions[] = {std::string(64 * 1024, 'a') + "\n", std::string(64 * 1024, 'b') + "\n"};
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(round);
    kxTestTempTree tree;
    const std::string path = tree.path("Demo.ini");
    kxUtilsTest_write(path, versions[0]);
    int saved[2];
    ASSERT_EQ(pipe(saved), 0);
    // Flushes stdio before fork, so buffered output is not written twice, once by each process.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
      // The default action makes SIGTERM end the child, whatever disposition it inherited.
      signal(SIGTERM, SIG_DFL);
      close(saved[0]);
      // Non-blocking, so the child never stalls on a full pipe once the parent stops reading.
      fcntl(saved[1], F_SETFL, O_NONBLOCK);
      Editor e;
      if (!kxFileEdit_openFile(e.o, path.c_str())) _exit(kxTestSave_unexpectedStatus);
      // closeFile empties the buffer, so each save writes just the next version, starting with
      // versions[1] at i = 1 and then alternating. After each finished save the child writes one
      // byte, so the parent can count the saves.
      for (int i = 1; i < 10000; ++i) {
        kxFileEdit_closeFile(e.o);
        kxFileEdit_insertLine(e.o, nullptr, 0, versions[i % 2].c_str());
        if (!kxFileEdit_writeChanges(e.o)) break;
        (void)!write(saved[1], "s", 1);
      }
      // Reaching this line means a save failed or the loop ended before the signal, and both are
      // reported as unexpected.
      _exit(kxTestSave_unexpectedStatus);
    }
    close(saved[1]);
    // The signal goes after a number of saves that grows with the round.
    char mark = 0;
    // Round r waits for r + 1 finished saves, so rounds 0 to 7 send the signal at later and later
    // points of the run.
    for (int i = 0; i <= round; ++i) ASSERT_EQ(read(saved[0], &mark, 1), 1);
    kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    close(saved[0]);
    // The child must die from the signal rather than exit.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    EXPECT_EQ(kxTest_names(tree.root()), std::vector<std::string>{"Demo.ini"});
    const std::string left = kxUtilsTest_read(path);
    // The file must be alone in its folder and hold one of the two whole versions.
    EXPECT_TRUE(left == versions[0] || left == versions[1]) << left.size();
  }
}
