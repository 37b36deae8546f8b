// The file dialog over a temporary folder: what it lists and in what order, the filters, going up
// and into folders, the four modes run through their modal loop (the test acts from "sigIdle"
// with events pushed into the GUI manager), the overwrite question about the exact file save mode
// writes, the previews, and the path chooser built on the dialog.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "kxBaseDecorator.h"
#include "kxComboBox.h"
#include "kxCu.h"
#include "kxFileDirChooser.h"
#include "kxGuiDefaults.h"
#include "kxHeader.h"
#include "kxImage.h"
#include "kxImageLoader.h"
#include "kxImagePreviewCB.h"
#include "kxKeys.h"
#include "kxLabel.h"
#include "kxVBoxLayout.h"
#include "kxLineEdit.h"
#include "kxMessageBox.h"
#include "kxOpenFileDialog.h"
#include "kxPtrList.h"
#include "kxPushButton.h"
#include "kxString.h"
#include "kxStringArray.h"
#include "kxGuiTestFonts.h"
#include "kxTestHangLimit.h"
#include "kxTextFileDialogCB.h"
#include "kxTextWidget.h"
#include "kxTreeWidget.h"
#include "kxTreeWidgetElement.h"
#include "kxTypedArrays.h"
#include "kxWindowTest.h"
#include "kxgui.h"
#include "kximage.h"
#include "kxos.h"

namespace fs = std::filesystem;

namespace {

using OpenFileDialogNames = std::vector<std::string>;

// What the test does on each idle frame of a running dialog: step counts from 0; answers false
// once it has nothing more to do.
std::function<bool(kxOpenFileDialog*, int step)> actOpenFileDialog;
// What the test does with a message box the dialog runs, once it has been shown for a frame.
std::function<void(kxMessageBox*)> answer;
int boxFrames = 0;
// When the idle driver began to wait for the running dialog's listing (none at the epoch); it acts
// regardless after ten seconds.
std::chrono::steady_clock::time_point listingSince;

template <class W>
W* lastChildOf(kxWidget* parent) {
  for (kxInt32 i = kxTree_getChildCount(parent) - 1; i >= 0; --i) {
    if (auto* w = kxOOP_cast<W>(kxTree_getChildAt(parent, i))) return w;
  }
  return nullptr;
}

std::vector<kxTreeWidgetElement*> rowsOf(kxTreeWidget* tree) {
  std::vector<kxTreeWidgetElement*> out;
  kxTreeWidgetElement* top = kxTreeWidget_getRootElement(tree);
  for (kxListItem* item = top->children->first; item; item = item->next) out.push_back(static_cast<kxTreeWidgetElement*>(item->data));
  return out;
}

std::string cell(kxTreeWidgetElement* row, kxInt32 column) { return kxString_get(kxTreeWidgetElement_getText(row, column)); }

class FileDialog : public kxWindowTest {
 protected:
  static void SetUpTestSuite() {
    kxWindowTest::SetUpTestSuite();
    kxTestFonts_load();
    kximageClassInit();  // the PNG reader, as programs start it before the toolkit
    kxguiMain();
  }
  void SetUp() override {
    kxWindowTest::SetUp();
    look = new kxGuiTestKestrixLook;
    kxGuiDefaults_setFont(kxTestFonts_sans14());
    char pattern[] = "/tmp/kxfiledlgXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    char full[kxOS_FullPathSize];
    folder = kxOS_getFullPath(pattern, full);
    for (const char* name : {"a.txt", "a.TXT", "b.png", "notes.md", "README", ".hidden.txt"}) write(name, "abc");
    write("empty.txt", "");
    fs::create_directories(folder + "/sub");
    fs::create_directories(folder + "/.git");
    write("sub/inner.txt", "inner");
    ASSERT_EQ(mkfifo((folder + "/pipe.txt").c_str(), 0600), 0);
    fs::create_directory_symlink(folder, folder + "/loop");
    idle = kxObject_ctor(nullptr, true);
    kxSigSlot_connect(manager, "sigIdle", idle, "onIdle", &onIdle);
    current = this;
    steps = 0;
  }
  void TearDown() override {
    actOpenFileDialog = nullptr;
    answer = nullptr;
    kxOOP_release(idle);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    kxGuiDefaults_setFont(nullptr);
    delete look;
    kxWindowTest::TearDown();
  }

