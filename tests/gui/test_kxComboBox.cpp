// The combo box in a 500 x 450 main window: items and the current index, the drop-down placed
// inside the window, opened and closed by presses routed through the GUI manager, choosing a
// row, filtering by typing in the editable field and what finishing an edit does.
#include <string>
#include <vector>

#include "kxComboBox.h"
#include "kxKeys.h"
#include "kxLineEdit.h"
#include "kxListWidget.h"
#include "kxListWidgetElement.h"
#include "kxScrollBar.h"
#include "kxString.h"
#include "kxWindowTest.h"

namespace {

// The combo box signals heard, in order, as "index 1", "activated 1", "highlighted 1" or
// "finished".
std::vector<std::string> comboHeard;
void onComboIndex(kxObject*, kxInt32 i) { comboHeard.push_back("index " + std::to_string(i)); }
void onComboActivated(kxObject*, kxInt32 i) { comboHeard.push_back("activated " + std::to_string(i)); }
void onComboHighlighted(kxObject*, kxInt32 i) { comboHeard.push_back("highlighted " + std::to_string(i)); }
void onComboFinished(kxObject*) { comboHeard.push_back("finished"); }

// The combo box sits at (300, 400), 120 x 24, near the bottom of the 500 x 450 window, and its
// four signals go to one receiver.
class ComboBox : public kxWindowTest {
 protected:
  void SetUp() override {
    kxWindowTest::SetUp();
    comboHeard.clear();
    receiver = kxObject_ctor(nullptr, true);
    combo = make<kxComboBox>(root, {300, 400, 120, 24});
    kxSigSlot_connect(combo, "currentIndexChanged", receiver, "onIndex", &onComboIndex);
    kxSigSlot_connect(combo, "elementActivated", receiver, "onActivated", &onComboActivated);
    kxSigSlot_connect(combo, "elementHighlited", receiver, "onHighlighted", &onComboHighlighted);
    kxSigSlot_connect(combo, "sigTextEditFinished", receiver, "onFinished", &onComboFinished);
  }
  void TearDown() override {
    kxOOP_release(receiver);
    kxWindowTest::TearDown();
  }
  // Items of 100 x 20 rows.
  void items(std::initializer_list<const char*> texts) {
    // Each item's row is sized to 100 x 20 right after it is added; the announcement of index 0
    // from the first add is cleared.
    for (const char* t : texts) {
      kxComboBox_addElement(combo, kxString_newString(t), nullptr, nullptr);
      kxListWidgetElement_setPreferredSize(list(kxComboBox_getCount(combo) - 1), kxSize{100, 20});
    }
    comboHeard.clear();
  }
  // The list element of row i in the drop-down list widget.
  kxListWidgetElement* list(kxInt32 i) { return kxListWidget_getElementFromIndex(combo->listWidget, i); }
  bool open() { return kxWidget_isVisible(combo->listWidget); }
  kxRect dropDown() { return *kxWidget_getRect(combo->listWidget); }
  // Press and release are queued through the GUI manager and delivered together by one frame.
  void click(int x, int y) {
    pushMouse(kxEventType_MousePress, x, y);
    pushMouse(kxEventType_MouseRelease, x, y);
    frame();
  }
  // Each character becomes a key press with kxKey_Unknow and that character; all are delivered by
  // one frame.
  void type(const char* text) {
    for (const char* c = text; *c; ++c) {
      kxKeyEvent* e = kxKeyEvent_ctor(nullptr, true);
      kxKeyEvent_keyEvent(e, kxEventType_KeyPress, 0, kxKey_Unknow, *c);
      kxGuiManager_pushEvent(manager, e);
    }
    frame();
  }
  std::vector<std::string> visibleItems() {
    std::vector<std::string> out;
    for (kxInt32 i = 0; i < kxComboBox_getCount(combo); ++i)
      if (kxBaseElement_getVisible(list(i))) out.push_back(kxString_get(kxBaseElement_getText(list(i))));
    return out;
  }

