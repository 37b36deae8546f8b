// The splitter: first layout, dragging handles within the keep-apart bounds, resizing by limits,
// the saved state and hostile states, panes that die or leave, the handles' cursors.
#include <cstring>
#include <string>
#include <vector>

#include "kxGuiTestTree.h"
#include "kxImage.h"
#include "kxImageData.h"
#include "kxMouseCursor.h"
#include "kxSplitter.h"

namespace {

using Bytes = std::vector<kxByte>;

// Two panes in a 400 x 100 row, laid out once.
class Splitter : public kxGuiTest {
 protected:
  // The splitter starts 10 wide and is given both panes before resize(400) lays it out. Every test
  // therefore begins with the middle handle placed in a 400 x 100 row.
  void SetUp() override {
    splitter = make<kxSplitter>(nullptr, {0, 0, 10, 100});
    left = make(nullptr, {0, 0, 0, 0});
    right = make(nullptr, {0, 0, 0, 0});
    kxSplitter_addWidget(splitter, left);
    kxSplitter_addWidget(splitter, right);
    resize(400);
    state = kxByteArray_ctor(nullptr, true);
  }
  // Only the splitter and the state are released here; the panes added to the splitter are not
  // released by the fixture.
  void TearDown() override {
    kxOOP_release(state);
    kxOOP_release(splitter);
    kxGuiTest::TearDown();
  }
  // Setting the rectangle is what makes the splitter lay its panes and handles out again at the
  // new width.
  void resize(int width) {
    kxRect r{0, 0, width, 100};
    kxWidget_setRect(splitter, &r);
  }
  // The record's handle widget, for record index i, which runs one past the last pane.
  kxSplitterHandle* handle(int i) { return kxSplitter_getSplitterHandle(splitter, i)->handle; }
  // Press, drag and release are dispatched straight to the handle at y 1, with x in the handle's
  // own coordinates. To move a handle to position p, callers pass 1 + p minus its current
  // position.
  void drag(kxSplitterHandle* h, int fromX, int toX) {
    for (auto [type, x] : {std::pair{kxEventType_MousePress, fromX}, {kxEventType_MouseDrag, toX}, {kxEventType_MouseRelease, toX}}) {
      kxEvent* e = mouse(h, type, x, 1);
      kxWidget_dispatchEvent(h, e);
      kxOOP_release(e);
    }
  }
  // Copies the state array out as plain bytes so whole blobs can be compared.
  Bytes bytes() {
    auto* data = static_cast<kxByte*>(kxArray_getData(state));
    return Bytes(data, data + kxContainer_getSize(state));
  }
  // Replaces the state array's contents with b, byte by byte, before a setState call.
  void load(const Bytes& b) {
    kxArray_empty(state);
    for (kxByte c : b) kxArray_pushBack(state, &c);
  }
  kxSplitter* splitter = nullptr;
  kxWidget* left = nullptr;
  kxWidget* right = nullptr;
  kxByteArray* state = nullptr;
};

TEST_F(Splitter, RecordsLineUpWithOnlyTheMiddleHandleShown) {
  // Two panes give three records: one per pane, plus a last record whose widget is null.
  ASSERT_EQ(kxContainer_getSize(splitter->panes), 3);
  EXPECT_STREQ(kxOOP_objectClassName(splitter->panes), "kxSplitterDataArray");
  // An equal address shows the returned record points into the array itself, not into a copy.
  EXPECT_EQ(static_cast<kxSplitterData*>(kxArray_getAt(splitter->panes, 1)), kxSplitter_getSplitterHandle(splitter, 1))
      << "records are kept by value";
  EXPECT_EQ(kxSplitter_getWidgetIndex(splitter, left), 0);
  EXPECT_EQ(kxSplitter_getWidgetIndex(splitter, right), 1);
  EXPECT_EQ(kxSplitter_getWidgetIndex(splitter, nullptr), -1);
  EXPECT_EQ(kxSplitter_getSplitterHandle(splitter, 2)->widget, nullptr);
  EXPECT_EQ(kxSplitter_getSplitterHandle(splitter, 3), nullptr);
  EXPECT_EQ(kxSplitter_getSplitterHandle(splitter, -1), nullptr);
  // Only handle 1, between the two panes, is visible. Handle 0 sits at 0 and the last handle at
  // 400, marking the row's ends.
  EXPECT_FALSE(kxWidget_isVisible(handle(0)));
  EXPECT_TRUE(kxWidget_isVisible(handle(1)));
  EXPECT_FALSE(kxWidget_isVisible(handle(2)));
  EXPECT_EQ(kxSplitterHandle_getPosition(handle(0)), 0);
  EXPECT_EQ(kxSplitterHandle_getPosition(handle(2)), 400);
  EXPECT_EQ(kxWidget_getLayout(splitter), nullptr);
  // Adding a pane that is already present adds no record.
  kxSplitter_addWidget(splitter, left);
  EXPECT_EQ(kxContainer_getSize(splitter->panes), 3);
}

// Neighbouring handles sit at 0 and 400, so a handle can range from 20 to 380. With a 4-pixel
// handle at 150, the left pane is 150 wide and the right pane starts at 154 with 246 = 400 - 154.
// Cases run in sequence, each drag starting from the last position.
TEST_F(Splitter, DraggingAHandleKeepsItTwentyPixelsFromItsNeighbours) {
  struct Case {
    int to, position, leftWidth, rightX, rightWidth;
  } cases[] = {{5, 20, 20, 24, 376}, {395, 380, 380, 384, 16}, {150, 150, 150, 154, 246}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.to));
    kxInt32 at = kxSplitterHandle_getPosition(handle(1));
    drag(handle(1), 1, 1 + c.to - at);
    EXPECT_EQ(kxSplitterHandle_getPosition(handle(1)), c.position);
    EXPECT_EQ(left->rect, (kxRect{0, 0, c.leftWidth, 100}));
    EXPECT_EQ(right->rect, (kxRect{c.rightX, 0, c.rightWidth, 100}));
    EXPECT_EQ(kxSplitter_getSplitterHandle(splitter, 0)->storedWidth, c.leftWidth);
    EXPECT_FALSE(handle(1)->dragging);
  }
}

