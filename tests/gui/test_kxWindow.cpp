// The drawn window's zones, title bar metrics, moves and resizes by drag, title buttons, title and
// maximised state; events go through the GUI manager's queue and frames.
#include "kxAction.h"
#include "kxGuiApplication.h"
#include "kxList.h"
#include "kxMenu.h"
#include "kxMouseCursor.h"
#include "kxString.h"
#include "kxWindowTest.h"

namespace {

// A 200 x 150 window at (100, 100) of the root.
class Window : public kxWindowTest {
 protected:
  // The base fixture's SetUp runs first because the window is made under its root. The window is
  // then a 200 x 150 child at (100, 100) and is shown, so pointer events pushed at root
  // coordinates such as (150, 110) land on it.
  void SetUp() override {
    kxWindowTest::SetUp();
    window = make<kxWindow>(root, {100, 100, 200, 150});
    kxWidget_setVisible(window, true);
  }
  // Returns a copy in the parent's coordinates, so after a drag the tests compare root positions
  // such as {120, 130, 200, 150} directly.
  kxRect rect() const { return *kxWidget_getRect(window); }

  kxWindow* window = nullptr;
};

// One probe of kxWindow_hitCodeAt: the font to set (height 0 clears it), a window-local point, and
// the zone code expected there.
struct HitCase {
  kxInt32 fontHeight;  // 0: no font
  int x, y;
  kxInt32 code;
};

// Several zones overlap. (0, 0) lies on both the left and the top edge and reports TopLeft, and
// (2, 2) shows that corners reach three pixels in both directions. The button rows fix close at x
// 178..193 and maximise at 159..174, each 16 pixels wide and 16 high. The icon covers 3..24 both
// ways.
TEST_F(Window, ZonesAreTestedInTableOrderFirstWins) {
  const HitCase cases[] = {
      // Edges and corners, three pixels deep.
      {0, 0, 10, kxWindowHitCode_Left},
      {0, 10, 0, kxWindowHitCode_Top},
      {0, 199, 10, kxWindowHitCode_Right},
      {0, 10, 149, kxWindowHitCode_Bottom},
      {0, 0, 0, kxWindowHitCode_TopLeft},
      {0, 2, 2, kxWindowHitCode_TopLeft},
      {0, 199, 0, kxWindowHitCode_TopRight},
      {0, 0, 149, kxWindowHitCode_BottomLeft},
      {0, 197, 147, kxWindowHitCode_BottomRight},
      // Without a font the buttons start at y 3; close at W - 22, maximise 19 further left.
      {0, 178, 3, kxWindowHitCode_Close},
      {0, 193, 18, kxWindowHitCode_Close},
      {0, 178, 19, kxWindowHitCode_None},
      {0, 194, 3, kxWindowHitCode_None},
      {0, 159, 3, kxWindowHitCode_MaximizeRestore},
      {0, 174, 18, kxWindowHitCode_MaximizeRestore},
      {0, 176, 10, kxWindowHitCode_None},
      // The icon square starts inside the corner.
      {0, 3, 3, kxWindowHitCode_Icon},
      {0, 24, 24, kxWindowHitCode_Icon},
      {0, 25, 25, kxWindowHitCode_None},
      {0, 100, 100, kxWindowHitCode_None},
      // A font 14 high puts the buttons at y 6, one 24 high at y 8.
      {14, 178, 6, kxWindowHitCode_Close},
      {14, 178, 5, kxWindowHitCode_None},
      {24, 178, 8, kxWindowHitCode_Close},
      {24, 159, 7, kxWindowHitCode_None},
      {24, 159, 23, kxWindowHitCode_MaximizeRestore},
  };
  // The font is set again on every row, so no row inherits the previous row's font. The streamed
  // message names the failing row.
  for (const HitCase& c : cases) {
    kxWidget_setFont(window, c.fontHeight ? fontOfHeight(c.fontHeight) : nullptr);
    EXPECT_EQ(kxWindow_hitCodeAt(window, c.x, c.y), c.code) << "font " << c.fontHeight << " at " << c.x << "," << c.y;
  }
}

// With the close flag cleared, the close slot reports Close and the old maximise slot reports
// None. This means maximise has moved into the close slot, and because Close is tested first it
// wins there.
TEST_F(Window, WithoutCloseTheMaximiseZoneTakesTheCloseSlotWhereCloseWins) {
  kxWindow_setWindowFlag(window, kxWindowFlag_Close, false);
  EXPECT_EQ(kxWindow_hitCodeAt(window, 178, 3), kxWindowHitCode_Close);
  EXPECT_EQ(kxWindow_hitCodeAt(window, 159, 3), kxWindowHitCode_None);
}

// Without a font the title is 20 high. Fonts from 14 up to 20 high give 26, and above that the
// title grows one pixel per pixel of font. With font 14 the content rectangle is {3, 29, 194,
// 118}: a 3-pixel border on every side, with the title below the top border.
TEST_F(Window, TitleHeightFollowsTheFontAndSetsTheContentRectangle) {
  const struct { kxInt32 fontHeight, title; } cases[] = {{0, 20}, {14, 26}, {20, 26}, {21, 27}, {24, 30}};
  for (const auto& c : cases) {
    kxWidget_setFont(window, c.fontHeight ? fontOfHeight(c.fontHeight) : nullptr);
    // The size is moved away and back so that the content rectangle is worked out again for the
    // font just set.
    kxWidget_setSize(window, kxSize{201, 150});
    kxWidget_setSize(window, kxSize{200, 150});
    EXPECT_EQ(kxWindow_titleHeight(window), c.title) << c.fontHeight;
    EXPECT_EQ(kxWidget_getContentRect(window), (kxRect{3, 3 + c.title, 194, 144 - c.title})) << c.fontHeight;
  }
  // Clearing border and title bar together leaves the content rectangle as the whole window.
  kxWindow_setWindowFlag(window, kxWindowFlag_Border | kxWindowFlag_TitleBar, false);
  kxWidget_setSize(window, kxSize{100, 80});
  EXPECT_EQ(kxWidget_getContentRect(window), (kxRect{0, 0, 100, 80}));
}

// With font 14 the title is 26 high. A 50 x 40 minimum then becomes 50 + 3 + 3 = 56 wide and 40 +
// 6 + 26 = 72 high, and resizeToContent lands on the same 72 rather than adding title and border
// again.
TEST_F(Window, PreferredSizeAddsBorderAndTitleAndResizeToContentTakesTheTitleOff) {
  kxWidget_setFont(window, fontOfHeight(14));
  kxWidget_setMinimumSize(window, kxSize{50, 40});
  EXPECT_EQ(kxWidget_getPreferredSize(window), (kxSize{56, 72}));
  EXPECT_EQ(kxWidget_getPreferredMinimumSize(window), (kxSize{56, 72}));
  kxWidget_setSize(window, kxSize{200, 151});  // the content rectangle follows the font
  kxWidget_resizeToContent(window);
  EXPECT_EQ(kxWidget_getHeight(window), 72);  // title bar and border counted once
}

// The press at (150, 110) is window-local (50, 10), inside the title band. The second drag asks
// for y = 130 - 500, so y stops at 0 while x still follows (120 - 10 = 110).
TEST_F(Window, DraggingTheTitleMovesTheWindowNeverAboveTheTop) {
  dragBy(150, 110, 20, 30);
  EXPECT_EQ(rect(), (kxRect{120, 130, 200, 150}));
  dragBy(150, 140, -10, -500);
  EXPECT_EQ(rect(), (kxRect{110, 0, 200, 150}));
}

// Each case resets the rectangle and turns the local press point into root coordinates by adding
// 100. A side edge ignores the motion across it: the left edge moves x by 10 and shrinks w by 10,
// and the 5-pixel vertical motion has no effect.
TEST_F(Window, DraggingAnEdgeOrCornerResizesByTheMotion) {
  const struct {
    int x, y;  // window-local press point
    kxRect expected;
  } cases[] = {
      {199, 149, {100, 100, 210, 155}},  // bottom-right corner by (10, 5)
      {0, 75, {110, 100, 190, 150}},     // left edge
      {100, 149, {100, 100, 200, 155}},  // bottom edge
      {0, 0, {110, 105, 190, 145}},      // top-left corner
      {199, 0, {100, 105, 210, 145}},    // top-right corner
  };
  for (const auto& c : cases) {
    kxRect start{100, 100, 200, 150};
    kxWidget_setRect(window, &start);
    dragBy(100 + c.x, 100 + c.y, 10, 5);
    EXPECT_EQ(rect(), c.expected) << c.x << "," << c.y;
  }
}

// The drag minimum is at least 57 wide, room for both 22 + 19 pixel button offsets plus 16. Its
// height is the title plus the 6 pixels of top and bottom border. The right edge stays at 300
// throughout, so a clamped left edge sits at 300 - least.w.
TEST_F(Window, ResizingStopsAtTheMinimumAndKeepsTheOppositeEdge) {
  kxSize least = kxWindow_dragMinimumSize(window);
  EXPECT_GE(least.w, 22 + 19 + 16);  // room for both buttons
  EXPECT_EQ(least.h, kxWindow_titleHeight(window) + 6);
  dragBy(100, 175, 400, 0);  // left edge far past the right one
  EXPECT_EQ(rect(), (kxRect{300 - least.w, 100, least.w, 150}));
  dragBy(299, 249, -500, -500);  // bottom-right corner far up-left
  EXPECT_EQ(rect(), (kxRect{300 - least.w, 100, least.w, least.h}));
  kxWidget_setMinimumSize(window, kxSize{150, 100});  // the widget's own minimum counts too
  // The press is the bottom-right corner of the now least-sized window. A 1-pixel drag makes the
  // widget minimum of 150 x 100 apply, while x keeps 300 - least.w.
  dragBy(299, 100 + least.h - 1, 1, 1);
  EXPECT_EQ(rect(), (kxRect{300 - least.w, 100, 150, 100}));
}

// The left edge is pressed at x 100 and dragged far right, so it stops at 300 - least. Pointer
// positions right of that stopped edge change nothing. At x 90 the edge follows again, giving x 90
// and w 210 with the right edge still at 300.
TEST_F(Window, AResizeHeldAtTheMinimumResumesOnlyWhenThePointerComesBackToTheEdge) {
  kxInt32 least = kxWindow_dragMinimumSize(window).w;
  pushMouse(kxEventType_MouseMove, 100, 175);
  pushMouse(kxEventType_MousePress, 100, 175);  // the left edge
  pushMouse(kxEventType_MouseMove, 400, 175);
  frame();
  EXPECT_EQ(rect(), (kxRect{300 - least, 100, least, 150}));
  pushMouse(kxEventType_MouseMove, 300 - least + 10, 175);  // back, still right of the edge
  frame();
  EXPECT_EQ(rect(), (kxRect{300 - least, 100, least, 150}));
  pushMouse(kxEventType_MouseMove, 90, 175);
  pushMouse(kxEventType_MouseRelease, 90, 175);
  frame();
  EXPECT_EQ(rect(), (kxRect{90, 100, 210, 150}));
}

// The press is 10 pixels below the window top. Pointer y 0 would put the window at -10, so it
// stops at 0. Once released at y 50, the window is at 50 - 10 = 40, keeping the original grab
// offset.
TEST_F(Window, AMoveHeldAtTheTopResumesWithThePointer) {
  pushMouse(kxEventType_MouseMove, 150, 110);
  pushMouse(kxEventType_MousePress, 150, 110);
  pushMouse(kxEventType_MouseMove, 150, 0);
  frame();
  EXPECT_EQ(rect().y, 0);
  pushMouse(kxEventType_MouseMove, 150, 50);  // still above where the window stopped following
  pushMouse(kxEventType_MouseRelease, 150, 50);
  frame();
  EXPECT_EQ(rect().y, 40);
}

// The slots are captureless lambdas turned into plain function pointers by the unary +, so they
// reach the vector through a static pointer instead of capturing it. The maximised rectangle is
// the root's full 500 x 450. A title drag and a corner drag both leave it unchanged, and restoring
// brings back the rectangle from before.
TEST_F(Window, AMaximisedWindowFillsItsParentAndNeitherMovesNorResizes) {
  std::vector<std::string> heard;
  kxObject* listener = kxObject_ctor(nullptr, true);
  static std::vector<std::string>* log;
  log = &heard;
  kxSigSlot_connect(
      window, "maximized", listener, "max", +[](kxObject*) { log->push_back("maximized"); });
  kxSigSlot_connect(
      window, "restored", listener, "restore", +[](kxObject*) { log->push_back("restored"); });
  kxWindow_maximizeRestore(window);
  EXPECT_EQ(rect(), (kxRect{0, 0, 500, 450}));
  EXPECT_TRUE(kxWindow_isWindowFlagSet(window, kxWindowFlag_Maximized));
  dragBy(50, 10, 30, 30);
  dragBy(499, 449, -100, -100);
  EXPECT_EQ(rect(), (kxRect{0, 0, 500, 450}));
  kxWindow_maximizeRestore(window);
  EXPECT_EQ(rect(), (kxRect{100, 100, 200, 150}));
  EXPECT_FALSE(kxWindow_isWindowFlagSet(window, kxWindowFlag_Maximized));
  EXPECT_EQ(heard, (std::vector<std::string>{"maximized", "restored"}));
  kxOOP_release(listener);
}

// A window with no parent has nothing to fill. Maximise leaves both its rectangle and its
// Maximized flag untouched.
TEST_F(Window, MaximiseRestoreWithoutAParentDoesNothing) {
  kxWindow* alone = make<kxWindow>(nullptr, {5, 5, 60, 60});
  kxWindow_maximizeRestore(alone);
  EXPECT_EQ(*kxWidget_getRect(alone), (kxRect{5, 5, 60, 60}));
  EXPECT_FALSE(kxWindow_isWindowFlagSet(alone, kxWindowFlag_Maximized));
  kxOOP_release(alone);
}

// A close-button scenario. The release always happens at root y 110, and closes says whether the
// window ends up hidden.
struct ButtonCase {
  const char* what;
  int pressX, pressY, releaseX;
  kxUInt32 button;
  bool closes;
};

// The window-local close zone 178..193 by 3..18 shifts by 100, giving the root span in the
// comment. x 265 is local 165, inside maximise. Each case resets rectangle and visibility because
// a closing case hides the window. The rectangle check shows that a press on a button never starts
// a move.
TEST_F(Window, TheCloseButtonActsOnlyOnALeftReleaseOverTheButtonItWasPressedOn) {
  // Close spans x 278..293 of the root at y 103..118.
  const ButtonCase cases[] = {
      {"press and release on close", 285, 110, 285, kxMouseButton_Left, true},
      {"press on close, release elsewhere", 285, 110, 200, kxMouseButton_Left, false},
      {"press in the content, release on close", 200, 200, 285, kxMouseButton_Left, false},
      {"press on maximise, release on close", 265, 110, 285, kxMouseButton_Left, false},
      {"right button", 285, 110, 285, kxMouseButton_Right, false},
  };
  for (const ButtonCase& c : cases) {
    kxRect start{100, 100, 200, 150};
    kxWidget_setRect(window, &start);
    kxWidget_setVisible(window, true);
    pushMouse(kxEventType_MouseMove, c.pressX, c.pressY);
    pushMouse(kxEventType_MousePress, c.pressX, c.pressY, c.button);
    frame();
    pushMouse(kxEventType_MouseMove, c.releaseX, 110);
    pushMouse(kxEventType_MouseRelease, c.releaseX, 110, c.button);
    frame();
    frame();  // the close event queued by the release
    EXPECT_EQ(kxWidget_isVisible(window), !c.closes) << c.what;
    EXPECT_EQ(rect(), start) << c.what;
  }
}

TEST_F(Window, TheMaximiseButtonMaximisesAndRestores) {
  // x is the maximise zone's left edge plus 8, roughly the button's middle. The first pass
  // maximises. The second reads the new position and width, giving 0 + 500 - 41 + 8 = 467, and
  // restores.
  for (kxRect expected : {kxRect{0, 0, 500, 450}, kxRect{100, 100, 200, 150}}) {
    kxPoint at = kxWidget_getAbsolutePos(window);
    int x = at.x + kxWidget_getWidth(window) - 22 - 19 + 8;
    pushMouse(kxEventType_MouseMove, x, at.y + 8);
    pushMouse(kxEventType_MousePress, x, at.y + 8);
    pushMouse(kxEventType_MouseRelease, x, at.y + 8);
    frame();
    EXPECT_EQ(rect(), expected);
  }
}

// The window made later is child 1, the topmost. The press at (110, 200) is inside the first
// window and left of the other, which starts at x 150. Afterwards the pressed window is active and
// has moved to index 1.
TEST_F(Window, APressActivatesTheWindowAndRaisesItAboveItsSiblings) {
  kxWindow* other = make<kxWindow>(root, {150, 120, 200, 150});
  EXPECT_EQ(kxTree_getChildAt(root, 1), other);
  pushMouse(kxEventType_MouseMove, 110, 200);
  pushMouse(kxEventType_MousePress, 110, 200);
  pushMouse(kxEventType_MouseRelease, 110, 200);
  frame();
  EXPECT_TRUE(kxWidget_isActive(window));
  EXPECT_FALSE(kxWidget_isActive(other));
  EXPECT_EQ(kxTree_getChildAt(root, 1), window);
}

// The points probe the right edge, the bottom edge, the top-left corner, the top-right corner and
// the content. Once Resizable is cleared, the right edge still reports hit code Right but sets no
// override cursor.
TEST_F(Window, EdgesOfAResizableWindowOverrideTheCursorUntilThePointerLeavesThem) {
  const struct {
    int x, y;
    const char* cursor;  // null: no override
  } cases[] = {
      {299, 175, "kxMouseCursor::kxCursorShape_SizeH"},          {200, 249, "kxMouseCursor::kxCursorShape_SizeV"},
      {100, 100, "kxMouseCursor::kxMouseCursorShape_SizeDiagL"}, {299, 100, "kxMouseCursor::kxMouseCursorShape_SizeDiagR"},
      {200, 200, nullptr},
  };
  for (const auto& c : cases) {
    pushMouse(kxEventType_MouseMove, c.x, c.y);
    frame();
    kxMouseCursor* expected = c.cursor ? kxGuiApplication_getSystemMouseCursor(c.cursor) : nullptr;
    EXPECT_NE(expected, kxGuiApplication_getMouseCursor());  // a shape of its own, not the arrow
    EXPECT_EQ(kxGuiApplication_getOverrideCursor(), expected) << c.x << "," << c.y;
  }
  kxWindow_setWindowFlag(window, kxWindowFlag_Resizable, false);
  pushMouse(kxEventType_MouseMove, 299, 175);
  frame();
  EXPECT_EQ(kxGuiApplication_getOverrideCursor(), nullptr);
  EXPECT_EQ(window->hitCode, kxWindowHitCode_Right);
}

// A cursor overridden by someone else must survive hovering over the window's content. It is
// restored at the end so later tests start without it.
TEST_F(Window, AnotherWidgetsOverrideCursorStaysOverTheWindow) {
  kxMouseCursor* hand = kxGuiApplication_getSystemMouseCursor("kxMouseCursor::kxMouseCursorShape_Hand");
  kxGuiApplication_overrideMouseCursor(hand);
  pushMouse(kxEventType_MouseMove, 200, 200);
  frame();
  EXPECT_EQ(kxGuiApplication_getOverrideCursor(), hand);
  kxGuiApplication_restoreMouseCursor();
}

// The right edge is dragged from x 299 to 350, making the width 200 + 51 = 251. The override stays
// while the button is held and clears at the release.
TEST_F(Window, TheResizeCursorStaysForTheWholeDragAndGoesAtTheRelease) {
  pushMouse(kxEventType_MouseMove, 299, 175);
  pushMouse(kxEventType_MousePress, 299, 175);
  pushMouse(kxEventType_MouseMove, 350, 175);
  frame();
  EXPECT_NE(kxGuiApplication_getOverrideCursor(), nullptr);
  EXPECT_EQ(kxWidget_getWidth(window), 251);
  pushMouse(kxEventType_MouseRelease, 350, 175);
  frame();
  EXPECT_EQ(kxGuiApplication_getOverrideCursor(), nullptr);
}

// A fixed-size window moves from its top edge at local (100, 0), which is inside the title band.
// After that move its right edge is root x 309. At local y 90, below the title band, that edge
// does nothing.
TEST_F(Window, TheEdgesOfAFixedSizeWindowMoveIt) {
  kxWindow_setWindowFlag(window, kxWindowFlag_Resizable, false);
  dragBy(200, 100, 10, 10);  // the top edge, inside the title band
  EXPECT_EQ(rect(), (kxRect{110, 110, 200, 150}));
  dragBy(309, 200, 10, 10);  // the right edge below the title band: nothing
  EXPECT_EQ(rect(), (kxRect{110, 110, 200, 150}));
}

// The listener is a captureless lambda and so writes to a static. Changing the string after
// setTitle leaves the title as it was set. The same text becomes the object's name and is sent
// with the signal. A null title leaves the old one in place.
TEST_F(Window, SetTitleNamesTheWindowAndAnnouncesTheText) {
  static std::string announced;
  kxObject* listener = kxObject_ctor(nullptr, true);
  kxSigSlot_connect(
      window, "sigTitleChanged", listener, "title", +[](kxObject*, kxString* text) { announced = kxString_get(text); });
  kxString* text = kxString_ctor(nullptr, true);
  kxString_set(text, "Settings");
  kxWindow_setTitle(window, text);
  kxString_set(text, "changed afterwards");
  EXPECT_STREQ(kxString_get(kxWindow_getTitle(window)), "Settings");
  EXPECT_STREQ(kxString_get(kxObject_getName(window)), "Settings");
  EXPECT_EQ(announced, "Settings");
  kxWindow_setTitle(window, nullptr);
  EXPECT_STREQ(kxString_get(kxWindow_getTitle(window)), "Settings");
  kxOOP_release(text);
  kxOOP_release(listener);
}

// A parentless window starts at 120 x 120 with the default flags, the Close flag set and Maximized
// clear, and a title menu holding three actions. It is released here explicitly.
TEST_F(Window, CreatedWithDefaultFlagsTheTitleMenuAndTheDefaultSize) {
  kxWindow* fresh = kxWindow_ctor(nullptr, true);
  EXPECT_EQ(fresh->windowFlags, kxUInt32{kxWindowFlag_Default});
  EXPECT_EQ(kxWidget_getSize(fresh), (kxSize{120, 120}));
  EXPECT_TRUE(kxWidget_acceptDrag(fresh));
  EXPECT_TRUE(kxWidget_isOpaque(fresh));
  EXPECT_EQ(kxWindow_isWindowFlagSet(fresh, 0x0f00u), 0u);
  EXPECT_EQ(kxWindow_isWindowFlagSet(fresh, kxWindowFlag_Maximized | kxWindowFlag_Close), kxUInt32{kxWindowFlag_Close});
  ASSERT_NE(fresh->titleMenu, nullptr);
  EXPECT_EQ(kxWidget_getNumActions(fresh->titleMenu), 3);
  kxOOP_release(fresh);
}

// The title menu's first action is close. The frame lets the window handle it, after which the
// window is hidden.
TEST_F(Window, TheTitleMenuCloseActionClosesTheWindow) {
  auto* close = static_cast<kxAction*>(kxList_getFront(window->titleMenu->actions));
  kxAction_doAction(close);
  frame();
  EXPECT_FALSE(kxWidget_isVisible(window));
}

// Local (10, 10) is inside the icon square. The menu opens as a child of the root at x 100 + 3
// border and y 100 + 3 + 20. Clearing the TitleMenu flag stops it from opening, and each pass
// closes the menu again.
TEST_F(Window, APressOnTheIconOpensTheTitleMenuBelowItWhileTheFlagsAllowIt) {
  for (bool allowed : {true, false}) {
    kxWindow_setWindowFlag(window, kxWindowFlag_TitleMenu, allowed);
    pushMouse(kxEventType_MouseMove, 110, 110);
    pushMouse(kxEventType_MousePress, 110, 110);
    pushMouse(kxEventType_MouseRelease, 110, 110);
    frame();
    EXPECT_EQ(kxMenu_getCurrentMenu(), allowed ? window->titleMenu : nullptr);
    if (!allowed) continue;
    EXPECT_EQ(kxWidget_parentWidget(window->titleMenu), root);
    EXPECT_EQ(kxWidget_getPos(window->titleMenu), (kxPoint{103, 123}));  // below a 20-high title
    EXPECT_EQ(rect(), (kxRect{100, 100, 200, 150}));                     // the press did not start a move
    kxWidget_close(window->titleMenu);
  }
}

// The press on the icon opens the title menu as the root's second child. Deleting the window
// removes the menu too and clears the current menu. The release that follows is then handled with
// neither of them present.
TEST_F(Window, AWindowDestroyedWithItsTitleMenuOpenTakesTheMenuAway) {
  pushMouse(kxEventType_MouseMove, 110, 110);
  pushMouse(kxEventType_MousePress, 110, 110);
  frame();
  ASSERT_EQ(kxTree_getChildCount(root), 2);
  kxTree_deleteChild(root, window);
  EXPECT_EQ(kxTree_getChildCount(root), 0);
  EXPECT_EQ(kxMenu_getCurrentMenu(), nullptr);
  pushMouse(kxEventType_MouseRelease, 110, 110);
  frame();
}

}  // namespace