  void write(const std::string& name, const std::string& text) { std::ofstream(folder + "/" + name) << text; }
  kxString* str(const std::string& text) { return kxString_newString(text.c_str()); }

  // A dialog over the folder, listed as its first painted frame would list it, once frames have
  // made its rows.
  kxOpenFileDialog* open(kxInt32 mode, const char* filter = "Text (*.txt);All (*.*)", kxUInt8 preview = 1) {
    kxOpenFileDialog* dialog = kxOpenFileDialog_ctor(nullptr, true);
    kxOpenFileDialog_init(dialog, nullptr, str("Open"), str(folder), filter ? str(filter) : nullptr, mode, preview);
    kxWidget_realized(dialog);
    listed(dialog);
    return dialog;
  }
  // Runs frames until the dialog's listing has ended; gives up at the hang limit.
  void listed(kxOpenFileDialog* dialog) {
    auto deadline = std::chrono::steady_clock::now() + kxTestHangLimit;
    while (kxOpenFileDialog_isListing(dialog) && std::chrono::steady_clock::now() < deadline) frame();
    ASSERT_FALSE(kxOpenFileDialog_isListing(dialog));
  }
  static kxTreeWidgetElement* row(kxOpenFileDialog* dialog, const std::string& name) {
    for (kxTreeWidgetElement* r : rowsOf(dialog->fileTree)) {
      if (cell(r, 0) == name) return r;
    }
    return nullptr;
  }
  static void select(kxOpenFileDialog* dialog, const std::string& name) {
    kxTreeWidget_clearSelection(dialog->fileTree);
    kxPtrList* list = kxPtrList_ctor(nullptr, true);
    if (kxTreeWidgetElement* r = row(dialog, name)) kxList_pushBack(list, r);
    kxTreeWidget_setSelectedElements(dialog->fileTree, list);
    kxOOP_release(list);
  }
  // Folder rows and file rows, each sorted by name; folders must all come first.
  static std::pair<OpenFileDialogNames, OpenFileDialogNames> listing(kxOpenFileDialog* dialog) {
    OpenFileDialogNames folders, files;
    for (kxTreeWidgetElement* r : rowsOf(dialog->fileTree)) {
      bool folderRow = cell(r, 1) == "Folder";
      EXPECT_TRUE(folderRow || cell(r, 1) == "File");
      if (folderRow) {
        EXPECT_TRUE(files.empty()) << "folder " << cell(r, 0) << " after a file";
      }
      (folderRow ? folders : files).push_back(cell(r, 0));
    }
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());
    return {folders, files};
  }
  // A press and release at the middle of the widget, after laying the tree out as a frame would.
  void clickOn(kxWidget* w) {
    kxWidget_validate(root);
    kxPoint at = kxWidget_getAbsolutePos(w);
    kxSize s = kxWidget_getSize(w);
    pushMouse(kxEventType_MousePress, at.x + s.w / 2, at.y + s.h / 2);
    pushMouse(kxEventType_MouseRelease, at.x + s.w / 2, at.y + s.h / 2);
  }
  // Two clicks on the row, the second a double press, as the window layer reports them.
  void doubleClick(kxOpenFileDialog* dialog, const std::string& name) {
    kxWidget_validate(root);
    kxTreeWidgetElement* r = row(dialog, name);
    ASSERT_NE(r, nullptr);
    kxPoint at = kxWidget_getAbsolutePos(dialog->fileTree);
    int x = at.x + r->rect.x + 30;
    int y = at.y + kxWidget_getHeight(dialog->fileTree->header) + r->rect.y + r->rect.h / 2;
    for (kxInt32 press : {kxEventType_MousePress, kxEventType_MouseDoublePress}) {
      pushMouse(press, x, y);
      pushMouse(kxEventType_MouseRelease, x, y);
    }
  }
  static kxPushButton* buttonNamed(kxWidget* in, const char* text) {
    kxPtrArray* all = kxPtrArray_ctor(nullptr, true);
    kxTree_getAllChildren(in, "kxPushButton", all);
    kxPushButton* found = nullptr;
    for (kxInt32 i = 0; i < kxContainer_getSize(all) && !found; ++i) {
      auto* b = static_cast<kxPushButton*>(kxArray_getAt(all, i));
      if (std::string(kxString_get(kxBaseButton_getText(b))) == text) found = b;
    }
    kxOOP_release(all);
    return found;
  }