// At width 30 the bounds cross: 20 from the left end, but 30 - 20 = 10 from the right end. The
// later bound wins, giving 10, and the call returns rather than looping.
TEST_F(Splitter, NeighboursCloserThanFortyPixelsEndAtTheLaterBoundWithoutLooping) {
  resize(30);
  kxSplitterHandle_setPosition(handle(1), 15);
  EXPECT_EQ(kxSplitterHandle_getPosition(handle(1)), 10);
}

// After the drag the panes prefer 100 and 296. At 300 there are 46 pixels over the 254 of
// minimums, shared over 146 = 100 + 46. The left pane gets 4600 / 146 = 31 and the right gets 250
// + 2116 / 146 = 264, starting at 31 + 4 = 35.
TEST_F(Splitter, ResizingSpreadsTheLengthByMinimumsAndFixedPanesKeepTheirSize) {
  drag(handle(1), 1, 1 + 100 - kxSplitterHandle_getPosition(handle(1)));
  kxWidget_setMinimumWidth(right, 250);
  // Minimums 0 + 4 + 250, preferred 100 + 4 + 296: 300 pixels give each its minimum plus
  // (preferred - minimum) * 46 / 146.
  resize(300);
  EXPECT_EQ(left->rect.w, 31);
  EXPECT_EQ(right->rect, (kxRect{35, 0, 264, 100}));
  // Both panes are made fixed. Index 3 is past the records and is ignored, and -1 reads back
  // false. At 900 the panes keep their preferred 100 and 296 instead of growing.
  kxSplitter_setStretchable(splitter, 0, false);
  kxSplitter_setStretchable(splitter, 1, false);
  kxSplitter_setStretchable(splitter, 3, true);
  EXPECT_FALSE(kxSplitter_getStretchable(splitter, 0));
  EXPECT_FALSE(kxSplitter_getStretchable(splitter, -1));
  EXPECT_FALSE(kxSplitter_getStretchable(splitter, 3));
  resize(900);
  EXPECT_EQ(left->rect.w, 100);
  EXPECT_EQ(right->rect, (kxRect{104, 0, 296, 100}));
}

