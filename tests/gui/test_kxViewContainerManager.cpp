// The view stack: navigation, its signals, transitions stepped frame by frame, path mode and pages
// leaving the stack while a transition runs.
#include <string>
#include <vector>

#include "kxGuiTestTree.h"
#include "kxViewContainer.h"
#include "kxViewContainerManager.h"

namespace {

// Every line the slots below record, in the order the signals fire. SetUp clears it after start,
// so each test sees only its own events.
std::vector<std::string> events;
// Global because the free slot functions get no fixture, yet they must ask the stack which page is
// current when a signal fires.
kxViewContainerManager* theStack = nullptr;
// The fixture's four pages in stack order; page i is written "pi" in the event log.
kxViewContainer* pages[4];

// Labels a page for the log: "p0" to "p3" for fixture pages, "?" for any other page and "null" for
// none.
std::string nameOfViewContainerManager(kxViewContainer* page) {
  for (int i = 0; i < 4; ++i)
    if (page == pages[i]) return "p" + std::to_string(i);
  return page ? "?" : "null";
}
// The page shown at the moment a slot runs, so expectations can tell whether a signal fired before
// or after the switch.
std::string currentName() { return nameOfViewContainerManager(kxViewContainerManager_getCurrentView(theStack)); }
// Records the new page, its index and the page still current, e.g. "changed p1 1 at p0" when the
// change is announced before the switch.
void onChangedViewContainerManager(kxObject*, kxViewContainer* page, kxInt32 index) {
  events.push_back("changed " + nameOfViewContainerManager(page) + " " + std::to_string(index) + " at " + currentName());
}
// onInit also records the current page, while onLoaded doesn't, because only its order is checked.
void onInit(kxObject*, kxViewContainer* page) { events.push_back("init " + nameOfViewContainerManager(page) + " at " + currentName()); }
void onLoaded(kxObject*, kxViewContainer* page) { events.push_back("loaded " + nameOfViewContainerManager(page)); }

class ViewStack : public kxGuiTest {
 protected:
  // Builds a 500x300 stack with p0 as root and p1 to p3 after it. Every signal is connected before
  // the pages are added and the stack is started.
  void SetUp() override {
    events.clear();
    receiver = kxObject_ctor(nullptr, true);
    stack = theStack = make<kxViewContainerManager>(nullptr, {0, 0, 500, 300});
    kxSigSlot_connect(stack, "sigCurrentViewChanged", receiver, "onChanged", &onChangedViewContainerManager);
    for (int i = 0; i < 4; ++i) {
      pages[i] = make<kxViewContainer>(nullptr, {0, 0, 0, 0});
      kxSigSlot_connect(pages[i], "viewInitialized", receiver, "onInit", &onInit);
      kxSigSlot_connect(pages[i], "viewLoaded", receiver, "onLoaded", &onLoaded);
    }
    kxViewContainerManager_addRootView(stack, pages[0]);
    for (int i = 1; i < 4; ++i) kxViewContainerManager_addView(stack, pages[i]);
    kxViewContainerManager_start(stack);
    events.clear();
  }
  void TearDown() override {
    // The stack is released before the receiver its signals were connected to, and kxGuiTest's own
    // teardown runs last.
    kxOOP_release(stack);
    kxOOP_release(receiver);
    kxGuiTest::TearDown();
  }
  // Runs frames until the transition ends; the number of frames it took (0 after 100).
  int framesToFinish() {
    // Frames are counted from 1, so a switch that ends on its first pulse reports 1; returning 0
    // after 100 means the transition never ended.
    for (int frame = 1; frame <= 100; ++frame) {
      kxWidget_pulse(stack);
      if (!stack->animating) return frame;
    }
    return 0;
  }
  kxObject* receiver = nullptr;
  kxViewContainerManager* stack = nullptr;
};

// Each added page takes the stack as its manager and the stack's 500x300 size, and it stays
// hidden. A plain kxWidget is refused by addView and pushView alike: the count stays 4 and no
// transition starts.
TEST_F(ViewStack, AddedPagesAreChildrenHiddenUntilShown) {
  EXPECT_EQ(4, kxViewContainerManager_getViewCount(stack));
  EXPECT_EQ(pages[0], kxViewContainerManager_getCurrentView(stack));
  EXPECT_EQ(stack, kxViewContainer_getViewManager(pages[2]));
  EXPECT_EQ((kxSize{500, 300}), kxWidget_getSize(pages[1]));
  EXPECT_FALSE(kxWidget_isVisible(pages[1]));
  kxWidget* notAPage = make<kxWidget>(nullptr, {0, 0, 1, 1});
  kxViewContainerManager_addView(stack, notAPage);
  kxViewContainerManager_pushView(stack, notAPage, 0);
  EXPECT_EQ(4, kxViewContainerManager_getViewCount(stack));
  EXPECT_FALSE(stack->animating);
  kxOOP_release(notAPage);
}

TEST_F(ViewStack, NextAnnouncesBeforeSwitchingThenLoads) {
  kxViewContainerManager_goToNextView(stack, 0);
  EXPECT_EQ((std::vector<std::string>{"changed p1 1 at p0", "init p1 at p1"}), events);
  // Even kind 0 needs one pulse before the leaving page is hidden and p1 sends viewLoaded.
  EXPECT_EQ(1, framesToFinish());
  EXPECT_EQ("loaded p1", events.back());
  EXPECT_FALSE(kxWidget_isVisible(pages[0]));
  EXPECT_TRUE(kxWidget_isVisible(pages[1]));
  EXPECT_EQ(pages[0], kxViewContainerManager_getPreviousView(stack));
  EXPECT_EQ(pages[2], kxViewContainerManager_getNextView(stack));
}

// One transition kind, the frame on which framesToFinish should see it end, and where the leaving
// page should be left.
struct KindCase {
  kxInt32 kind;
  int frames;
  kxPoint leavingAtEnd;
};

// Each end frame is the first n where 3·n·(n-1)/2 reaches the distance. For 500 wide, 18 gives 459
// and 19 gives 513. For 300 high, 14 gives 273 and 15 gives 315. For opacity 255, 13 gives 234 and
// 14 gives 273. Kind 42, none of these, ends after one frame like kind 0.
TEST_F(ViewStack, EachKindEndsOnItsFrame) {
  // 500 x 300: a slide advances 3·n·(n-1)/2 after n frames; a fade ends at 273 on frame 14.
  const KindCase cases[] = {{0, 1, {0, 0}}, {1, 14, {0, 0}},    {2, 19, {500, 0}}, {3, 19, {-500, 0}},
                            {4, 15, {0, 300}}, {5, 15, {0, -300}}, {42, 1, {0, 0}}};
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.kind);
    kxViewContainerManager_goToNextView(stack, c.kind);
    // Read at the start so the leaving page can still be checked once the transition is over.
    kxViewContainer* leaving = stack->leaving;
    EXPECT_EQ(c.frames, framesToFinish());
    EXPECT_EQ((kxPoint{0, 0}), kxWidget_getPos(kxViewContainerManager_getCurrentView(stack)));
    EXPECT_EQ(c.leavingAtEnd, kxWidget_getPos(leaving));
    EXPECT_FALSE(kxWidget_isVisible(leaving));
    // Both pages end at full opacity for every kind, so a fade leaves neither page translucent.
    EXPECT_EQ(255, kxWidget_getOpacity(leaving));
    EXPECT_EQ(255, kxWidget_getOpacity(kxViewContainerManager_getCurrentView(stack)));
    // An instant, finished return to p0, so each case starts from the same page with p1 next.
    kxViewContainerManager_goToPrevView(stack, 0);
    framesToFinish();
  }
}