  std::string folder;
  kxGuiTestKestrixLook* look = nullptr;
  kxObject* idle = nullptr;
  int steps = 0;
  static FileDialog* current;

 private:
  // Acts on the running dialog (realized on its first idle frame: frames here paint nothing) once
  // its listing has ended; ends a runaway loop with -99.
  static void onIdle(kxObject*) {
    kxOpenFileDialog* dialog = lastChildOf<kxOpenFileDialog>(current->root);
    if (!dialog) return;
    if (kxMessageBox* box = lastChildOf<kxMessageBox>(dialog)) {
      if (++boxFrames == 2 && answer) answer(box);
      if (boxFrames > 40) kxDialog_done(box, -99);
      return;
    }
    boxFrames = 0;
    if (!dialog->isRealized) {
      dialog->isRealized = 1;
      kxWidget_realized(dialog);
    }
    auto now = std::chrono::steady_clock::now();
    if (kxOpenFileDialog_isListing(dialog)) {
      if (listingSince == std::chrono::steady_clock::time_point{}) listingSince = now;
      if (now - listingSince < kxTestHangLimit) return;
    }
    listingSince = {};
    if (current->steps > 60 || !actOpenFileDialog || !actOpenFileDialog(dialog, current->steps)) kxDialog_done(dialog, -99);
    ++current->steps;
  }
};
FileDialog* FileDialog::current = nullptr;

TEST_F(FileDialog, ListsFoldersFirstLeavesHiddenEntriesOutAndFiltersFilesOnly) {
  struct Case {
    kxInt32 mode;
    kxInt32 filter;
    OpenFileDialogNames files;
  };
  const OpenFileDialogNames folders{"loop", "sub"};  // the link to the folder itself is listed, not entered
  const Case cases[] = {
      {0, 0, {"a.txt", "empty.txt", "pipe.txt"}},
      {0, 1, {"README", "a.TXT", "a.txt", "b.png", "empty.txt", "notes.md", "pipe.txt"}},
      {3, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " filter " << c.filter);
    kxOpenFileDialog* dialog = open(c.mode);
    kxComboBox_setCurrentIndex(dialog->typeCombo, c.filter);  // relists
    listed(dialog);
    auto [folderRows, fileRows] = listing(dialog);
    EXPECT_EQ(folderRows, folders);
    EXPECT_EQ(fileRows, c.files);
    EXPECT_EQ(std::string(kxString_get(kxLineEdit_getText(dialog->pathEdit))), folder);
    kxOOP_release(dialog);
  }
}

TEST_F(FileDialog, CellsHoldPathsTypesAndSizes) {
  kxOpenFileDialog* dialog = open(0);
  char zero[64];
  kxCu_formatByteSize(0, zero);
  kxTreeWidgetElement* empty = row(dialog, "empty.txt");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(cell(empty, 2), zero);
  kxString* path = nullptr;
  ASSERT_TRUE(kxObject_getProperty(row(dialog, "sub"), "__fdabspath", "kxString", &path));
  EXPECT_EQ(std::string(kxString_get(path)), folder + "/sub/");
  kxInt32 type = -1;
  ASSERT_TRUE(kxObject_getProperty(empty, "__fdtype", "kxInt", &type));
  EXPECT_EQ(type, 1);
  EXPECT_FALSE(cell(empty, 4).empty());
  kxOOP_release(dialog);
}

