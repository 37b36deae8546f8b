// The scrollable area and the scroll widget: the layout pass that shows the bars the content
// needs, scrolling through the bars, the wheel over the viewport routed by the GUI manager.
#include <string>
#include <utility>
#include <vector>

#include "kxGuiManager.h"
#include "kxGuiTestTree.h"
#include "kxMouseEvent.h"
#include "kxScrollBar.h"
#include "kxScrollWidget.h"

namespace {

// scrolls records each scrollView offset pair, sizeChanges counts viewport size changes, and
// content is the size describe reports to the bars.
std::vector<std::pair<int, int>> scrolls;
int sizeChanges = 0;
kxSize content{0, 0};

// A subclass stand-in: describes a content of `content` on the bars by the convention.
void describe(kxObject*, kxBaseScrollable* area) {
  // Each change rewrites the bars from the content and the viewport. A bar appearing shrinks the
  // viewport and brings another change. For 190 x 400 in 200 x 100, 400 > 100 needs the vertical
  // bar, giving a width of 182. Then 190 > 182 needs the horizontal bar too, giving 182 x 82:
  // three changes.
  ++sizeChanges;
  kxSize view = kxWidget_getSize(kxBaseScrollable_getViewPort(area));
  kxBaseScrollable_describe(area->hBar, content.w, view.w);
  kxBaseScrollable_describe(area->vBar, content.h, view.h);
}
void onViewPortSize(kxObject* self) { describe(self, kxOOP_cast<kxBaseScrollable>(kxSigSlot_getSender(self))); }
void onScroll(kxObject*, kxInt32 x, kxInt32 y) { scrolls.push_back({x, y}); }

class Scrollable : public kxGuiTest {
 protected:
  void SetUp() override {
    scrolls.clear();
    sizeChanges = 0;
    manager = kxGuiManager_ctor(nullptr, true);
    receiver = kxObject_ctor(nullptr, true);
  }
  void TearDown() override {
    kxOOP_release(area);
    kxOOP_release(manager);
    kxOOP_release(receiver);
    kxGuiTest::TearDown();
  }
  template <class A>
  A* makeArea(kxSize c) {
    content = c;
    // The area becomes the manager's main widget, so the wheel events pushed in wheel() are routed
    // to it.
    A* a = kxClassEngine<A>::construct(nullptr, true);
    kxSigSlot_connect(a, "scrollView", receiver, "onScroll", &onScroll);
    area = a;
    kxGuiManager_setMainWidget(manager, a);
    return a;
  }
  void place(kxRect rect) { kxWidget_setRect(area, &rect); }
  kxRect rectOf(kxWidget* w) { return *kxWidget_getRect(w); }
  void wheel(int x, int y, kxUInt32 buttons) {
    // The event has no target; the manager's loop finds the widget under (x, y).
    kxMouseEvent* e = kxMouseEvent_ctor(nullptr, true);
    kxMouseEvent_mouseEvent(e, nullptr, kxEventType_MouseWheel, 0, buttons, x, y);
    kxGuiManager_pushEvent(manager, e);
    kxGuiManager_loop(manager);
  }

