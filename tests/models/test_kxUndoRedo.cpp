/*
 * Tests undo and redo: each store writes the present document as a numbered snapshot file pair
 * into a folder owned by the manager's undo manager, and undo or redo reads a snapshot back. The
 * tests check the exact bytes of the restored document, the snapshot files on disk, their
 * permissions and numbering, and the signals emitted. They also cover the failure paths. Tests
 * that need a file-size limit or a process exit run in a forked child.
 */
#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kxModelsTestKit.h"
#include "kxPtrList.h"
#include "kxUndoRedoItem.h"
#include "kxUndoRedoManager.h"

namespace {

// A manager with one document model; each change adds an item named after its step.
class UndoRedo : public kxModelsTest {
 protected:
  void SetUp() override {
    kxModelsTest::SetUp();
    manager = kxModelsManager_ctor(nullptr, true);
    doc = kxModelsManager_registerModelClass(manager, "kxTestDocModel", "doc");
    history = manager->undoRedo;
  }
  void TearDown() override {
    kxOOP_release(manager);
    kxModelsTest::TearDown();
  }

  // Stores the present state, then makes the change "n".
  void change(const char* name) {
    kxModelsManager_storeForUndo(manager, name);
    kxBaseModel_addObject(doc, kxTestNewItem(name), true);
  }
  std::vector<kxUInt8> document() {
    kxModelsMemory memory;
    // Serializes the whole manager into memory, so that states can be compared byte for byte.
    EXPECT_TRUE(kxModelsManager_writeBlock(manager, &memory));
    return kxTestBytes(memory);
  }
  // The files of this manager's snapshot folder.
  std::vector<std::string> snapshotFiles() {
    std::vector<std::string> files;
    std::string folder = kxString_get(history->folder);
    // A missing folder gives an empty list. Names starting with a dot are skipped, which also
    // drops "." and "..", and the list is sorted so it can be compared with an expected list.
    if (DIR* listing = opendir(folder.c_str())) {
      while (dirent* entry = readdir(listing)) {
        if (entry->d_name[0] != '.') files.push_back(entry->d_name);
      }
      closedir(listing);
    }
    std::sort(files.begin(), files.end());
    return files;
  }
  std::string snapshotName(kxInt32 counter, const char* suffix = "") {
    // Rebuilds the name the test expects: the manager's address cut to 32 bits, followed directly
    // by the counter with no separator. For example, number 12 and counter 3 give "kxUR123.kxur",
    // plus the suffix.
    auto number = static_cast<kxInt32>(reinterpret_cast<std::uintptr_t>(manager));
    return "kxUR" + std::to_string(number) + std::to_string(counter) + ".kxur" + suffix;
  }

  kxModelsManager* manager = nullptr;
  kxModel* doc = nullptr;
  kxUndoRedoManager* history = nullptr;
  kxTestSignals signals;
};

mode_t modeOf(const std::string& path) {
  // Zero-initialized, so a failed stat gives mode 0 and the permission check fails instead of
  // reading garbage.
  struct stat info {};
  stat(path.c_str(), &info);
  // Keeps only the permission bits, which the tests compare with 0700 and 0600.
  return info.st_mode & 0777;
}

}  // namespace

TEST_F(UndoRedo, AStoreWritesOneSnapshotIntoAPrivateFolder) {
  change("one");
  EXPECT_TRUE(kxUndoRedoManager_canUndo(history));
  EXPECT_FALSE(kxUndoRedoManager_canRedo(history));
  // One store gives one file pair: the snapshot and its "data" companion, both with counter 1.
  EXPECT_EQ(snapshotFiles(), (std::vector<std::string>{snapshotName(1), snapshotName(1, "data")}));
  std::string folder = kxString_get(history->folder);
  EXPECT_EQ(modeOf(folder), 0700u);
  // The folder that holds the snapshot folder is also expected to be owner-only.
  EXPECT_EQ(modeOf(folder.substr(0, folder.rfind('/'))), 0700u);
  EXPECT_EQ(modeOf(folder + "/" + snapshotName(1)), 0600u);
  EXPECT_EQ(kxModelsManager_dbChanged(manager), 1);
}