// A typed path is made canonical when it resolves, so that going up from it leaves the folder it
// names; one that does not resolve lists nothing and leaves the dialog usable.
TEST_F(FileDialog, TypedPathsWithDotsOrExtraSlashesNameTheirFolder) {
  struct Case {
    std::string typed;
    std::string current;
    OpenFileDialogNames rows;
  };
  const Case cases[] = {
      {folder + "/sub/..", folder + "/", {"a.txt", "empty.txt", "loop", "pipe.txt", "sub"}},
      {folder + "/sub///", folder + "/sub/", {"inner.txt"}},
      {folder + "//sub/./../sub/", folder + "/sub/", {"inner.txt"}},
      {folder + "/missing/..", folder + "/missing/../", {}},
  };
  kxOpenFileDialog* dialog = open(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    kxLineEdit_setText(dialog->pathEdit, str(c.typed));
    kxSigSlot_emit(dialog->pathEdit, "endEdit");
    listed(dialog);
    EXPECT_EQ(std::string(kxString_get(dialog->currentPath)), c.current);
    OpenFileDialogNames rows;
    for (kxTreeWidgetElement* r : rowsOf(dialog->fileTree)) rows.push_back(cell(r, 0));
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, c.rows);
  }
  kxString_set(dialog->currentPath, (folder + "/sub/").c_str());
  kxOpenFileDialog_slotGoToParentDir(dialog);
  EXPECT_EQ(std::string(kxString_get(dialog->currentPath)), folder + "/");
  kxOOP_release(dialog);
}

// Names are bytes: a line break or bytes that are no text stay in the row's name and path as they
// are, so the file chosen is the file on disk.
TEST_F(FileDialog, NamesWithLineBreaksOrNonTextBytesKeepTheirBytes) {
  const OpenFileDialogNames odd{"two\nlines.txt", "bad\xff\xfe.txt", "tab\tname.txt"};
  for (const std::string& name : odd) write(name, "x");
  kxOpenFileDialog* dialog = open(0);
  for (const std::string& name : odd) {
    kxTreeWidgetElement* r = row(dialog, name);
    ASSERT_NE(r, nullptr) << name;
    kxString* path = nullptr;
    ASSERT_TRUE(kxObject_getProperty(r, "__fdabspath", "kxString", &path));
    EXPECT_EQ(std::string(kxString_get(path)), folder + "/" + name);
    EXPECT_TRUE(fs::exists(kxString_get(path)));
  }
  kxOOP_release(dialog);
}

// A folder that is gone, or cannot be read, lists nothing; the dialog still goes up from it.
TEST_F(FileDialog, AMissingOrUnreadableFolderListsNothing) {
  fs::create_directories(folder + "/locked/inner");
  chmod((folder + "/locked").c_str(), 0);
  bool lockedOut = access((folder + "/locked").c_str(), R_OK) != 0;  // root reads everything
  kxOpenFileDialog* dialog = open(0);
  for (const char* name : {"/gone/", "/locked/"}) {
    SCOPED_TRACE(name);
    kxString_set(dialog->currentPath, (folder + name).c_str());
    kxOpenFileDialog_reload(dialog);
    listed(dialog);
    size_t expected = std::string(name) == "/locked/" && !lockedOut ? 1 : 0;
    EXPECT_EQ(rowsOf(dialog->fileTree).size(), expected);
    kxOpenFileDialog_slotGoToParentDir(dialog);
    listed(dialog);
    EXPECT_NE(row(dialog, "sub"), nullptr);
  }
  chmod((folder + "/locked").c_str(), 0700);
  kxOOP_release(dialog);
}

// The folder changes while a large one is still being read: only the new folder's rows show. The
// large folder may also vanish under the reader, or the dialog go before the reader ends.
TEST_F(FileDialog, ALargeFolderLeftOrRemovedWhileItIsReadNeverShows) {
  fs::create_directories(folder + "/big");
  for (int i = 0; i < 3000; ++i) std::ofstream(folder + "/big/f" + std::to_string(i) + ".txt");
  kxOpenFileDialog* dialog = open(0, "All (*.*)");
  kxString_set(dialog->currentPath, (folder + "/big").c_str());
  kxOpenFileDialog_reload(dialog);
  kxString_set(dialog->currentPath, (folder + "/sub/").c_str());
  kxOpenFileDialog_reload(dialog);
  listed(dialog);
  OpenFileDialogNames rows;
  for (kxTreeWidgetElement* r : rowsOf(dialog->fileTree)) rows.push_back(cell(r, 0));
  EXPECT_EQ(rows, OpenFileDialogNames{"inner.txt"});

  kxString_set(dialog->currentPath, (folder + "/big").c_str());
  kxOpenFileDialog_reload(dialog);
  std::error_code ignored;
  fs::remove_all(folder + "/big", ignored);
  listed(dialog);
  EXPECT_LE(rowsOf(dialog->fileTree).size(), 3000u);
  fs::create_directories(folder + "/big");
  for (int i = 0; i < 3000; ++i) std::ofstream(folder + "/big/g" + std::to_string(i));
  kxOpenFileDialog_reload(dialog);
  kxOOP_release(dialog);  // under the address sanitizer a reader outliving its dialog shows
}