TEST_F(ViewStack, SlideProgressesByFrame) {
  kxViewContainerManager_goToNextView(stack, 3);
  // After n pulses the arriving page sits at 500 - 3·n·(n-1)/2 (n=3: 500-9=491), and the leaving
  // page stays exactly one width to its left.
  const int expected[] = {500, 497, 491, 482, 470};
  for (int x : expected) {
    kxWidget_pulse(stack);
    EXPECT_EQ(x, kxWidget_getPosX(pages[1]));
    EXPECT_EQ(x - 500, kxWidget_getPosX(pages[0]));
  }
}

TEST_F(ViewStack, FadeProgressesByFrame) {
  kxViewContainerManager_goToNextView(stack, 1);
  // Opacity follows the same curve (n=4: 3·4·3/2=18), and the two pages' opacities always add up
  // to 255.
  const int expected[] = {0, 3, 9, 18, 30};
  for (int t : expected) {
    kxWidget_pulse(stack);
    EXPECT_EQ(t, kxWidget_getOpacity(pages[1]));
    EXPECT_EQ(255 - t, kxWidget_getOpacity(pages[0]));
  }
}

TEST_F(ViewStack, RequestsDuringATransitionAreIgnored) {
  kxViewContainerManager_goToNextView(stack, 3);
  kxViewContainerManager_goToNextView(stack, 3);
  kxViewContainerManager_goToRootView(stack, 3);
  kxViewContainerManager_pushView(stack, make<kxViewContainer>(nullptr, {0, 0, 0, 0}), 0);
  // The second next, the root request and the push all leave the index at 1, where the first
  // request put it.
  EXPECT_EQ(1, stack->index);
  EXPECT_EQ(19, framesToFinish());
  EXPECT_EQ(pages[1], kxViewContainerManager_getCurrentView(stack));
  // The page pushed mid-transition is still added; only the navigation to it was dropped.
  EXPECT_EQ(5, kxViewContainerManager_getViewCount(stack));
}

