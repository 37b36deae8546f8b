// The message box: the buttons its bits make, in their fixed order, the icon of its kind, and
// the answers of a box run through its modal loop: the clicked button's bit, 0 on Escape and on
// the close button, 1 on Return. Inside the loop the test acts from "sigIdle", through events
// pushed into the GUI manager.
#include <functional>
#include <string>
#include <vector>

#include "kxBaseDecorator.h"
#include "kxGuiDefaults.h"
#include "kxImage.h"
#include "kxKeys.h"
#include "kxLayout.h"
#include "kxMessageBox.h"
#include "kxPicture.h"
#include "kxLabel.h"
#include "kxPushButton.h"
#include "kxScrollBar.h"
#include "kxScrollWidget.h"
#include "kxString.h"
#include "kxTypedArrays.h"
#include "kxGuiTestFonts.h"
#include "kxWindowTest.h"

namespace {

std::function<void(kxMessageBox*)> act;
int idleFrames = 0;

kxMessageBox* runningBox(kxWidget* root) {
  for (kxInt32 i = kxTree_getChildCount(root) - 1; i >= 0; --i) {
    if (auto* box = kxOOP_cast<kxMessageBox>(kxTree_getChildAt(root, i))) return box;
  }
  return nullptr;
}

// Buttons take their sizes from their texts: DejaVu Sans 14 measures them.
class MessageBox : public kxWindowTest {
 protected:
  static void SetUpTestSuite() {
    kxWindowTest::SetUpTestSuite();
    kxTestFonts_load();
  }
  void SetUp() override {
    kxWindowTest::SetUp();
    look = new kxGuiTestKestrixLook;
    kxGuiDefaults_setFont(kxFontManager_getFont("DejaVu Sans", "14", "n"));
    idle = kxObject_ctor(nullptr, true);
    kxSigSlot_connect(manager, "sigIdle", idle, "onIdle", &onIdle);
    current = this;
    idleFrames = 0;
  }
  void TearDown() override {
    act = nullptr;
    kxOOP_release(idle);
    kxGuiDefaults_setFont(nullptr);  // the rest of the defaults stay the application's
    delete look;
    kxWindowTest::TearDown();
  }
  kxGuiTestKestrixLook* look = nullptr;
  // The push buttons of a box, left to right.
  static std::vector<kxPushButton*> buttonsOf(kxMessageBox* box) { return kxGuiTest_childrenOf<kxPushButton>(box, "kxPushButton"); }
  static std::string textOf(kxPushButton* b) { return kxString_get(kxBaseButton_getText(b)); }
  // The labels of a box, top to bottom.
  static std::vector<kxLabel*> labelsOf(kxMessageBox* box) { return kxGuiTest_childrenOf<kxLabel>(box, "kxLabel"); }
  // Frames without a painter lay nothing out: the tree is laid out as a painted frame would.
  void clickOn(kxWidget* w) {
    kxWidget_validate(root);
    kxPoint at = kxWidget_getAbsolutePos(w);
    kxSize s = kxWidget_getSize(w);
    pushMouse(kxEventType_MousePress, at.x + s.w / 2, at.y + s.h / 2);
    pushMouse(kxEventType_MouseRelease, at.x + s.w / 2, at.y + s.h / 2);
  }

  kxObject* idle = nullptr;
  static MessageBox* current;