TEST_F(UndoRedo, EveryStepBackAndForthRestoresTheExactDocument) {
  // states[0] is the document before any change; states[n] is the document after change n together
  // with its selection.
  std::vector<std::vector<kxUInt8>> states{document()};
  for (const char* name : {"one", "two", "three"}) {
    change(name);
    // Selecting the new item makes the selection part of each state, so undo must restore the
    // selection as well.
    kxBaseModel_addObjectSelection(doc, kxBaseModel_findObjectByName(doc, kxString_newString(name)));
    states.push_back(document());
  }
  // Undoing from state 3 restores states 2, 1 and 0 in that order.
  for (int step = 2; step >= 0; --step) {
    kxModelsManager_undo(manager, 0);
    EXPECT_EQ(kxTestFirstDifference(document(), states[step]), "same") << step;
  }
  EXPECT_FALSE(kxUndoRedoManager_canUndo(history));
  for (int step = 1; step <= 3; ++step) {
    kxModelsManager_redo(manager, 0);
    EXPECT_EQ(kxTestFirstDifference(document(), states[step]), "same") << step;
  }
  // Argument 1 undoes two steps, taking state 3 back to state 1.
  kxModelsManager_undo(manager, 1);  // two steps at once
  EXPECT_EQ(kxTestFirstDifference(document(), states[1]), "same");
  EXPECT_FALSE(kxUndoRedoManager_undo(history, 1));  // only one step is left
  EXPECT_EQ(kxTestFirstDifference(document(), states[1]), "same");
  // The two steps undone at once are both waiting on the redo list.
  EXPECT_EQ(kxContainer_getSize(kxUndoRedoManager_getRedoList(history)), 2);
}

TEST_F(UndoRedo, AStoreAfterAnUndoDropsTheRedoSnapshots) {
  change("one");
  change("two");
  kxModelsManager_undo(manager, 0);
  // Counters 1 and 2 come from the two stores and 3 from the undo; each counter has two files,
  // which makes 6.
  EXPECT_EQ(snapshotFiles().size(), 6u);  // two stores and the present state saved by the undo
  change("other");
  EXPECT_FALSE(kxUndoRedoManager_canRedo(history));
  // The new store removes the files numbered 2 and 3 and takes counter 4, so numbers are not
  // reused here.
  EXPECT_EQ(snapshotFiles(), (std::vector<std::string>{snapshotName(1), snapshotName(1, "data"), snapshotName(4),
                                                       snapshotName(4, "data")}));
}

TEST_F(UndoRedo, CancellingTheLastStoreLetsTheNextSnapshotTakeItsNumber) {
  change("one");
  kxModelsManager_storeForUndo(manager, "two");
  kxModelsManager_cancelUndoStore(manager);
  EXPECT_EQ(snapshotFiles(), (std::vector<std::string>{snapshotName(1), snapshotName(1, "data")}));
  // After the cancel, the front item of the undo list has no new state.
  EXPECT_EQ(static_cast<kxUndoRedoItem*>(kxList_getFront(kxUndoRedoManager_getUndoList(history)))->newState, nullptr);
  change("three");
  // The cancelled store freed counter 2, so "three" writes pair 2.
  EXPECT_EQ(snapshotFiles().back(), snapshotName(2, "data"));
}

TEST_F(UndoRedo, FlushAndDestructionLeaveNoSnapshot) {
  change("one");
  change("two");
  kxModelsManager_undo(manager, 0);
  std::string folder = kxString_get(history->folder);
  kxUndoRedoManager_flush(history);
  EXPECT_TRUE(snapshotFiles().empty());
  // Flushing also resets the counter, so the next store writes pair 1 again.
  EXPECT_EQ(history->counter, 0);
  change("three");
  EXPECT_EQ(snapshotFiles().front(), snapshotName(1));
  kxOOP_release(manager);
  manager = nullptr;
  // Releasing the manager removes its snapshot folder itself, not only the files inside it.
  EXPECT_NE(access(folder.c_str(), F_OK), 0);
}

TEST_F(UndoRedo, NothingHappensWhileDisabled) {
  kxModelsManager_setUndoRedoEnabled(manager, 0);
  EXPECT_EQ(kxModelsManager_getUndoRedoEnabled(manager), 0);
  change("one");
  EXPECT_FALSE(kxUndoRedoManager_canUndo(history));
  // A disabled history writes nothing and does not mark the document changed.
  EXPECT_EQ(kxModelsManager_dbChanged(manager), 0);
  EXPECT_TRUE(snapshotFiles().empty());
}