TEST_F(FileDialog, DatesReadAsDayMonthYearAndTime) {
  std::string zone = getenv("TZ") ? getenv("TZ") : "";
  setenv("TZ", "UTC", 1);
  tzset();
  kxString* text = kxString_ctor(nullptr, true);
  kxOpenFileDialog_formatDate(1709629620, text);  // 5 March 2024 09:07 UTC
  EXPECT_STREQ(kxString_get(text), "5 mar 2024 09:07 ");
  kxOOP_release(text);
  if (zone.empty()) {
    unsetenv("TZ");
  } else {
    setenv("TZ", zone.c_str(), 1);
  }
  tzset();
}

TEST_F(FileDialog, FilterElementsGiveTheirPatterns) {
  struct Case {
    const char* element;
    OpenFileDialogNames patterns;
  };
  const Case cases[] = {{"Images (*.png *.jpg)", {".png", ".jpg"}},
                        {"All files (*.*)", {"*.*"}},
                        {"Text (*.txt)", {".txt"}},
                        {"No parentheses", {}},
                        {nullptr, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element ? c.element : "null");
    kxStringArray* out = kxStringArray_ctor(nullptr, true);
    kxOpenFileDialog_extractFilters(c.element, out);
    OpenFileDialogNames got;
    for (kxInt32 i = 0; i < kxContainer_getSize(out); ++i) got.push_back(kxString_get(static_cast<kxString*>(kxArray_getAt(out, i))));
    EXPECT_EQ(got, c.patterns);
    kxOOP_release(out);
  }
}

TEST_F(FileDialog, GoingUpDropsTheLastFolderAndKeepsTheRoot) {
  const std::pair<const char*, const char*> cases[] = {{"/Users/bob/Documents/", "/Users/bob/"},
                                                       {"/Users/bob/Documents", "/Users/bob/"},
                                                       {"/Users/", "/"},
                                                       {"/", "/"},
                                                       {"/Users", "/Users"}};
  kxOpenFileDialog* dialog = open(0);
  for (auto [from, to] : cases) {
    kxString_set(dialog->currentPath, from);
    kxOpenFileDialog_slotGoToParentDir(dialog);
    EXPECT_STREQ(kxString_get(dialog->currentPath), to) << from;
  }
  kxOOP_release(dialog);
}

TEST_F(FileDialog, OpenEntersASelectedFolderThenAnswersTheChosenFile) {
  kxString* out = kxString_ctor(nullptr, true);
  actOpenFileDialog = [this](kxOpenFileDialog* d, int step) {
    switch (step) {
      case 0: select(d, "sub"); clickOn(d->acceptButton); return true;  // enters sub
      case 1: select(d, "inner.txt"); clickOn(d->acceptButton); return true;
      default: return step < 5;
    }
  };
  EXPECT_TRUE(kxOpenFileDialog_getOpenFileName(nullptr, str("Open"), str(folder), str("All (*.*)"), out, 0));
  EXPECT_EQ(std::string(kxString_get(out)), folder + "/sub/inner.txt");
  EXPECT_EQ(lastChildOf<kxOpenFileDialog>(root), nullptr);  // released
  kxOOP_release(out);
}