  kxObject* receiver = nullptr;
  kxComboBox* combo = nullptr;
};

TEST_F(ComboBox, TheFirstItemBecomesCurrentAndOnlyChangesAreAnnounced) {
  EXPECT_EQ(kxComboBox_getCurrentIndex(combo), -1);
  EXPECT_EQ(kxComboBox_getCurrentText(combo), nullptr);
  EXPECT_EQ(kxComboBox_getCount(combo), 0);
  int data = 7;
  kxComboBox_addElement(combo, kxString_newString("first"), nullptr, &data);
  kxComboBox_addElement(combo, kxString_newString("second"), nullptr, nullptr);
  // Only the first add announces: it makes index 0 current; the second add leaves the index alone.
  EXPECT_EQ(comboHeard, std::vector<std::string>{"index 0"});
  EXPECT_STREQ(kxString_get(kxComboBox_getCurrentText(combo)), "first");
  EXPECT_EQ(kxComboBox_getUserData(combo, 0), &data);
  EXPECT_EQ(kxComboBox_getUserData(combo, 1), nullptr);
  // Index 9 is past the two items, and its user data reads as null.
  EXPECT_EQ(kxComboBox_getUserData(combo, 9), nullptr);
  // Setting the index it already has announces nothing, while 5 is stored and announced though no
  // item is there.
  kxComboBox_setCurrentIndex(combo, 0);
  kxComboBox_setCurrentIndex(combo, 5);  // stored; no item there
  EXPECT_EQ(kxComboBox_getCurrentText(combo), nullptr);
  kxComboBox_clear(combo);
  EXPECT_EQ(comboHeard, (std::vector<std::string>{"index 0", "index 5", "index -1"}));
  EXPECT_EQ(kxComboBox_getCount(combo), 0);
  kxComboBox_setListWidget(combo, nullptr);  // ignored
  EXPECT_NE(combo->listWidget, nullptr);
}

TEST_F(ComboBox, TheDropDownOpensUnderTheComboBoxInsideTheMainWindow) {
  items({"tall"});
  kxListWidgetElement_setPreferredSize(list(0), kxSize{100, 200});
  kxComboBox_popUp(combo);
  // The drop-down opens at y 424, right under the combo box, and is cut to 26, the room left above
  // the window's bottom at 450, though its row asks for 200.
  EXPECT_EQ(dropDown(), (kxRect{300, 424, 120, 26}));
  EXPECT_EQ(kxTree_getParent(combo->listWidget), root);
  kxComboBox_popUp(combo);  // a second call closes
  EXPECT_FALSE(open());
  EXPECT_EQ(kxTree_getParent(combo->listWidget), nullptr);
  kxRect right{450, 400, 100, 24};
  kxWidget_setRect(combo, &right);
  kxComboBox_popUp(combo);
  // Moved to x 450 with width 100, the drop-down is shifted left to x 400 so it ends at the
  // window's right edge, 500.
  EXPECT_EQ(dropDown().x, 400);
  kxComboBox_closePopUp(combo);
}

TEST_F(ComboBox, PressesOpenCloseAndChooseThroughTheGuiManager) {
  kxRect top{100, 100, 120, 24};
  kxWidget_setRect(combo, &top);
  items({"one", "two", "three"});
  // The combo box spans y 100 to 124; a press inside it opens and a second closes.
  click(150, 110);
  ASSERT_TRUE(open());
  click(150, 110);  // a second press on the combo box closes it
  EXPECT_FALSE(open());
  click(150, 110);
  click(20, 20);  // elsewhere in the window
  EXPECT_FALSE(open());

  click(150, 110);
  // Rows of 20 start at y 124, so y 154 is 30 into the list, in the second row, "two"; the move
  // alone is heard as the highlight.
  pushMouse(kxEventType_MouseMove, 150, 124 + 30);
  frame();
  pushMouse(kxEventType_MousePress, 150, 124 + 30);
  pushMouse(kxEventType_MouseRelease, 150, 124 + 30);  // on "two"
  frame();
  EXPECT_FALSE(open());
  EXPECT_EQ(kxComboBox_getCurrentIndex(combo), 1);
  EXPECT_EQ(comboHeard, (std::vector<std::string>{"highlighted 1", "index 1", "activated 1"}));
  comboHeard.clear();
  click(150, 110);
  // Choosing the current row again announces the index again, and focus returns to the combo box.
  click(150, 124 + 30);  // the current item again: announced again
  EXPECT_EQ(comboHeard, (std::vector<std::string>{"index 1", "activated 1"}));
  EXPECT_EQ(kxWidget_getInputFocusedWidget(), combo);
}

TEST_F(ComboBox, AReleaseBelowTheRowsOrAPressOnTheBarLeavesTheDropDownOpen) {
  kxRect top{100, 100, 120, 24};
  kxWidget_setRect(combo, &top);
  items({"a", "b"});
  // A 400-high row cannot fit below y 124, so the drop-down gets 450 - 124 = 326 and a vertical
  // bar.
  kxListWidgetElement_setPreferredSize(list(0), kxSize{100, 400});  // taller than the window: a bar
  click(150, 110);
  ASSERT_TRUE(open());
  EXPECT_EQ(dropDown().h, 450 - 124);
  ASSERT_TRUE(kxWidget_isVisible(combo->listWidget->vBar));
  kxPoint bar = kxWidget_getAbsolutePos(combo->listWidget->vBar);
  // A press on the bar scrolls only: the drop-down stays open and no signal is heard.
  click(bar.x + 9, bar.y + 100);
  EXPECT_TRUE(open());
  EXPECT_EQ(comboHeard, std::vector<std::string>{});
  kxComboBox_closePopUp(combo);
}

TEST_F(ComboBox, TypingFiltersTheDropDownAndClosingShowsEveryItemAgain) {
  kxRect top{100, 100, 120, 24};
  kxWidget_setRect(combo, &top);
  items({"English", "French", "German"});
  kxComboBox_setEditable(combo, true);
  // Search type 1 filters by the typed text; "en" keeps "English" and "French" but not "German",
  // so matching ignores case and takes any position.
  kxComboBox_setSearchType(combo, 1);
  EXPECT_STREQ(kxString_get(kxLineEdit_getText(combo->lineEdit)), "English");
  kxWidget_requestFocus(combo->lineEdit);  // selects all: typing replaces
  type("en");
  EXPECT_TRUE(open());
  EXPECT_EQ(visibleItems(), (std::vector<std::string>{"English", "French"}));
  // The drop-down height follows the visible rows, 20 each: two rows give 40, one gives 20.
  EXPECT_EQ(dropDown().h, 40);
  kxLineEdit_selectAll(combo->lineEdit);
  type("ger");
  EXPECT_EQ(visibleItems(), std::vector<std::string>{"German"});
  EXPECT_EQ(dropDown().h, 20);
  kxComboBox_closePopUp(combo);
  // Closing shows every item again, so filtering hides rows but never removes them.
  EXPECT_EQ(visibleItems().size(), 3u);
  kxWidget_releaseFocus(kxWidget_getInputFocusedWidget());
}

TEST_F(ComboBox, FinishingAnEditRenamesTheItemOrRestoresTheField) {
  items({"alpha", "beta"});
  kxComboBox_setEditable(combo, true);
  kxWidget_requestFocus(combo->lineEdit);
  // Insert type 1 makes Return rename the current item to the edited text.
  kxComboBox_setInsertType(combo, 1);  // the item takes the edited text
  comboHeard.clear();
  type("gamma");
  pushKey(kxEventType_KeyPress, kxKey_Return);
  frame();
  EXPECT_STREQ(kxString_get(kxComboBox_getCurrentText(combo)), "gamma");
  EXPECT_EQ(comboHeard, (std::vector<std::string>{"finished"}));
  kxComboBox_setInsertType(combo, 0);
  kxLineEdit_selectAll(combo->lineEdit);
  // With insert type 0, Return puts the current item's text back in the field and renames nothing.
  type("delta");  // insert type 0: the field gets the item's text back
  pushKey(kxEventType_KeyPress, kxKey_Return);
  frame();
  EXPECT_STREQ(kxString_get(kxLineEdit_getText(combo->lineEdit)), "gamma");
  EXPECT_STREQ(kxString_get(kxComboBox_getCurrentText(combo)), "gamma");
  EXPECT_EQ(kxComboBox_getCount(combo), 2);  // editing never adds an item
  kxWidget_releaseFocus(kxWidget_getInputFocusedWidget());
}

// A slot that removes the emitting combo box from its parent during its own signal.
void deleteSender(kxObject* self, kxInt32) {
  auto* combo = kxOOP_cast<kxComboBox>(kxSigSlot_getSender(self));
  kxTree_deleteChild(kxTree_getParent(combo), combo);
}

TEST_F(ComboBox, AComboBoxDeletedByTheChoiceItAnnouncesGoesQuietly) {
  kxRect top{100, 100, 120, 24};
  kxWidget_setRect(combo, &top);
  items({"one", "two"});
  kxSigSlot_connect(combo, "elementActivated", receiver, "deleteSender", &deleteSender);
  click(150, 110);
  click(150, 124 + 30);
  // The combo box is gone from root, and the two signals before its removal were heard in order
  // with nothing after.
  EXPECT_EQ(kxTree_getChildCount(root), 0);
  EXPECT_EQ(comboHeard, (std::vector<std::string>{"index 1", "activated 1"}));
}

}  // namespace