// Three records give 51 bytes: a 6-byte header plus 15 bytes per record. The same sum gives the 36
// bytes checked later for two records.
TEST_F(Splitter, StateRoundTripsIntoAFreshSplitter) {
  drag(handle(1), 1, 1 + 120 - kxSplitterHandle_getPosition(handle(1)));
  ASSERT_TRUE(kxSplitter_getState(splitter, state));
  Bytes saved = bytes();
  ASSERT_EQ(saved.size(), 51u);
  EXPECT_EQ(Bytes(saved.begin(), saved.begin() + 6), (Bytes{0, 1, 0, 0, 0, 3}));
  // The second splitter is built and sized like the fixture's, so the restored handle at 120
  // leaves panes of 120 and 276.
  kxSplitter* other = make<kxSplitter>(nullptr, {0, 0, 10, 100});
  kxWidget* a = make(other, {0, 0, 0, 0});
  kxWidget* b = make(other, {0, 0, 0, 0});
  kxSplitter_addWidget(other, a);
  kxSplitter_addWidget(other, b);
  kxRect r{0, 0, 400, 100};
  kxWidget_setRect(other, &r);
  EXPECT_TRUE(kxSplitter_setState(other, state));
  EXPECT_EQ(kxSplitterHandle_getPosition(kxSplitter_getSplitterHandle(other, 1)->handle), 120);
  EXPECT_EQ(a->rect.w, 120);
  EXPECT_EQ(b->rect, (kxRect{124, 0, 276, 100}));
  ASSERT_TRUE(kxSplitter_getState(other, state));
  EXPECT_EQ(bytes(), saved);
  kxOOP_release(other);
}

