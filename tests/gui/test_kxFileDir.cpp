// The directory scanner: a flat model of the entries a worker thread finds, filtered by patterns,
// links to folders listed but never entered, the model handed over whole, and a scanner destroyed
// mid-scan waiting for its worker.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kxBaseDecorator.h"
#include "kxBaseModel.h"
#include "kxFileDir.h"
#include "kxFileDirNode.h"
#include "kxFileDirView.h"
#include "kxTreeWidget.h"
#include "kxTreeWidgetElement.h"
#include "kxGuiDefaults.h"
#include "kxGuiManager.h"
#include "kxGuiTestTree.h"
#include "kxString.h"
#include "kxStringArray.h"
#include "kxTree.h"

namespace fs = std::filesystem;

namespace {

// type is 0 for a folder and 1 for a file, as the tests read it. path is the full path. The
// defaulted == compares all three fields.
struct Entry {
  std::string name;
  int type;
  std::string path;
  bool operator==(const Entry&) const = default;
};

class FileDir : public kxGuiTest {
 protected:
  void SetUp() override {
    // mkdtemp replaces the XXXXXX in place, giving each test its own new folder.
    char pattern[] = "/tmp/kxfiledirXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    scanner = kxFileDir_ctor(nullptr, true);
  }
  void TearDown() override {
    kxOOP_release(scanner);
    // One test locks a folder with mode 0. The owner's rights are restored on the root and on
    // every entry so that remove_all can enter and delete them. The error_code overloads keep
    // cleanup failures from throwing.
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add);
    std::error_code ignored;
    for (auto& e : fs::recursive_directory_iterator(root, ignored)) fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(root, ignored);
    kxGuiDefaults_release();  // the decorator the view's icons came from
    kxGuiTest::TearDown();
  }
  // Each file holds the single byte "x".
  void file(const std::string& name) { std::ofstream(root + "/" + name) << "x"; }
  void dir(const std::string& name) { fs::create_directories(root + "/" + name); }
  // Runs a scan to its end and answers the entries of the handed-over model in its order.
  std::vector<Entry> scan(std::vector<const char*> patterns, bool recursive, bool listFiles,
                          const std::string& path = "") {
    kxString* p = kxString_ctor(nullptr, true);
    kxString_set(p, (path.empty() ? root : path).c_str());
    kxStringArray* list = kxStringArray_ctor(nullptr, true);
    for (const char* text : patterns) {
      kxString* s = kxString_ctor(nullptr, true);
      kxString_set(s, text);
      kxArray_pushBack(list, s);
      kxOOP_release(s);
    }
    // The worker thread runs the scan. Joining waits for it to finish, so the model read next is
    // the final one.
    EXPECT_TRUE(kxFileDir_scan(scanner, p, list, recursive, listFiles));
    kxOOP_release(p);
    kxOOP_release(list);
    kxThread_join(scanner);
    return entries();
  }
  // Lists only the direct children of the model's top node. A recursive scan also puts every entry
  // there, because the model is flat.
  std::vector<Entry> entries() {
    std::vector<Entry> out;
    kxBaseModel* model = kxFileDir_getModel(scanner);
    if (!model) return out;
    kxTree* top = kxBaseModel_getObjects(model);
    for (kxListItem* item = top->children ? top->children->first : nullptr; item; item = item->next) {
      auto* node = static_cast<kxFileDirNode*>(item->data);
      out.push_back({kxString_get(kxObject_getName(node)), kxFileDirNode_getType(node),
                     kxString_get(kxFileDirNode_getPath(node))});
    }
    return out;
  }
  static std::vector<std::string> names(std::vector<Entry> list) {
    std::vector<std::string> out;
    for (auto& e : list) out.push_back(e.name);
    return out;
  }
  static std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  }
  std::string root;
  kxFileDir* scanner = nullptr;
};

// There is no model until a scan has finished. Scanning an empty folder still hands over a model,
// whose top node has no children.
TEST_F(FileDir, NoModelBeforeAScanAndAnEmptyFolderGivesABareTopNode) {
  EXPECT_EQ(kxFileDir_getModel(scanner), nullptr);
  EXPECT_TRUE(scan({}, true, true).empty());
  EXPECT_NE(kxFileDir_getModel(scanner), nullptr);
}

