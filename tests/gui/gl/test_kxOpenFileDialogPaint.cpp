// What the file dialog shows over a small folder: the places, the listing with its icons, and
// the text preview of a selected file with the selection marked.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kxControlsPaintTest.h"
#include "kxGroupBox.h"
#include "kxLineEdit.h"
#include "kxOpenFileDialog.h"
#include "kxPtrList.h"
#include "kxString.h"
#include "kxTreeWidget.h"
#include "kxTreeWidgetElement.h"
#include "kxgui.h"

namespace fs = std::filesystem;

namespace {

class FileDialogPaint : public ControlsPaint {
 protected:
  static void SetUpTestSuite() {
    ControlsPaint::SetUpTestSuite();
    kxguiMain();
  }
  void SetUp() override {
    ControlsPaint::SetUp();
    char pattern[] = "/tmp/kxfiledlgpaintXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    fs::create_directories(folder + "/Projects");
    std::ofstream(folder + "/notes.txt") << "First line of the notes\nSecond line\nThird line";
    std::ofstream(folder + "/report.txt") << "Report";
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    ControlsPaint::TearDown();
  }
  // The widget's pixels in the last painting.
  std::vector<kxGLPixel> block(kxWidget* w) const {
    kxPoint at0 = kxWidget_getAbsolutePos(w);
    kxSize size = kxWidget_getSize(w);
    std::vector<kxGLPixel> out;
    for (int y = at0.y; y < at0.y + size.h; ++y)
      for (int x = at0.x; x < at0.x + size.w; ++x) out.push_back(at(x, y));
    return out;
  }
  // Pixels of the widget unlike its bottom-left corner (its background) in the last painting.
  int ink(kxWidget* w) const {
    kxPoint at0 = kxWidget_getAbsolutePos(w);
    kxSize size = kxWidget_getSize(w);
    int n = 0;
    for (int y = at0.y; y < at0.y + size.h; ++y)
      for (int x = at0.x; x < at0.x + size.w; ++x) n += !(at(x, y) == at(at0.x + 2, at0.y + size.h - 3));
    return n;
  }
  std::string folder;
};

TEST_F(FileDialogPaint, ASelectedFileIsMarkedAndPreviewed) {
  constexpr int kW = 640, kH = 400;
  kxOpenFileDialog* dialog = kxOpenFileDialog_ctor(nullptr, true);
  kxOpenFileDialog_init(dialog, nullptr, kxString_newString("Open file"), kxString_newString(folder.c_str()),
                        kxString_newString("Text (*.txt);All files (*.*)"), 0, 1);
  kxWidget_setSize(dialog, kxSize{kW, kH});
  kxWidget_setVisible(dialog, true);  // exec shows it
  kxWidget_realized(dialog);          // the first painted frame lists the folder
  kxOpenFileDialog_finishListing(dialog);
  kxWidget_validate(dialog);
  paint(dialog, kW, kH, "-listed");
  std::vector<kxGLPixel> treeBefore = block(dialog->fileTree);
  int emptyPane = ink(dialog->previewBox);  // its frame and title

  kxPtrList* rows = kxPtrList_ctor(nullptr, true);
  kxTreeWidgetElement* top = kxTreeWidget_getRootElement(dialog->fileTree);
  for (kxListItem* item = top->children->first; item; item = item->next) {
    auto* row = static_cast<kxTreeWidgetElement*>(item->data);
    if (std::string(kxString_get(kxTreeWidgetElement_getText(row, 0))) == "notes.txt") kxList_pushBack(rows, row);
  }
  ASSERT_EQ(kxContainer_getSize(rows), 1);
  kxTreeWidget_setSelectedElements(dialog->fileTree, rows);
  kxOOP_release(rows);
  EXPECT_STREQ(kxString_get(kxLineEdit_getText(dialog->nameEdit)), "notes.txt");
  kxWidget_validate(dialog);
  paint(dialog, kW, kH, "-selected");
  std::vector<kxGLPixel> treeAfter = block(dialog->fileTree);
  ASSERT_EQ(treeAfter.size(), treeBefore.size());
  int changed = 0;
  for (size_t i = 0; i < treeAfter.size(); ++i) changed += !(treeAfter[i] == treeBefore[i]);
  EXPECT_GT(changed, 2000);  // the selected row is marked across its width
  ASSERT_NE(dialog->currentPreview, nullptr);
  EXPECT_GT(ink(dialog->previewBox), emptyPane + 500);  // the preview's lines of text
  kxOOP_release(dialog);
}

}  // namespace