// Each hostile blob must make setState fail and leave the splitter exactly as it was. A fresh
// getState is compared with the good bytes after every case.
TEST_F(Splitter, AHostileStateIsRefusedAndChangesNothing) {
  drag(handle(1), 1, 1 + 120 - kxSplitterHandle_getPosition(handle(1)));
  ASSERT_TRUE(kxSplitter_getState(splitter, state));
  const Bytes good = bytes();
  // Copies the good state with one byte changed. The case labels name which field that byte
  // belongs to.
  auto with = [&](size_t at, kxByte value) {
    Bytes b = good;
    b[at] = value;
    return b;
  };
  const struct {
    const char* what;
    Bytes blob;
  } cases[] = {
      {"empty", {}},
      {"header only half", {0, 1, 0}},
      {"truncated record", Bytes(good.begin(), good.end() - 1)},
      {"trailing byte", [&] { Bytes b = good; b.push_back(0); return b; }()},
      {"count too large", with(5, 4)},
      {"count too small", with(5, 2)},
      {"negative count", with(2, 0xff)},
      {"huge count", with(2, 0x7f)},
      {"unknown version", with(1, 2)},
      {"bool not 0 or 1", with(6, 7)},
      {"stretch flag 2", with(20, 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    load(c.blob);
    EXPECT_FALSE(kxSplitter_setState(splitter, state));
    ASSERT_TRUE(kxSplitter_getState(splitter, state));
    EXPECT_EQ(bytes(), good);
  }
  // A null state is refused too.
  EXPECT_FALSE(kxSplitter_setState(splitter, nullptr));
}

// Moving a pane to another parent removes its record. The remaining pane spans all 400 pixels, and
// its leading handle is hidden at 0.
TEST_F(Splitter, APaneThatDiesOrLeavesTakesItsRecordAndHandleAlong) {
  kxWidget* elsewhere = make(nullptr, {0, 0, 50, 50});
  kxTree_setParent(left, elsewhere);  // leaves: the right pane now spans the row
  ASSERT_EQ(kxContainer_getSize(splitter->panes), 2);
  EXPECT_EQ(kxSplitter_getWidgetIndex(splitter, left), -1);
  EXPECT_EQ(kxSplitter_getWidgetIndex(splitter, right), 0);
  EXPECT_FALSE(kxWidget_isVisible(handle(0)));
  EXPECT_EQ(kxSplitterHandle_getPosition(handle(0)), 0);
  EXPECT_EQ(right->rect, (kxRect{0, 0, 400, 100}));
  EXPECT_EQ(kxTree_getChildCount(splitter), 3);  // two handles and the pane
  kxWidget* third = make(nullptr, {0, 0, 0, 0});
  kxSplitter_addWidget(splitter, third);
  // The third pane's handle is still at 0, so a move to 200 drags it into place before the pane is
  // deleted.
  drag(handle(1), 1, 200);  // the handle before the third pane, still at 0
  kxTree_deleteChild(splitter, third);  // the splitter held the last reference: it dies
  // With the third pane gone, the right pane is back to the full row and the state shrinks to 6 +
  // 2 * 15 = 36 bytes.
  ASSERT_EQ(kxContainer_getSize(splitter->panes), 2);
  EXPECT_EQ(right->rect, (kxRect{0, 0, 400, 100}));
  EXPECT_TRUE(kxSplitter_getState(splitter, state));
  EXPECT_EQ(bytes().size(), 36u);
  // Deleting the last pane takes both handles along with it: no records and no children remain.
  kxTree_deleteChild(splitter, right);  // the last pane: the splitter is empty again
  EXPECT_EQ(kxContainer_getSize(splitter->panes), 0);
  EXPECT_EQ(kxTree_getChildCount(splitter), 0);
  right = make(nullptr, {0, 0, 0, 0});
  // Adding a pane to the emptied splitter rebuilds its record pair.
  kxSplitter_addWidget(splitter, right);
  EXPECT_EQ(kxContainer_getSize(splitter->panes), 2);
  // elsewhere now holds left, so releasing it ends the pane that was moved there.
  kxOOP_release(elsewhere);
}

TEST_F(Splitter, HandlesShowTheSplitCursorOfTheirOrientationUnderTheMouse) {
  // The pixels of each split shape, as the cursor table gives them.
  auto looksLike = [](kxMouseCursor* cursor, const char* key) {
    // Two cursors match when both have images of the same width and height whose first stride *
    // height bytes are equal. A missing cursor or image never matches.
    kxMouseCursor* expected = kxMouseCursor_newSystemCursor(key);
    kxImage* a = cursor ? kxMouseCursor_getImage(cursor) : nullptr;
    kxImage* b = expected ? kxMouseCursor_getImage(expected) : nullptr;
    bool same = a && b && a->imageData->width == b->imageData->width && a->imageData->height == b->imageData->height &&
                std::memcmp(a->imageData->data, b->imageData->data, size_t(a->imageData->stride) * a->imageData->height) == 0;
    kxOOP_release(expected);
    return same;
  };
  kxInt32 at = kxSplitterHandle_getPosition(handle(1));
  // One pixel past the handle's position lies inside the 4-pixel handle, so the hit test must
  // return the handle rather than a pane.
  kxWidget* under = kxWidget_getWidgetAt(splitter, at + 1, 50);
  ASSERT_EQ(under, static_cast<kxWidget*>(handle(1)));
  EXPECT_TRUE(looksLike(kxWidget_getMouseCursor(under), "kxMouseCursor::kxMouseCursorShape_SplitH"));
  // All handles of a splitter hold the same cursor object, which differs from the panes' cursor.
  EXPECT_EQ(kxWidget_getMouseCursor(handle(0)), kxWidget_getMouseCursor(handle(1)));  // shared
  EXPECT_NE(kxWidget_getMouseCursor(left), kxWidget_getMouseCursor(handle(1)));
  // Changing the orientation swaps the handles' shared cursor for the vertical split shape.
  kxWidget_setOrientation(splitter, kxOrientation_Vertical);
  EXPECT_TRUE(looksLike(kxWidget_getMouseCursor(handle(1)), "kxMouseCursor::kxMouseCursorShape_SplitV"));
}

}  // namespace