// With listFiles false the three files are left out. Each folder is a type 0 node whose path is
// the root plus "/" plus its name. The entries are sorted because the model keeps the system's
// reading order.
TEST_F(FileDir, FoldersOnlyGiveTypedNodesWithFullPaths) {
  dir("one"), dir("two"), file("a"), file("b"), file("c");
  auto found = scan({}, false, false);
  std::sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.name < b.name; });
  EXPECT_EQ(found, (std::vector<Entry>{{"one", 0, root + "/one"}, {"two", 0, root + "/two"}}));
}

TEST_F(FileDir, PatternsMatchNameEndingsExactly) {
  for (const char* n : {"a.txt", "a.TXT", "a.txt.bak", "b.txt.txt", ".hidden.txt"}) file(n);
  dir("sub");
  struct Case {
    std::vector<const char*> patterns;
    std::vector<std::string> expected;
  } cases[] = {
      {{".txt"}, {".hidden.txt", "a.txt", "b.txt.txt", "sub"}},
      {{"*.*"}, {".hidden.txt", "a.TXT", "a.txt", "a.txt.bak", "b.txt.txt", "sub"}},
      {{}, {".hidden.txt", "a.TXT", "a.txt", "a.txt.bak", "b.txt.txt", "sub"}},
      {{".png", ".bak"}, {"a.txt.bak", "sub"}},
  };
  for (auto& c : cases) EXPECT_EQ(sorted(names(scan(c.patterns, false, true))), c.expected);
}

// A link back to the parent would loop for ever if entered; a FIFO is listed as a file and never
// opened; an unreadable folder is listed as a file.
TEST_F(FileDir, RecursiveScansAreFlatSubfolderContentsFirstAndNeverEnterLinks) {
  dir("sub/deep"), file("sub/deep/d.txt"), file("sub/s.txt"), file("top.txt"), file(".dot");
  // "sub/up" points at "..", which is the scanned root itself.
  ASSERT_EQ(symlink("..", (root + "/sub/up").c_str()), 0);
  ASSERT_EQ(mkfifo((root + "/pipe").c_str(), 0600), 0);
  dir("locked"), file("locked/inside.txt");
  chmod((root + "/locked").c_str(), 0);
  // When the tests run as root, reading still succeeds despite mode 0. The locked folder is then
  // entered, so the expected list and type branch on lockedOut.
  bool lockedOut = access((root + "/locked").c_str(), R_OK) != 0;  // root reads everything

  auto found = scan({}, true, true);
  auto list = names(found);
  auto pos = [&](const std::string& n) { return std::find(list.begin(), list.end(), n) - list.begin(); };
  std::vector<std::string> expected{"sub", "deep", "d.txt", "s.txt", "up", "top.txt", ".dot", "pipe", "locked"};
  if (!lockedOut) expected.push_back("inside.txt");
  EXPECT_EQ(sorted(list), sorted(expected));
  // A folder's contents come before the folder itself: d.txt, then deep, then sub.
  EXPECT_LT(pos("d.txt"), pos("deep"));
  EXPECT_LT(pos("deep"), pos("sub"));
  EXPECT_LT(pos("s.txt"), pos("sub"));
  for (auto& e : found) {
    if (e.name == "up") {
      EXPECT_EQ(e.type, 0) << "a link to a folder is a folder";
    }
    if (e.name == "pipe") {
      EXPECT_EQ(e.type, 1);
    }
    if (e.name == "locked") {
      EXPECT_EQ(e.type, lockedOut ? 1 : 0);
    }
    if (e.name == "d.txt") {
      EXPECT_EQ(e.path, root + "/sub/deep/d.txt");
    }
  }
  // If the link had been entered, the root's contents, top.txt among them, would appear a second
  // time.
  EXPECT_EQ(std::count(list.begin(), list.end(), "top.txt"), 1) << "the link was entered";
}

