// The header strip: section sizes, drag resizing, clicks and selection through events pushed
// into the GUI manager. Without a font every section measures 20 pixels and the strip is 1
// pixel high, its sections' boxes 4.
#include "kxHeader.h"
#include "kxHeaderData.h"
#include "kxString.h"
#include "kxViewsTestKit.h"

namespace {

// Fixture: a five-section header shown 300 wide, with counters for section clicks and size-change
// signals that each test resets by being rebuilt in SetUp.
class Header : public kxViewsTest {
 protected:
  void SetUp() override {
    kxViewsTest::SetUp();
    header = kxHeader_ctor(nullptr, true);
    kxHeader_setNumSection(header, 5);
    show(header, {0, 0, 300, 20});
    struct Heard {
      static void clicked(kxViewsTestCounter* self, kxInt32 index) { self->count = index; }
    };
    clicks = kxViewsTestCounter_ctor(nullptr, true);
    // The slot stores the clicked index, so -1 marks "no click yet" apart from a click on section
    // 0.
    clicks->count = -1;
    kxSigSlot_connect(header, "sigSectionClicked", clicks, "clicked", &Heard::clicked);
    sizes = kxViewsCount(header, "sigSizeChanged");
  }
  void TearDown() override {
    kxOOP_release(clicks);
    kxOOP_release(sizes);
    kxViewsTest::TearDown();
  }
  // Walks every section in ascending order, so the result compares exactly with ordered
  // expectations.
  std::vector<int> selected() {
    std::vector<int> out;
    for (int i = 0; i < kxHeader_getNumSection(header); ++i) {
      if (kxHeader_getSectionData(header, i)->selected) out.push_back(i);
    }
    return out;
  }

  kxHeader* header = nullptr;
  kxViewsTestCounter* clicks = nullptr;
  kxViewsTestCounter* sizes = nullptr;
};

TEST_F(Header, SectionsAreMeasuredOnceAndFixedByTitles) {
  EXPECT_EQ(kxHeader_getSectionSize(header, 0), 20);
  EXPECT_EQ(kxWidget_getPreferredSize(header), (kxSize{101, 1}));
  kxHeader_setSectionTitle(header, kxString_newString("Name"), 1);
  // A title makes the section's fixed size its measured width, 20 without a font, and emits one
  // size change.
  EXPECT_EQ(kxHeader_getSectionData(header, 1)->fixedSize, 20);
  EXPECT_EQ(sizes->count, 1);
  // Setting a size equal to the current one still emits sigSizeChanged.
  kxHeader_setSectionSize(header, 20, 1);
  EXPECT_EQ(sizes->count, 2);
  kxHeader_setSectionVisible(header, false, 4);
  // The preferred width stays 101 after section 4 is hidden.
  EXPECT_EQ(kxWidget_getPreferredSize(header).w, 101);
  // Shrinking to two sections keeps the survivors' titles and indices.
  kxHeader_setNumSection(header, 2);
  EXPECT_STREQ(kxString_get(kxHeader_getSectionTitle(header, 1)), "Name");
  EXPECT_EQ(kxHeader_getSectionData(header, 1)->index, 1);
}

TEST_F(Header, MissingSectionsChangeNothing) {
  // Below zero, one past the last section, and far out: getters give zero, null or false, and
  // setters emit nothing.
  for (kxInt32 index : {-1, 5, 1000}) {
    EXPECT_EQ(kxHeader_getSectionSize(header, index), 0);
    EXPECT_EQ(kxHeader_getSectionTitle(header, index), nullptr);
    EXPECT_EQ(kxHeader_getSectionData(header, index), nullptr);
    EXPECT_FALSE(kxHeader_getSectionVisible(header, index));
    kxHeader_setSectionSize(header, 50, index);
    kxHeader_setSectionTitle(header, kxString_newString("x"), index);
  }
  EXPECT_EQ(sizes->count, 0);
  EXPECT_FALSE(kxHeader_setNumSection(header, -3));
  EXPECT_EQ(kxHeader_getNumSection(header), 5);
}

TEST_F(Header, DraggingAnEdgeResizesButNeverBelowTwenty) {
  mouse(kxEventType_MouseMove, 40, 0);  // the edge of section 1 is at 39..42
  frame();
  EXPECT_EQ(header->hoverSection, 1);
  mouse(kxEventType_MousePress, 40, 0);
  // The drag moves 30 pixels right, so section 1 grows from 20 to 50.
  mouse(kxEventType_MouseMove, 70, 0);
  frame();
  EXPECT_EQ(kxHeader_getSectionSize(header, 1), 50);
  // Back to x 0 would give 20 - 40 = -20, held at the minimum of 20.
  mouse(kxEventType_MouseMove, 0, 0);
  mouse(kxEventType_MouseRelease, 0, 0);
  frame();
  EXPECT_EQ(kxHeader_getSectionSize(header, 1), 20);
  EXPECT_FALSE(header->dragging);
  EXPECT_EQ(clicks->count, -1);
}

TEST_F(Header, ClicksHitScrolledVisibleSectionsAndToggleTheSelection) {
  kxHeader_setSelectable(header, true);
  struct Click {
    int x;
    kxUInt32 modifiers;
    int section;
    std::vector<int> selected;
  };
  // With 20-pixel sections, x 50 hits section 2 (40..60) and x 90 hits section 4 (80..100). A
  // plain click replaces the selection, and Ctrl toggles one section in or out.
  const Click clicksInOrder[] = {
      {50, 0, 2, {2}}, {90, kxKeyModifier_Ctrl, 4, {2, 4}}, {90, kxKeyModifier_Ctrl, 4, {2}}, {10, 0, 0, {0}}};
  for (const Click& c : clicksInOrder) {
    click(c.x, 1, c.modifiers);
    EXPECT_EQ(clicks->count, c.section) << c.x;
    EXPECT_EQ(selected(), c.selected) << c.x;
  }
  kxHeader_setScrollX(header, 30);
  kxHeader_setSectionVisible(header, false, 1);
  // Hidden section 1 takes no width, so section 2 follows section 0 directly.
  click(5, 1);  // section 0 spans -30..-10, section 2 -10..10
  EXPECT_EQ(clicks->count, 2);
  kxHeader_clearSelection(header);
  EXPECT_TRUE(selected().empty());
}

TEST_F(Header, OnlyAPlainLeftPressClicks) {
  mouse(kxEventType_MouseMove, 10, 1);
  // Left and right held together is not a plain left press: no click, no drag.
  mouse(kxEventType_MousePress, 10, 1, 0, kxMouseButton_Left | kxMouseButton_Right);
  mouse(kxEventType_MouseRelease, 10, 1, 0, kxMouseButton_Left | kxMouseButton_Right);
  frame();
  EXPECT_EQ(clicks->count, -1);
  EXPECT_FALSE(header->dragging);
}

TEST_F(Header, TheSortIndicatorAndScrollAreStored) {
  kxHeader_setSectionSortIndicator(header, 3, 2);
  EXPECT_EQ(kxHeader_getSectionSortIndicator(header), 3);
  EXPECT_EQ(kxHeader_getSortOrder(header), 2);
  kxHeader_setScrollY(header, 17);
  EXPECT_EQ(kxHeader_getScrollY(header), 17);
}

}  // namespace
