// The flow layout: wrapping at preferred sizes and its single measured size.
#include <vector>

#include "kxFlowLayout.h"
#include "kxGuiTestTree.h"
#include "kxSpringElement.h"

namespace {

using FlowLayout = kxGuiTest;

struct FlowCase {
  const char* name;
  kxRect rect;
  std::vector<kxSize> sizes;
  std::vector<kxRect> want;
  kxInt32 bottom;
};

TEST_F(FlowLayout, WrapsAtTheRightEdge) {
  const FlowCase cases[] = {
      // The third passes 98 (86 + 40) and starts a row below the tallest of the first.
      {"wraps", {0, 0, 100, 50}, {{40, 20}, {40, 10}, {40, 30}}, {{2, 2, 40, 20}, {44, 2, 40, 10}, {2, 24, 40, 30}}, 56},
      {"too wide overflows the first row", {0, 0, 100, 50}, {{150, 10}}, {{2, 2, 150, 10}}, 14},
      {"offset rectangle", {10, 20, 60, 50}, {{30, 5}, {30, 5}}, {{12, 22, 30, 5}, {12, 29, 30, 5}}, 36},
      {"empty", {0, 7, 60, 50}, {}, {}, 11},
  };
  for (const FlowCase& c : cases) {
    SCOPED_TRACE(c.name);
    kxFlowLayout* flow = kxFlowLayout_ctor(nullptr, true);
    std::vector<kxWidget*> widgets;
    for (kxSize size : c.sizes) {
      kxWidget* w = kxWidget_ctor(nullptr, true);
      kxWidget_setMinimumSize(w, size);
      kxLayout_addWidget(flow, w);
      widgets.push_back(w);
    }
    // The answer is the lowest edge the rows reach plus the 2-pixel margin. In the offset case the
    // second 30-wide widget would end at 12+30+2+30 = 74, past 68, so it drops to 22+5+2 = 29 and
    // the bottom is 29+5+2 = 36. With no widgets it is 7+4 = 11.
    EXPECT_EQ(kxFlowLayout_layout(flow, &c.rect, false), c.bottom);
    kxLayoutElement_setRect(flow, &c.rect);
    // The flow keeps the rectangle exactly as given, even where its rows need more height, as 56
    // against 50 in the first case.
    EXPECT_EQ(kxLayoutElement_getRect(flow), c.rect);
    for (size_t i = 0; i < widgets.size(); ++i) EXPECT_EQ(*kxWidget_getRect(widgets[i]), c.want[i]) << i;
    kxOOP_release(flow);
  }
}

TEST_F(FlowLayout, MeasuresOneRowWideAndAsHighAsTheParentWidthNeeds) {
  kxWidget* owner = make(nullptr, {0, 0, 100, 80});
  kxFlowLayout* flow = kxFlowLayout_ctor(nullptr, true);
  kxWidget_setLayout(owner, flow);
  // Empty, only the two vertical margins count: height 2+2 = 4, while the width stays 0.
  EXPECT_EQ(kxLayoutElement_getMinimumSize(flow), (kxSize{0, 4}));
  for (kxSize size : {kxSize{40, 20}, kxSize{40, 10}, kxSize{40, 30}}) {
    kxWidget* w = kxWidget_ctor(nullptr, true);
    kxWidget_setMinimumSize(w, size);
    kxLayout_addWidget(flow, w);
  }
  // Width is the one-row sum 40+40+40 = 120 with nothing added; height is the 56 the first case
  // reaches when the same widgets wrap in the owner's 100 width.
  EXPECT_EQ(kxLayoutElement_getMinimumSize(flow), (kxSize{120, 56}));
  EXPECT_EQ(kxLayoutElement_getPreferredSize(flow), (kxSize{120, 56}));
  EXPECT_EQ(kxLayoutElement_getMaximumSize(flow), (kxSize{120, 56}));
  kxOOP_release(owner);
}

TEST_F(FlowLayout, IndexesOutsideTheListAppendOrAnswerNull) {
  kxFlowLayout* flow = kxFlowLayout_ctor(nullptr, true);
  kxLayoutElement* first = kxSpringElement_ctor(nullptr, true);
  kxLayoutElement* second = kxSpringElement_ctor(nullptr, true);
  // Index 5 in an empty list appends; index 0 then puts second in front, so first moves to index
  // 1.
  kxLayout_addElementAt(flow, first, 5);
  kxLayout_addElementAt(flow, second, 0);
  EXPECT_EQ(kxLayout_getCount(flow), 2);
  EXPECT_EQ(kxLayout_getElementAt(flow, 0), second);
  EXPECT_EQ(kxLayout_getElementAt(flow, 2), nullptr);
  EXPECT_EQ(kxLayout_removeElementAt(flow, -1), nullptr);
  EXPECT_EQ(kxLayout_removeElementAt(flow, 1), first);
  // first, removed from the flow, is released here; second is still in the flow when the flow is
  // released.
  kxOOP_release(first);
  kxOOP_release(flow);
}

}  // namespace