TEST_F(FileDialog, DoubleClicksEnterFoldersAndChooseFiles) {
  OpenFileDialogNames inside;
  actOpenFileDialog = [&, this](kxOpenFileDialog* d, int step) {
    if (step == 0) doubleClick(d, "sub");
    if (step == 1) {
      for (kxTreeWidgetElement* r : rowsOf(d->fileTree)) inside.push_back(cell(r, 0));
      doubleClick(d, "inner.txt");
    }
    return step < 5;
  };
  kxString* out = kxString_ctor(nullptr, true);
  EXPECT_TRUE(kxOpenFileDialog_getOpenFileName(nullptr, str("Open"), str(folder), nullptr, out, 0));
  EXPECT_EQ(inside, OpenFileDialogNames{"inner.txt"});
  EXPECT_EQ(std::string(kxString_get(out)), folder + "/sub/inner.txt");
  kxOOP_release(out);
}

TEST_F(FileDialog, EscapeCancelsAndLeavesTheResultAlone) {
  kxString* out = kxString_ctor(nullptr, true);
  kxString_set(out, "kept");
  actOpenFileDialog = [this](kxOpenFileDialog* d, int step) {
    if (step == 0) {
      select(d, "a.txt");
      pushKey(kxEventType_KeyPress, kxKey_Escape);
      pushKey(kxEventType_KeyRelease, kxKey_Escape);
    }
    return step < 5;
  };
  EXPECT_FALSE(kxOpenFileDialog_getOpenFileName(nullptr, str("Open"), str(folder), nullptr, out, 1));
  EXPECT_STREQ(kxString_get(out), "kept");
  EXPECT_LT(steps, 5);  // closed by the key, not by the test's time limit
  kxOOP_release(out);
}

