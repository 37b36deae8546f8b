// Tooltips: shown after hovering through the GUI manager's frames, placed inside the main widget,
// hidden by any press, and gone with the window that owns them. The tip's content is an inline
// image of a chosen size, so the tip's size is exact without a font.
#include <unistd.h>

#include <cstdio>
#include <set>
#include <string>

#include "kxApplication.h"
#include "kxGuiDefaults.h"
#include "kxGuiManager.h"
#include "kxGuiTestTree.h"
#include "kxImage.h"
#include "kxImageData.h"
#include "kxImageLoader.h"
#include "kxMouseCursor.h"
#include "kxMouseEvent.h"
#include "kxString.h"
#include "kxTimersThread.h"
#include "kxToolTip.h"
#include "kxToolTipWidget.h"
#include "kximage.h"
#include "kxtext.h"

namespace {

kxInt64 fakeNowToolTip = 0;
kxInt64 fakeClockToolTip() { return fakeNowToolTip; }

// The images this process wrote, removed when the suite ends.
std::set<std::string> tipImages;

// "@img <file>;" of an RGBA image of that size. The name holds the process id: the test program's
// shards run at once in one working folder, and one shard's clean-up must not take another's image.
std::string imageMarkup(int w, int h) {
  std::string path = "tip_" + std::to_string(getpid()) + "_" + std::to_string(w) + "x" + std::to_string(h) + ".png";
  tipImages.insert(path);
  kxImage* image = kxImage_ctor(nullptr, true);
  kxImage_setDepth(image, kxImageDepth_Rgba);
  kxImageData_allocate(image->imageData, kxImageDepth_Rgba, w, h);
  EXPECT_TRUE(kxImageLoader_save(path.c_str(), image));
  kxOOP_release(image);
  return "@img " + path + ";";
}

// A 500 x 450 main widget driven by a GUI manager, with a child that has a tooltip.
class ToolTip : public kxGuiTest {
 protected:
  static void SetUpTestSuite() {
    kxGuiTest::SetUpTestSuite();
    kximageClassInit();
    kxtextClassInit();
  }
  static void TearDownTestSuite() {
    for (const std::string& name : tipImages) std::remove(name.c_str());
    tipImages.clear();
  }
  void SetUp() override {
    kxTimersThread_setClock(&fakeClockToolTip);
    fakeNowToolTip = 1000;
    app = kxApplication_ctor(nullptr, true);
    manager = kxGuiManager_ctor(nullptr, true);
    root = make(nullptr, {0, 0, 500, 450});
    button = make(root, {100, 100, 80, 30});
    kxGuiManager_setMainWidget(manager, root);
  }
  void TearDown() override {
    moveTo(-5, -5);
    kxOOP_release(manager);
    kxOOP_release(root);
    kxOOP_release(app);
    kxTimersThread_setClock(nullptr);
    kxGuiTest::TearDown();
  }
  void push(kxInt32 type, int x, int y) {
    kxMouseEvent* e = kxMouseEvent_ctor(nullptr, true);
    kxMouseEvent_mouseEvent(e, nullptr, type, 0, type == kxEventType_MouseMove ? 0 : kxMouseButton_Left, x, y);
    kxGuiManager_pushEvent(manager, e);
  }
  void moveTo(int x, int y) {
    push(kxEventType_MouseMove, x, y);
    frameAt(fakeNowToolTip);
  }
  void frameAt(kxInt64 now) {
    fakeNowToolTip = now;
    kxGuiManager_loop(manager);
  }
  void show(const std::string& markup, kxRect at) {
    kxString* text = kxString_newString(markup.c_str());
    kxToolTip_showText(&at, text);
  }
  kxToolTipWidget* tip() const { return kxToolTip_getWidget(); }

  kxApplication* app = nullptr;
  kxGuiManager* manager = nullptr;
  kxWidget* root = nullptr;
  kxWidget* button = nullptr;
};

TEST_F(ToolTip, NothingBeforeTheFirstTip) {
  kxToolTip_hide();
  kxToolTip_setPalette(kxGuiDefaults_getPalette());
  kxToolTip_setFont(nullptr);
  EXPECT_EQ(kxTree_getChildCount(root), 1);
}

TEST_F(ToolTip, PlacedInsideTheMainWidget) {
  struct Case {
    kxRect asked;
    kxInt32 mouseY;
    kxPoint placed;
  };
  std::string box = imageMarkup(112, 22);  // a 120 x 30 tip
  for (const Case& c : {Case{{450, 100, 0, 0}, 0, {380, 100}}, Case{{10, 440, 0, 0}, 420, {10, 400}},
                        Case{{10, 20, 0, 0}, 0, {10, 20}}, Case{{-30, -40, 0, 0}, 0, {-30, -40}}}) {
    SCOPED_TRACE(testing::Message() << c.asked);
    kxMouseCursor_setPosY(c.mouseY);
    show(box, c.asked);
    ASSERT_NE(tip(), nullptr);
    EXPECT_EQ(*kxWidget_getRect(tip()), (kxRect{c.placed.x, c.placed.y, 120, 30}));
    EXPECT_TRUE(kxWidget_isVisible(tip()));
  }
  kxToolTipWidget* first = tip();
  show(imageMarkup(20, 10), {5, 5, 0, 0});
  EXPECT_EQ(tip(), first) << "one tip widget, reused";
  EXPECT_EQ(*kxWidget_getRect(tip()), (kxRect{5, 5, 28, 18}));
}

TEST_F(ToolTip, ShownAfterHoverAndHiddenByAPress) {
  kxWidget_setToolTip(button, imageMarkup(40, 12).c_str());
  moveTo(120, 110);
  frameAt(fakeNowToolTip + 700000);
  EXPECT_TRUE(tip() == nullptr || !kxWidget_isVisible(tip())) << "not before the delay";
  frameAt(fakeNowToolTip + 200000);
  ASSERT_NE(tip(), nullptr);
  EXPECT_TRUE(kxWidget_isVisible(tip()));
  kxMouseCursor* cursor = kxGuiDefaults_getMouseCursor();
  kxInt32 below = cursor ? kxMouseCursor_getHeight(cursor) : 0;
  EXPECT_EQ(*kxWidget_getRect(tip()), (kxRect{120, 110 + below, 48, 20}));
  EXPECT_EQ(static_cast<kxBaseClass*>(kxTree_getChildAt(root, kxTree_getChildCount(root) - 1)),
            static_cast<kxBaseClass*>(tip()))
      << "raised above its siblings";
  push(kxEventType_MousePress, 300, 300);
  frameAt(fakeNowToolTip);
  EXPECT_FALSE(kxWidget_isVisible(tip()));
  push(kxEventType_MouseRelease, 300, 300);
  frameAt(fakeNowToolTip);
}

TEST_F(ToolTip, GoneWithItsWindow) {
  show(imageMarkup(20, 10), {5, 5, 0, 0});
  ASSERT_NE(tip(), nullptr);
  kxWidget* other = make(nullptr, {0, 0, 300, 200});
  kxGuiManager_setMainWidget(manager, other);
  kxOOP_release(root);
  root = other;
  EXPECT_EQ(tip(), nullptr) << "the tip widget died with its main widget";
  kxToolTip_hide();
  show(imageMarkup(20, 10), {290, 5, 0, 0});
  ASSERT_NE(tip(), nullptr);
  EXPECT_EQ(kxWidget_parentWidget(tip()), other);
  EXPECT_EQ(kxWidget_getRect(tip())->x, 272);
}

}  // namespace
