// The on-screen keyboard: its rows built from the key table, and a click on a key queuing the
// key press it stands for while the focused widget keeps the focus.
#include <string>
#include <vector>

#include "kxGuiManager.h"
#include "kxGuiTestTree.h"
#include "kxKeyEvent.h"
#include "kxKeys.h"
#include "kxLayout.h"
#include "kxMouseEvent.h"
#include "kxPushButton.h"
#include "kxString.h"
#include "kxVirtualKeyboard.h"

namespace {

std::vector<std::pair<int, int>> presses;
void onDispatch(kxObject*, kxEvent* event) {
  auto* key = kxOOP_cast<kxKeyEvent>(event);
  if (key && kxEvent_getType(event) == kxEventType_KeyPress) presses.emplace_back(key->key, key->character);
}

class VirtualKeyboard : public kxGuiTest {
 protected:
  void SetUp() override {
    presses.clear();
    receiver = kxObject_ctor(nullptr, true);
    root = make(nullptr, {0, 0, 600, 400});
    field = make(root, {0, 0, 100, 20});
    kxWidget_setFocusable(field, true);
    keyboard = make<kxVirtualKeyboard>(root, {0, 200, 600, 200});
    loop = new kxGuiTestLoop(root);
    kxSigSlot_connect(loop->manager, "dispatchEvent", receiver, "onDispatch", &onDispatch);
  }
  void TearDown() override {
    delete loop;
    kxOOP_release(root);
    kxOOP_release(receiver);
    kxGuiTest::TearDown();
  }
  // The key button showing text in the row, or null.
  kxPushButton* key(int row, const char* text) {
    kxWidget* r = keyboard->rows[row];
    for (int i = 0; i < kxTree_getChildCount(r); ++i) {
      auto* b = kxOOP_cast<kxPushButton>(kxTree_getChildAt(r, i));
      if (b && std::string(kxString_get(kxBaseButton_getText(b))) == text) return b;
    }
    return nullptr;
  }
  // The key's click (without a font here the keys have no size to press), then the frame that
  // delivers the queued press.
  void click(kxPushButton* key) {
    ASSERT_NE(key, nullptr);
    EXPECT_FALSE(kxWidget_isFocusable(key));
    size_t before = presses.size();
    kxSigSlot_emit(key, "click");
    EXPECT_EQ(presses.size(), before);  // queued, not delivered during the click
    loop->frame();
  }
  kxObject* receiver = nullptr;
  kxWidget* root = nullptr;
  kxWidget* field = nullptr;
  kxVirtualKeyboard* keyboard = nullptr;
  kxGuiTestLoop* loop = nullptr;
};

TEST_F(VirtualKeyboard, EachRowHoldsItsKeysBetweenTwoStretches) {
  const int items[] = {10 + 2, 9 + 2, 11 + 2, 6 + 2};
  for (int r = 0; r < 4; ++r) EXPECT_EQ(kxLayout_getCount(kxWidget_getLayout(keyboard->rows[r])), items[r]) << r;
  EXPECT_EQ(kxTree_getChildCount(keyboard->rows[2]), 9);  // shift, seven letters, backspace
  kxVirtualKeyboard_makeStdTextLower(keyboard, kxVirtualKeyboard_stdTextLow);  // rebuilt, not added to
  EXPECT_EQ(kxLayout_getCount(kxWidget_getLayout(keyboard->rows[2])), 13);
  EXPECT_TRUE(kxWidget_isOpaque(keyboard));
}

TEST_F(VirtualKeyboard, AClickedKeyQueuesItsPressAndTheFocusStaysPut) {
  kxWidget_requestFocus(field);
  click(key(0, "q"));
  click(key(3, "spazio"));
  click(key(3, "@"));
  EXPECT_EQ(presses, (std::vector<std::pair<int, int>>{{-1024, 'q'}, {kxKey_Space, ' '}, {-1024, '@'}}));
  EXPECT_EQ(kxWidget_getInputFocusedWidget(), field);
  kxWidget_releaseFocus(field);
}

}  // namespace