 private:
  // Acts once the box has been shown for a frame; ends a runaway loop with -99.
  static void onIdle(kxObject*) {
    kxMessageBox* box = runningBox(current->root);
    if (!box) return;
    if (++idleFrames == 2 && act) act(box);
    if (idleFrames > 40) kxDialog_done(box, -99);
  }
};
MessageBox* MessageBox::current = nullptr;

TEST_F(MessageBox, ButtonsFollowTheirFixedOrderWhateverTheBits) {
  struct Case {
    kxInt32 bits;
    std::vector<std::string> texts;
  };
  const Case cases[] = {{24, {"Yes", "No"}},
                        {1 | 4, {"Ok", "Cancel"}},
                        {31, {"Ok", "Yes", "No", "Cancel", "Close"}},
                        {32 | 64, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    kxMessageBox* box = kxMessageBox_ctor(nullptr, true);
    kxMessageBox_init(box, root, kxMessageBoxKind_Question, kxString_newString("Title"), kxString_newString("Text"), c.bits);
    kxWidget_resizeToContent(box);
    kxWidget_validate(box);
    std::vector<std::string> texts;
    int lastX = -1;
    for (kxPushButton* b : buttonsOf(box)) {
      texts.push_back(textOf(b));
      EXPECT_GT(kxWidget_getPosX(b), lastX);
      lastX = kxWidget_getPosX(b);
    }
    EXPECT_EQ(texts, c.texts);
    kxTree_deleteChild(root, box);
  }
}

TEST_F(MessageBox, EachKindShowsItsIconAndOtherKindsNone) {
  for (kxInt32 kind : {0, 1, 2, 3, 4, 5}) {
    SCOPED_TRACE(kind);
    kxMessageBox* box = kxMessageBox_ctor(nullptr, true);
    kxMessageBox_init(box, nullptr, kind, nullptr, nullptr, 4);
    kxPtrArray* pictures = kxPtrArray_ctor(nullptr, true);
    kxTree_getAllChildren(box, "kxPicture", pictures);
    ASSERT_EQ(kxContainer_getSize(pictures), 1);
    auto* picture = static_cast<kxPicture*>(kxArray_getAt(pictures, 0));
    bool known = kind >= 1 && kind <= 4;
    EXPECT_EQ(picture->image != nullptr, known);
    if (known) {
      EXPECT_EQ(kxImage_getWidth(picture->image), 48);
    }
    kxOOP_release(pictures);
    kxOOP_release(box);
  }
}

struct AnswerCase {
  const char* what;
  kxInt32 bits;
  std::function<void(kxMessageBox*)> act;
  kxInt32 answer;
};

TEST_F(MessageBox, TheModalLoopAnswersTheClickedBitZeroOnEscapeOrCloseAndOneOnReturn) {
  auto clickNth = [this](size_t n) {
    return [this, n](kxMessageBox* box) { clickOn(buttonsOf(box).at(n)); };
  };
  auto key = [this](kxInt32 code) {
    return [this, code](kxMessageBox*) {
      pushKey(kxEventType_KeyPress, code);
      pushKey(kxEventType_KeyRelease, code);
    };
  };
  const AnswerCase cases[] = {
      {"Yes", 24, clickNth(0), 8},
      {"No", 24, clickNth(1), 16},
      {"Cancel right of Ok", 5, clickNth(1), 1},
      {"Escape", 24, key(kxKey_Escape), 0},
      {"Return without a Cancel button", 24, key(kxKey_Return), 1},
      {"the close button", 4, [](kxMessageBox* box) { kxWidget_close(box); }, 0},
      {"no buttons, Escape", 0, key(kxKey_Escape), 0},
  };
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.what);
    idleFrames = 0;
    act = c.act;
    EXPECT_EQ(kxMessageBox_warning(nullptr, kxString_newString("Cancel"), kxString_newString("Really?"), c.bits),
              c.answer);
    EXPECT_EQ(runningBox(root), nullptr);  // released after the answer
  }
}

TEST_F(MessageBox, ABoxWithoutAParentIsCentredOnTheMainWindow) {
  kxPoint where{-1, -1};
  kxSize size{0, 0};
  act = [&](kxMessageBox* box) {
    where = kxWidget_getPos(box);
    size = kxWidget_getSize(box);
    kxDialog_done(box, 4);
  };
  EXPECT_EQ(kxMessageBox_information(nullptr, kxString_newString("Done"), kxString_newString("Installed."), 4), 4);
  EXPECT_EQ(where, (kxPoint{250 - size.w / 2, 225 - size.h / 2}));
}