// On the root, prev and root requests do nothing. Three instant nexts reach the last page, where a
// further next sends no signal at all.
TEST_F(ViewStack, NavigationWithoutATargetDoesNothing) {
  kxViewContainerManager_goToPrevView(stack, 0);
  kxViewContainerManager_goToRootView(stack, 0);
  for (int i = 0; i < 3; ++i) {
    kxViewContainerManager_goToNextView(stack, 0);
    framesToFinish();
  }
  events.clear();
  kxViewContainerManager_goToNextView(stack, 0);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(3, stack->index);
  // A stack with no pages: every navigation and start must return quietly and report no next page.
  kxViewContainerManager* empty = make<kxViewContainerManager>(nullptr, {0, 0, 10, 10});
  kxViewContainerManager_goToNextView(empty, 0);
  kxViewContainerManager_goToPrevView(empty, 0);
  kxViewContainerManager_goToRootView(empty, 0);
  kxViewContainerManager_start(empty);
  EXPECT_EQ(nullptr, kxViewContainerManager_getNextView(empty));
  kxOOP_release(empty);
}

TEST_F(ViewStack, PathModeDeletesPagesLeftGoingBack) {
  kxViewContainerManager_setViewPathMode(stack, 1);
  for (int i = 0; i < 3; ++i) {
    kxViewContainerManager_goToNextView(stack, 0);
    framesToFinish();
  }
  events.clear();
  kxViewContainerManager_goToRootView(stack, 3);
  // The count falls to 2 at once but to 1 only after the 19-frame slide. So one page that is
  // dropped outlives the request until its transition ends.
  EXPECT_EQ(2, kxViewContainerManager_getViewCount(stack));
  // The change is announced first, while p3 is still current.
  EXPECT_EQ("changed p0 0 at p3", events.front());
  EXPECT_EQ(19, framesToFinish());
  EXPECT_EQ(1, kxViewContainerManager_getViewCount(stack));
  EXPECT_EQ(nullptr, kxViewContainerManager_getNextView(stack));
}

TEST_F(ViewStack, PathModeZeroKeepsThePages) {
  kxViewContainerManager_goToNextView(stack, 0);
  framesToFinish();
  kxViewContainerManager_goToPrevView(stack, 0);
  framesToFinish();
  // Path mode 0: going back keeps every page, so p1 is still next.
  EXPECT_EQ(4, kxViewContainerManager_getViewCount(stack));
  EXPECT_EQ(pages[1], kxViewContainerManager_getNextView(stack));
}

TEST_F(ViewStack, ASecondRootReplacesTheFirst) {
  kxViewContainer* root = make<kxViewContainer>(nullptr, {0, 0, 0, 0});
  // An extra reference keeps p0 alive after the stack lets it go, so its parent can still be
  // checked; the release below drops that reference.
  kxBaseClass_ref(pages[0]);
  kxViewContainerManager_addRootView(stack, root);
  // A second root swaps out the first, keeping the count at 4: the old root loses its parent and
  // the new one becomes current.
  EXPECT_EQ(4, kxViewContainerManager_getViewCount(stack));
  EXPECT_EQ(nullptr, kxTree_getParent(pages[0]));
  EXPECT_EQ(root, kxViewContainerManager_getCurrentView(stack));
  kxOOP_release(pages[0]);
}

TEST_F(ViewStack, PagesLeavingDuringATransitionAreLeftAlone) {
  kxViewContainerManager_goToNextView(stack, 3);
  kxWidget_pulse(stack);
  kxTree_deleteChild(stack, pages[0]);
  // The slide still ends on frame 19 after the leaving p0 is deleted; the manual pulse before the
  // deletion counts as frame 1.
  EXPECT_EQ(19, framesToFinish() + 1);
  kxViewContainerManager_goToNextView(stack, 3);
  kxWidget_pulse(stack);
  // This time the arriving page is deleted: the next pulse ends the transition and leaves the
  // stack with no current page.
  kxTree_deleteChild(stack, pages[2]);
  kxWidget_pulse(stack);
  EXPECT_FALSE(stack->animating);
  EXPECT_EQ(nullptr, kxViewContainerManager_getCurrentView(stack));
}

TEST_F(ViewStack, ResizingFollowsTheCurrentPageAndTheRoot) {
  kxRect bigger{0, 0, 640, 480};
  kxWidget_setRect(stack, &bigger);
  // On the next pulse only the page shown follows the new size; hidden p1 keeps the 500x300 it got
  // when added.
  kxWidget_pulse(stack);
  EXPECT_EQ((kxSize{640, 480}), kxWidget_getSize(pages[0]));
  EXPECT_EQ((kxSize{500, 300}), kxWidget_getSize(pages[1]));
  // The stack's preferred size is 65535 on each side, the same value as a widget's default maximum
  // size.
  EXPECT_EQ((kxSize{65535, 65535}), kxWidget_getPreferredSize(stack));
}

}  // namespace