TEST_F(FileDir, AScanWhileOneRunsIsRefusedAndANullPathScansTheSameFolderAgain) {
  // 2000 files make the scan long enough that it is probably still running. The refusal is checked
  // only while isRunning says so, so a scan that has already finished does not fail the test.
  for (int i = 0; i < 2000; ++i) file("f" + std::to_string(i));
  kxString* p = kxString_ctor(nullptr, true);
  kxString_set(p, root.c_str());
  ASSERT_TRUE(kxFileDir_scan(scanner, p, nullptr, 0, 1));
  if (kxThread_isRunning(scanner)) {
    EXPECT_FALSE(kxFileDir_scan(scanner, nullptr, nullptr, 0, 0));
  }
  kxThread_join(scanner);
  kxOOP_release(p);
  kxBaseModel* first = kxFileDir_getModel(scanner);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(entries().size(), 2000u);
  // The extra reference keeps the first model alive after the second scan hands over a new one.
  // The final release drops that reference.
  kxBaseClass_ref(first);  // kept past the next scan
  // A null path and null patterns scan the previous folder again and find the same 2000 entries.
  ASSERT_TRUE(kxFileDir_scan(scanner, nullptr, nullptr, 0, 1));
  kxThread_join(scanner);
  EXPECT_EQ(entries().size(), 2000u);
  EXPECT_NE(kxFileDir_getModel(scanner), first);
  EXPECT_EQ(kxBaseModel_getObjectsCount(first), kxBaseModel_getObjectsCount(kxFileDir_getModel(scanner)));
  kxOOP_release(first);
}

// Folders removed while the worker walks them: entries that are gone are simply not found, and
// the scan ends with what it saw.
TEST_F(FileDir, FoldersVanishingDuringARecursiveScanEndItCleanly) {
  for (int d = 0; d < 20; ++d) {
    dir("d" + std::to_string(d));
    for (int i = 0; i < 100; ++i) file("d" + std::to_string(d) + "/f" + std::to_string(i));
  }
  kxString* p = kxString_ctor(nullptr, true);
  kxString_set(p, root.c_str());
  ASSERT_TRUE(kxFileDir_scan(scanner, p, nullptr, 1, 1));
  kxOOP_release(p);
  std::error_code ignored;
  for (int d = 19; d >= 0; --d) fs::remove_all(root + "/d" + std::to_string(d), ignored);
  kxThread_join(scanner);
  ASSERT_NE(kxFileDir_getModel(scanner), nullptr);
  // There are 20 folders of 100 files each, removed from the last folder down while the worker
  // runs. At most every folder plus its files is found: 20 × 101 = 2020.
  EXPECT_LE(entries().size(), 20u * 101u);
}

TEST_F(FileDir, DestroyingARunningScannerWaitsForItsWorker) {
  for (int i = 0; i < 3000; ++i) file("g" + std::to_string(i));
  kxString* p = kxString_ctor(nullptr, true);
  kxString_set(p, root.c_str());
  ASSERT_TRUE(kxFileDir_scan(scanner, p, nullptr, 1, 1));
  kxOOP_release(p);
  // Releasing the scanner while its worker runs must wait for the worker to finish. scanner is set
  // to null so that TearDown does not release it a second time.
  kxOOP_release(scanner);  // under the address sanitizer a worker outliving its scanner shows
  scanner = nullptr;
}

TEST_F(FileDir, NodesCloneTheirPathAndType) {
  kxFileDirNode* node = kxFileDirNode_ctor(nullptr, true);
  EXPECT_EQ(kxFileDirNode_getType(node), kxFileDirNode_File);
  EXPECT_STREQ(kxString_get(kxFileDirNode_getPath(node)), "");
  kxString* p = kxString_ctor(nullptr, true);
  kxString_set(p, "/a/b");
  kxFileDirNode_setPath(node, p);
  // setPath with null leaves "/a/b" in place, as the copy's path shows.
  kxFileDirNode_setPath(node, nullptr);
  kxFileDirNode_setType(node, kxFileDirNode_Directory);
  auto* copy = static_cast<kxFileDirNode*>(kxBaseClass_clone(node, static_cast<kxBaseClass*>(kxFileDirNode_newop())));
  ASSERT_NE(copy, nullptr);
  // The clone holds its own path string with the same text, and it keeps the type.
  EXPECT_NE(kxFileDirNode_getPath(copy), kxFileDirNode_getPath(node));
  EXPECT_STREQ(kxString_get(kxFileDirNode_getPath(copy)), "/a/b");
  EXPECT_EQ(kxFileDirNode_getType(copy), kxFileDirNode_Directory);
  kxOOP_release(copy);
  kxOOP_release(node);
  kxOOP_release(p);
}

}  // namespace