  kxGuiManager* manager = nullptr;
  kxObject* receiver = nullptr;
  kxBaseScrollable* area = nullptr;
};

struct LayoutCase {
  const char* name;
  kxSize content;
  int emitted;
  kxRect viewPort;
  bool hBar, vBar;
};

TEST_F(Scrollable, TheLayoutPassShowsTheBarsTheContentNeeds) {
  const LayoutCase cases[] = {
      {"both bars", {300, 400}, 2, {0, 0, 182, 82}, true, true},
      {"fits", {150, 80}, 1, {0, 0, 200, 100}, false, false},
      {"only taller", {150, 400}, 2, {0, 0, 182, 100}, false, true},
      {"taller, then wider by the bar", {190, 400}, 3, {0, 0, 182, 82}, true, true},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    makeArea<kxBaseScrollable>(c.content);
    // Connected before place() so the first layout pass already describes the bars.
    kxSigSlot_connect(area, "viewPortSizeChanged", receiver, "onViewPortSize", &onViewPortSize);
    sizeChanges = 0;
    place({0, 0, 200, 100});
    EXPECT_EQ(sizeChanges, c.emitted);
    EXPECT_EQ(rectOf(area->viewPort), c.viewPort);
    EXPECT_EQ(kxWidget_isVisible(area->hBar), c.hBar);
    EXPECT_EQ(kxWidget_isVisible(area->vBar), c.vBar);
    kxOOP_release(area);
    area = nullptr;
  }
}

TEST_F(Scrollable, BarsArePlacedBesideEachOtherAndScrollingReportsTheOffsets) {
  makeArea<kxBaseScrollable>({300, 400});
  kxSigSlot_connect(area, "viewPortSizeChanged", receiver, "onViewPortSize", &onViewPortSize);
  place({0, 0, 200, 100});
  // Both bars are 18 thick and stop at the corner square. Horizontal maximum is 300 - 182 = 118;
  // vertical maximum is 400 - 82 = 318.
  EXPECT_EQ(rectOf(area->hBar), (kxRect{0, 82, 182, 18}));
  EXPECT_EQ(rectOf(area->vBar), (kxRect{182, 0, 18, 82}));
  EXPECT_EQ(kxBaseSlider_getMaximum(area->hBar), 118);
  EXPECT_EQ(kxBaseSlider_getMaximum(area->vBar), 318);
  kxBaseScrollable_scrollTo(area, 5, 7);
  kxBaseScrollable_scrollTo(area, 5, 7);     // unchanged: nothing
  kxBaseScrollable_scrollTo(area, 900, -3);  // clamped
  // Offsets are reported one axis at a time. The repeated call adds nothing, and 900 and -3 are
  // clamped to 118 and 0, each reported in turn.
  EXPECT_EQ(scrolls, (std::vector<std::pair<int, int>>{{5, 0}, {5, 7}, {118, 7}, {118, 0}}));
}

TEST_F(Scrollable, TheWheelOverTheViewportScrollsByTheLineStepAndOverABarMovesThatBar) {
  makeArea<kxBaseScrollable>({300, 400});
  kxSigSlot_connect(area, "viewPortSizeChanged", receiver, "onViewPortSize", &onViewPortSize);
  place({0, 0, 200, 100});
  // Down notches add 20 to y, and up takes 20 away. Both bits at once are ignored. At y 90 the
  // pointer is over the horizontal bar (82 to 99), which moves x by 1.
  kxBaseSlider_setLineStep(area->vBar, 20);
  wheel(50, 50, kxMouseButton_WheelDown);
  wheel(50, 50, kxMouseButton_WheelDown);
  wheel(50, 50, kxMouseButton_WheelUp);
  wheel(50, 50, kxMouseButton_WheelUp | kxMouseButton_WheelDown);  // not exactly one notch
  wheel(50, 90, kxMouseButton_WheelDown);                             // over the horizontal bar
  EXPECT_EQ(scrolls, (std::vector<std::pair<int, int>>{{0, 20}, {0, 40}, {0, 20}, {1, 20}}));
}

TEST_F(Scrollable, AScrollWidgetSpansItsChildOverTheViewportAndScrollsIt) {
  auto* sw = makeArea<kxScrollWidget>({});
  kxWidget* child = kxWidget_ctor(nullptr, true);
  // The scroll widget takes its content size from the child's preferred size, here 150 x 500.
  kxWidget_setMinimumSize(child, kxSize{150, 500});  // its preferred size
  kxScrollWidget_setWidget(sw, child);
  kxScrollWidget_setWidget(sw, child);  // again: kept, not added twice
  EXPECT_EQ(kxTree_getChildCount(sw->viewPort), 1);
  place({0, 0, 200, 100});
  // Only the vertical bar is needed, so the child spans the 182 pixels left beside it. The maximum
  // is 500 less the 100-pixel viewport.
  EXPECT_EQ(rectOf(child), (kxRect{0, 0, 182, 500}));
  EXPECT_EQ(kxBaseSlider_getPageStep(sw->vBar), 500);
  EXPECT_EQ(kxBaseSlider_getMaximum(sw->vBar), 400);
  EXPECT_FALSE(kxWidget_isVisible(sw->hBar));
  kxBaseScrollable_scrollToY(sw, 120);
  // The child moves by minus the offset.
  EXPECT_EQ(kxWidget_getPos(child), (kxPoint{0, -120}));
  wheel(50, 50, kxMouseButton_WheelDown);  // over the child, which leaves the wheel alone
  // The wheel passes through the child to the viewport and moves by the vertical bar's line step,
  // here 1.
  EXPECT_EQ(kxWidget_getPos(child), (kxPoint{0, -121}));

  kxWidget_setMinimumSize(child, kxSize{150, 150});  // shrinks: the offset is clamped to the new range
  kxBaseScrollable_updateContent(sw);
  // With a height of 150 the maximum is 50, so the offset of 121 becomes 50.
  EXPECT_EQ(kxBaseSlider_getValue(sw->vBar), 50);
  EXPECT_EQ(kxWidget_getPos(child), (kxPoint{0, -50}));

  kxWidget* other = kxWidget_ctor(nullptr, true);
  kxBaseClass_ref(child);  // keep the first to see it leave
  // Replacing the child detaches the old one and leaves the new one as the viewport's only child;
  // a null widget keeps the current child.
  kxScrollWidget_setWidget(sw, other);
  EXPECT_EQ(kxTree_getChildCount(sw->viewPort), 1);
  EXPECT_EQ(kxTree_getChildAt(sw->viewPort, 0), other);
  EXPECT_EQ(kxTree_getParent(child), nullptr);
  kxOOP_release(child);
  kxScrollWidget_setWidget(sw, nullptr);
  EXPECT_EQ(kxTree_getChildAt(sw->viewPort, 0), other);
}

}  // namespace