// A text too wide for the window the box stands in, or holding line ends, shows in lines, one
// label each, that keep the box inside the window: broken after spaces or between a path's
// folders, a word longer than a line anywhere in it; nothing of the text is lost but the spaces
// where lines break. A text that fits stays one label.
TEST_F(MessageBox, ALongTextIsWrappedIntoLinesThatKeepTheBoxInsideItsWindow) {
  const std::string path = "/home/someone/Applications/KestrelNotes/data/notes-of-the-week.txt";
  struct Case {
    const char* what;
    std::string text;
    kxInt32 width;  // of the window
    size_t lines;   // at least
  };
  const Case cases[] = {
      {"short", "The installation failed.", 500, 1},
      {"two paths", "Error writing: " + path + " to: " + path.substr(0, 45), 500, 2},
      {"line ends", "First line\nSecond line\n\nFourth line", 500, 4},
      {"one long word", std::string(300, 'w'), 400, 3},
      {"a narrow window", "Are you sure you want to cancel the installation?", 200, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kxRect window{0, 0, c.width, 450};
    kxWidget_setRect(root, &window);
    kxMessageBox* box = kxMessageBox_ctor(nullptr, true);
    kxMessageBox_init(box, nullptr, kxMessageBoxKind_Critical, kxString_newString("Fatal error"),
                      kxString_newString(c.text.c_str()), kxMessageBoxButton_Ok);
    kxWidget_resizeToContent(box);
    kxWidget_validate(box);
    EXPECT_LE(kxWidget_getWidth(box), c.width);
    std::string joined;
    std::vector<kxLabel*> labels = labelsOf(box);
    for (kxLabel* label : labels) {
      std::string line = kxString_get(kxLabel_getText(label));
      EXPECT_LE(kxWidget_getAbsolutePos(label).x + kxWidget_getPreferredSize(label).w, kxWidget_getWidth(box)) << line;
      joined += line;
    }
    std::string expected = c.text;
    std::erase(expected, ' ');
    std::erase(expected, '\n');
    std::erase(joined, ' ');
    EXPECT_EQ(joined, expected);
    EXPECT_GE(labels.size(), c.lines);
    if (c.lines == 1) {
      EXPECT_EQ(labels.size(), 1u);
    }
    kxOOP_release(box);
  }
}

TEST_F(MessageBox, PathsBreakBetweenTheirFoldersAndSentencesBetweenTheirWords) {
  const std::string text = "Error writing: /home/someone/Applications/KestrelNotes/data/notes.txt to the disk";
  kxRect window{0, 0, 300, 450};
  kxWidget_setRect(root, &window);
  kxMessageBox* box = kxMessageBox_ctor(nullptr, true);
  kxMessageBox_init(box, nullptr, kxMessageBoxKind_Critical, nullptr, kxString_newString(text.c_str()), 4);
  std::vector<kxLabel*> labels = labelsOf(box);
  ASSERT_GE(labels.size(), 3u);
  size_t at = 0;
  for (size_t i = 0; i < labels.size(); ++i) {
    const std::string line = kxString_get(kxLabel_getText(labels[i]));
    ASSERT_EQ(text.compare(at, line.size(), line), 0) << line;
    at += line.size();
    if (i + 1 == labels.size()) break;
    EXPECT_TRUE(text[at - 1] == '/' || text[at] == ' ') << line;
    while (text[at] == ' ') ++at;
  }
  EXPECT_EQ(at, text.size());
  kxOOP_release(box);
}

// More lines than the window has room for: they scroll in an area as high as the room leaves,
// the box stays inside the window, and the last line can be scrolled into view; also for a text
// longer than any widget may be wide.
TEST_F(MessageBox, MoreLinesThanTheWindowHoldsScrollInsideTheBox) {
  std::string sixty, endless;
  for (int i = 0; i < 60; ++i) sixty += "Line " + std::to_string(i) + " of a message that goes on.\n";
  sixty += "The end.";
  for (int i = 0; i < 1500; ++i) endless += "word" + std::to_string(i) + " /a/path/" + std::to_string(i) + " ";
  endless += "The end.";
  for (const std::string& text : {sixty, endless}) {
    SCOPED_TRACE(text.size());
    kxMessageBox* box = kxMessageBox_ctor(nullptr, true);
    kxMessageBox_init(box, nullptr, kxMessageBoxKind_Critical, kxString_newString("Fatal error"),
                      kxString_newString(text.c_str()), kxMessageBoxButton_Ok);
    kxWidget_resizeToContent(box);
    kxWidget_validate(box);
    EXPECT_LE(kxWidget_getWidth(box), 500);
    EXPECT_LE(kxWidget_getHeight(box), 450);
    std::vector<kxScrollWidget*> areas = kxGuiTest_childrenOf<kxScrollWidget>(box, "kxScrollWidget");
    ASSERT_EQ(areas.size(), 1u);
    kxScrollWidget* area = areas[0];
    std::vector<kxLabel*> labels = labelsOf(box);
    std::string joined, expected = text;
    for (kxLabel* label : labels) joined += kxString_get(kxLabel_getText(label));
    std::erase(joined, ' ');
    std::erase(expected, ' ');
    std::erase(expected, '\n');
    EXPECT_EQ(joined, expected);
    EXPECT_STREQ(kxString_get(kxLabel_getText(labels.back())), "The end.");
    EXPECT_TRUE(kxWidget_isVisible(area->vBar));
    kxBaseScrollable_scrollToY(area, kxBaseSlider_getMaximum(area->vBar));
    kxWidget* view = kxBaseScrollable_getViewPort(area);
    kxInt32 lastTop = kxWidget_getAbsolutePos(labels.back()).y - kxWidget_getAbsolutePos(view).y;
    EXPECT_GE(lastTop, 0);
    EXPECT_LE(lastTop + kxWidget_getHeight(labels.back()), kxWidget_getHeight(view));
    for (kxPushButton* ok : buttonsOf(box)) {
      EXPECT_LE(kxWidget_getAbsolutePos(ok).y + kxWidget_getHeight(ok), kxWidget_getAbsolutePos(box).y + 450);
    }
    kxOOP_release(box);
  }
}

}  // namespace