TEST_F(UndoRedo, ASnapshotThatDoesNotReadKeepsTheDocumentAndTheHistory) {
  change("one");
  change("two");
  std::vector<kxUInt8> present = document();
  // Pair 2 holds the state stored before "two". Cutting its data file in half makes it unreadable.
  std::string damaged = std::string(kxString_get(history->folder)) + "/" + snapshotName(2, "data");
  std::vector<kxUInt8> bytes = kxTestFileBytes(damaged);
  bytes.resize(bytes.size() / 2);
  kxTestWriteFile(damaged, bytes);
  kxModelsManager_undo(manager, 0);
  // The failed read leaves the present document unchanged, keeps both undo items and adds nothing
  // to redo.
  EXPECT_EQ(kxTestFirstDifference(document(), present), "same");
  EXPECT_EQ(kxContainer_getSize(kxUndoRedoManager_getUndoList(history)), 2);
  EXPECT_FALSE(kxUndoRedoManager_canRedo(history));
  kxModelsManager_undo(manager, 1);  // the older snapshot is whole
  EXPECT_EQ(kxTestOutline(doc).size(), 0u);
}

TEST_F(UndoRedo, ADiskThatRefusesASnapshotKeepsTheDocument) {
  change("one");
  change("two");
  std::vector<kxUInt8> present = document();
  // A child process whose files may not grow past 64 bytes: the present state that the undo saves
  // first does not fit, nor does a new snapshot.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Ignoring SIGXFSZ makes writes past the limit fail with an error instead of killing the
    // child.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{64, 64};
    bool limited = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    kxModelsManager_undo(manager, 0);
    // The test expects the failed undo to leave the document as it was, an empty history and no
    // snapshot files.
    bool undoKept = document() == present && !kxUndoRedoManager_canUndo(history) && snapshotFiles().empty();
    kxModelsManager_storeForUndo(manager, "three");
    bool storeKept = document() == present && !kxUndoRedoManager_canUndo(history) && snapshotFiles().empty();
    // _Exit leaves the child without running exit handlers or destructors, so the child cannot
    // disturb the shared test state.
    std::_Exit(limited && undoKept && storeKept ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(UndoRedo, StoringAndUndoingAnnounceThemselves) {
  signals.listenToManager(manager);
  signals.listen(history, "sigUndoRedoChanged", kxTestArgs::None);
  kxModelsManager_storeForUndo(manager, "one");
  // A store writes one snapshot, announces the history change, then reports the state as changed
  // (1).
  EXPECT_EQ(signals.take(), (std::vector<std::string>{"sigBeginWriting", "sigEndWriting", "sigUndoRedoChanged",
                                                      "sigStateChanged(1)"}));
  kxModelsManager_undo(manager, 0);
  // Undo first writes the present state, then empties all models and reads the older snapshot,
  // which resets the state to 0.
  EXPECT_EQ(signals.take(),
            (std::vector<std::string>{"sigBeginWriting", "sigEndWriting", "sigBeginEmptyAllModels",
                                      "sigStateChanged(0)", "sigBeginReading", "sigCurrentModelChanged",
                                      "sigEndReading", "sigUndoRedoChanged"}));
  kxModelsManager_redo(manager, 0);
  // Redo shows no writing signals, and the state goes back to changed after the read.
  EXPECT_EQ(signals.take(), (std::vector<std::string>{"sigBeginEmptyAllModels", "sigStateChanged(0)",
                                                      "sigBeginReading", "sigCurrentModelChanged", "sigEndReading",
                                                      "sigUndoRedoChanged", "sigStateChanged(1)"}));
}

TEST_F(UndoRedo, SnapshotsAreGoneWhenTheProcessEnds) {
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeEnds[0]);
    change("one");
    std::string folder = kxString_get(history->folder);
    bool written = write(pipeEnds[1], folder.c_str(), folder.size()) == static_cast<ssize_t>(folder.size());
    // std::exit runs the normal exit handlers, unlike _Exit in the other children. Cleanup done at
    // process end therefore runs here.
    std::exit(written ? 0 : 1);
  }
  close(pipeEnds[1]);
  char folder[4096] = {};
  // Reads at most one byte less than the buffer, so the zero-filled buffer stays terminated.
  ssize_t length = read(pipeEnds[0], folder, sizeof folder - 1);
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_GT(length, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // The folder the child reported must be gone once the child has exited.
  EXPECT_NE(access(folder, F_OK), 0) << folder;
}