// Save mode asks before overwriting exactly the file it hands back: the typed name with the
// filter's extension when it has another or none, nothing added for the catch-all.
TEST_F(FileDialog, SaveAsksAboutTheExactFileItWrites) {
  struct Case {
    const char* typed;
    const char* filter;
    const char* written;
    bool asked;
  };
  const Case cases[] = {
      {"a", "Text (*.txt)", "a.txt", true},
      {"notes.md", "Text (*.txt)", "notes.md.txt", false},  // notes.md exists, but is not written
      {"new", "All files (*.*)", "new", false},
      {"b.png", "All files (*.*)", "b.png", true},
      {"report", "PNG (*.png)", "report.png", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    steps = 0;
    int questions = 0;
    actOpenFileDialog = [&, this](kxOpenFileDialog* d, int step) {
      if (step == 0) kxLineEdit_setText(d->nameEdit, str(c.typed));
      if (step % 3 == 0) clickOn(d->acceptButton);
      return step < 20;
    };
    // Answers No to the first question (the dialog stays open), Yes to the next.
    answer = [&, this](kxMessageBox* box) {
      ++questions;
      clickOn(buttonNamed(box, questions == 1 ? "No" : "Yes"));
    };
    kxString* out = kxString_ctor(nullptr, true);
    EXPECT_TRUE(kxOpenFileDialog_getSaveFileName(nullptr, str("Save"), str(folder), str(c.filter), out, 0));
    EXPECT_EQ(std::string(kxString_get(out)), folder + "/" + c.written);
    EXPECT_EQ(questions, c.asked ? 2 : 0);
    kxOOP_release(out);
  }
  answer = nullptr;
}

TEST_F(FileDialog, SaveRefusesAnEmptyName) {
  int messages = 0;
  actOpenFileDialog = [this](kxOpenFileDialog* d, int step) {
    if (step == 0) clickOn(d->acceptButton);
    if (step == 3) kxDialog_reject(d);
    return true;
  };
  answer = [&, this](kxMessageBox* box) {
    ++messages;
    clickOn(buttonNamed(box, "Ok"));
  };
  kxString* out = kxString_ctor(nullptr, true);
  EXPECT_FALSE(kxOpenFileDialog_getSaveFileName(nullptr, str("Save"), str(folder), nullptr, out, 0));
  EXPECT_EQ(messages, 1);
  kxOOP_release(out);
  answer = nullptr;
}

TEST_F(FileDialog, ADirectoryPickAnswersTheSelectedFolder) {
  actOpenFileDialog = [this](kxOpenFileDialog* d, int step) {
    if (step == 0) {
      EXPECT_FALSE(kxWidget_isVisible(d->nameEdit));
      EXPECT_EQ(d->previewBox, nullptr);
      select(d, "sub");
      clickOn(d->acceptButton);
    }
    return step < 5;
  };
  kxString* out = kxString_ctor(nullptr, true);
  EXPECT_TRUE(kxOpenFileDialog_getDirectory(nullptr, str("Folder"), str(folder), out));
  EXPECT_EQ(std::string(kxString_get(out)), folder + "/sub/");
  kxOOP_release(out);
}

TEST_F(FileDialog, ScaleRatioIsClamped) {
  for (auto [given, kept] : {std::pair{5.0, 1.0}, {0.1, 0.3}, {0.5, 0.5}}) {
    kxOpenFileDialog_setScaleRatio(given);
    EXPECT_DOUBLE_EQ(kxOpenFileDialog_getScaleRatio(), kept);
  }
}

TEST_F(FileDialog, ProvidersAreFoundByExtensionFirstRegisteredFirst) {
  struct Case {
    const char* extension;
    const char* provider;  // class name, or null for none
  };
  const Case cases[] = {{"PNG", "kxImagePreviewCB"}, {"txt", "kxTextFileDialogCB"}, {"*", "kxTextFileDialogCB"},
                        {"md", nullptr}};
  for (const Case& c : cases) {
    kxOpenFileDialogCB* provider = kxOpenFileDialog_getPreviewCB(c.extension);
    EXPECT_STREQ(provider ? provider->classRecord->name : nullptr, c.provider) << c.extension;
    kxOOP_release(provider);
  }
  EXPECT_TRUE(kxOpenFileDialog_registerPreviewCB("kxTextFileDialogCB"));  // registered already
  EXPECT_FALSE(kxOpenFileDialog_registerPreviewCB("kxLabel"));            // not a provider
  EXPECT_FALSE(kxOpenFileDialog_registerPreviewCB("kxNoSuchClass"));
}

// The text preview shows the file's head up to a zero byte, its breaks written out for the
// markup reader, and the continuation line; what is not a readable regular file (a pipe would
// block the window) shows "Invalid file".
TEST_F(FileDialog, TheTextPreviewShowsTheHeadOfRegularFilesOnly) {
  const std::string more = "\\n\\n(Continue...)";
  struct Case {
    const char* what;
    std::string content;  // written to the file unless empty
    std::string name;
    std::string shown;
  };
  const Case cases[] = {
      {"three bytes", "abc", "three.txt", "abc" + more},
      {"lines", "a\nb", "lines.txt", "a\\nb" + more},
      {"long", std::string(20000, 'x'), "long.txt", std::string(kxTextFileDialogCB_MaxBytes, 'x') + more},
      {"zero byte", std::string("ab\0cd", 5), "zero.txt", "ab" + more},
      {"pipe", "", "pipe.txt", "Invalid file"},
      {"folder", "", "sub", "Invalid file"},
      {"missing", "", "missing.txt", "Invalid file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.content.empty()) write(c.name, c.content);
    kxOpenFileDialogCB* provider = kxOpenFileDialog_getPreviewCB("txt");
    ASSERT_NE(provider, nullptr);
    auto* widget = static_cast<kxTextWidget*>(kxOpenFileDialogCB_getPreviewWidget(provider));
    kxStringArray* paths = kxStringArray_ctor(nullptr, true);
    kxArray_pushBack(paths, str(folder + "/" + c.name));
    kxOpenFileDialogCB_slotFileSelectionChanged(provider, paths);
    EXPECT_EQ(std::string(kxString_get(kxTextWidget_getText(widget))), c.shown);
    kxOOP_release(paths);
    kxOOP_release(widget);
    kxOOP_release(provider);
  }
}

TEST_F(FileDialog, TheImagePreviewShowsTheImageAndItsMeasures) {
  kxImage* icon = kxBaseDecorator_getImage(kxWidget_getDecorator(root), "kx_dir");
  ASSERT_NE(icon, nullptr);
  std::string path = folder + "/icon.png";
  ASSERT_TRUE(kxImageLoader_save(path.c_str(), icon));
  auto* provider = kxOOP_cast<kxImagePreviewCB>(kxOpenFileDialog_getPreviewCB("png"));
  ASSERT_NE(provider, nullptr);
  kxWidget* widget = kxOpenFileDialogCB_getPreviewWidget(provider);
  kxStringArray* paths = kxStringArray_ctor(nullptr, true);
  kxArray_pushBack(paths, str(path));
  kxOpenFileDialogCB_slotFileSelectionChanged(provider, paths);
  char expected[96];
  std::snprintf(expected, sizeof expected, "w: %d px, h: %d px, depth: %d", kxImage_getWidth(icon), kxImage_getHeight(icon),
                static_cast<int>(kxImage_getDepth(icon)));
  EXPECT_STREQ(kxString_get(kxLabel_getText(provider->label)), expected);
  kxOOP_release(paths);
  kxOOP_release(widget);
  kxOOP_release(provider);
  kxOOP_release(icon);
}

TEST_F(FileDialog, TheDialogPreviewsFilesWithAnExtensionWhenAsked) {
  struct Case {
    kxUInt8 preview;
    const char* selected;
    const char* provider;
  };
  const Case cases[] = {{1, "README", nullptr},  // no extension: the pane stays as it is
                        {1, "a.txt", "kxTextFileDialogCB"},
                        {1, "notes.md", "kxTextFileDialogCB"},  // through the catch-all
                        {1, "b.png", "kxImagePreviewCB"},
                        {0, "a.txt", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected);
    kxOpenFileDialog* dialog = open(0, "All (*.*)", c.preview);
    select(dialog, c.selected);
    EXPECT_EQ(std::string(kxString_get(kxLineEdit_getText(dialog->nameEdit))), c.selected);
    kxOpenFileDialogCB* shown = dialog->currentPreview;
    EXPECT_STREQ(shown ? shown->classRecord->name : nullptr, c.provider);
    EXPECT_EQ(kxLayout_getCount(dialog->previewLayout), c.provider ? 1 : 0);
    kxOOP_release(dialog);
  }
}

// Counts the chooser's "sigChoosed".
int chosenCount = 0;
void onChosenOpenFileDialog(kxObject*) { ++chosenCount; }

TEST_F(FileDialog, TheChooserReportsEditsAndAcceptedChoicesOnly) {
  kxFileDirChooser* chooser = kxFileDirChooser_ctor(nullptr, true);
  kxObject* listener = kxObject_ctor(nullptr, true);
  kxSigSlot_connect(chooser, "sigChoosed", listener, "onChosen", &onChosenOpenFileDialog);
  chosenCount = 0;
  kxFileDirChooser_setPath(chooser, str("/tmp/x"));
  EXPECT_EQ(chosenCount, 0);
  kxSigSlot_emit(chooser->lineEdit, "endEdit");
  EXPECT_EQ(chosenCount, 1);

  kxFileDirChooser_setType(chooser, 2);  // no such type: nothing opens
  kxFileDirChooser_slotClicked(chooser);
  EXPECT_EQ(steps, 0);

  kxFileDirChooser_setType(chooser, kxFileDirChooserType_Directory);
  actOpenFileDialog = [this](kxOpenFileDialog* d, int step) {
    if (step == 0) clickOn(d->acceptButton);
    return step < 5;
  };
  kxFileDirChooser_slotClicked(chooser);
  char home[kxOS_FullPathSize + 2], full[kxOS_FullPathSize];
  ASSERT_NE(kxOS_getFullPath(kxOS_getUserDirectory(home), full), nullptr);
  EXPECT_STREQ(kxString_get(kxFileDirChooser_getPath(chooser)), full);
  EXPECT_EQ(chosenCount, 2);

  actOpenFileDialog = [this](kxOpenFileDialog* d, int step) {
    if (step == 0) clickOn(d->cancelButton);
    return step < 5;
  };
  kxFileDirChooser_slotClicked(chooser);
  EXPECT_STREQ(kxString_get(kxFileDirChooser_getPath(chooser)), full);
  EXPECT_EQ(chosenCount, 2);
  kxOOP_release(listener);
  kxOOP_release(chooser);
}

}  // namespace