namespace {

// Reuses the temporary folder, scanner and cleanup of FileDir.
class FileDirView : public FileDir {};

TEST_F(FileDirView, ShowsOneRowPerEntryWithItsTypeAndIcon) {
  dir("folder"), file("file.txt");
  scan({}, false, true);
  kxBaseModel* model = kxFileDir_getModel(scanner);
  kxGuiDefaults_setDecorator(kxBaseDecorator_newDecoratorFromName("kestrix"));  // handed over
  kxFileDirView* view = kxFileDirView_ctor(nullptr, true);
  kxBaseView_setViewModel(view, model);
  kxTreeWidgetElement* rootRow = kxTreeWidget_getRootElement(view->treeWidget);
  ASSERT_NE(rootRow->children, nullptr);
  std::vector<std::string> rows;
  for (kxListItem* item = rootRow->children->first; item; item = item->next) {
    auto* row = static_cast<kxTreeWidgetElement*>(item->data);
    // Column 0 holds the entry's name and column 1 holds "Folder" or "File". Each row has an icon
    // in column 0, which comes from the decorator set above.
    rows.push_back(std::string(kxString_get(kxTreeWidgetElement_getText(row, 0))) + ":" +
                   kxString_get(kxTreeWidgetElement_getText(row, 1)));
    EXPECT_NE(kxTreeWidgetElement_getImage(row, 0), nullptr);
  }
  // The model's order is the system's reading order.
  std::vector<std::string> expected;
  // The expected rows are built from the model's own order, so the view must keep that order.
  for (auto& e : entries()) expected.push_back(e.name + (e.type == 0 ? ":Folder" : ":File"));
  EXPECT_EQ(rows, expected);
  EXPECT_EQ(sorted(rows), (std::vector<std::string>{"file.txt:File", "folder:Folder"}));
  EXPECT_STREQ(kxString_get(kxTreeWidget_getColumnText(view->treeWidget, 1)), "Type");
  kxOOP_release(view);
}

}  // namespace

namespace {

// The GUI manager keeps running frames while a large folder is scanned; the loop learns of the end
// by polling.
TEST_F(FileDir, AFolderIsScannedWhileTheGuiManagerRunsFrames) {
  // 5000 empty files make the scan span several frames.
  for (int i = 0; i < 5000; ++i) {
    std::FILE* f = std::fopen((root + "/e" + std::to_string(i)).c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
  }
  kxGuiManager* gui = kxGuiManager_ctor(nullptr, true);
  kxWidget* main = make(nullptr, {0, 0, 100, 100});
  // The manager gets a main widget, so that kxGuiManager_loop has a window to run frames for.
  kxGuiManager_setMainWidget(gui, main);
  kxString* p = kxString_ctor(nullptr, true);
  kxString_set(p, root.c_str());
  ASSERT_TRUE(kxFileDir_scan(scanner, p, nullptr, 0, 1));
  kxOOP_release(p);
  int frames = 0;
  // The model appears only once the worker hands it over whole. Each pass runs one frame until
  // then, and the first model seen already holds all 5000 entries.
  while (!kxFileDir_getModel(scanner)) {
    kxGuiManager_loop(gui);
    ++frames;
  }
  EXPECT_GT(frames, 0);
  EXPECT_EQ(kxBaseModel_getObjectsCount(kxFileDir_getModel(scanner)), 5000);
  kxOOP_release(gui);
  kxOOP_release(main);
}

}  // namespace
