// The border layout: stacks along the edges and the centre between them.
#include <vector>

#include "kxBorderLayout.h"
#include "kxGuiTestTree.h"
#include "kxVBoxLayout.h"
#include "kxWidgetElement.h"

namespace {

using BorderLayout = kxGuiTest;

// A fresh widget given only a minimum size; the layout takes it over once added, and releasing the
// layout frees it.
kxWidget* sized(kxSize min) {
  kxWidget* w = kxWidget_ctor(nullptr, true);
  kxWidget_setMinimumSize(w, min);
  return w;
}

TEST_F(BorderLayout, PlacesStacksAndCentre) {
  struct Entry {
    kxInt32 position;
    kxSize size;
    kxRect want;
  };
  // With margins and spacings of 2 in a 200 x 100 rect, top and bottom span the inner width of
  // 196, the bottom sitting at 100 - 2 - 12 = 86; the sides fill y 14 to 84 and the right one sits
  // at 200 - 2 - 20 = 178; the centre takes x 34 to 176. The unknown position 7 is never placed.
  const Entry entries[] = {
      {kxBorderPosition_Top, {50, 10}, {2, 2, 196, 10}},     {kxBorderPosition_Bottom, {50, 12}, {2, 86, 196, 12}},
      {kxBorderPosition_Left, {30, 40}, {2, 14, 30, 70}},    {kxBorderPosition_Right, {20, 40}, {178, 14, 20, 70}},
      {kxBorderPosition_Centre, {10, 10}, {34, 14, 142, 70}}, {7, {5, 5}, {0, 0, 0, 0}},
  };
  kxBorderLayout* border = kxBorderLayout_ctor(nullptr, true);
  std::vector<kxWidget*> widgets;
  for (const Entry& e : entries) {
    widgets.push_back(sized(e.size));
    kxBorderLayout_addWidgetAtPos(border, widgets.back(), e.position);
  }
  // 60 = 30 + 10 + 20 across left, centre and right, and 32 = 10 + 10 + 12 down top, centre and
  // bottom; minimum, preferred and maximum all agree.
  EXPECT_EQ(kxLayoutElement_getMinimumSize(border), (kxSize{60, 32}));
  EXPECT_EQ(kxLayoutElement_getPreferredSize(border), (kxSize{60, 32}));
  EXPECT_EQ(kxLayoutElement_getMaximumSize(border), (kxSize{60, 32}));
  kxRect r{0, 0, 200, 100};
  kxLayoutElement_setRect(border, &r);
  EXPECT_EQ(kxLayoutElement_getRect(border), r);
  for (size_t i = 0; i < widgets.size(); ++i) EXPECT_EQ(*kxWidget_getRect(widgets[i]), entries[i].want) << i;
  kxOOP_release(border);
}

TEST_F(BorderLayout, OnlyTheLastCentreIsPlacedAndPlainElementsGoLeft) {
  kxBorderLayout* border = kxBorderLayout_ctor(nullptr, true);
  kxWidget* early = sized({10, 10});
  kxWidget* late = sized({10, 10});
  kxWidget* plain = sized({8, 8});
  kxBorderLayout_addWidgetAtPos(border, early, kxBorderPosition_Centre);
  kxBorderLayout_addWidgetAtPos(border, late, kxBorderPosition_Centre);
  kxWidgetElement* element = kxWidgetElement_ctor(nullptr, true);
  kxWidgetElement_setWidget(element, plain);
  kxLayout_addElementAt(border, element, 42);  // outside the list: appended
  EXPECT_EQ(kxLayout_getElementAt(border, 2), element);
  kxRect r{0, 0, 50, 50};
  kxLayoutElement_setRect(border, &r);
  // The first centre is displaced by the second and keeps an empty rect.
  EXPECT_EQ(*kxWidget_getRect(early), (kxRect{0, 0, 0, 0}));
  // The plain element, added with no position, is placed as a left entry at its minimum width 8
  // and the full inner height 50 - 4; the centre then starts at 2 + 8 + 2 = 12.
  EXPECT_EQ(*kxWidget_getRect(plain), (kxRect{2, 2, 8, 46}));
  EXPECT_EQ(*kxWidget_getRect(late), (kxRect{12, 2, 36, 46}));
  EXPECT_EQ(kxLayout_removeElementAt(border, 3), nullptr);
  EXPECT_EQ(kxLayout_removeElementAt(border, 2), element);
  EXPECT_EQ(kxLayout_getCount(border), 2);
  // removeElementAt handed the element back, so the caller releases it.
  kxOOP_release(element);
  kxOOP_release(border);
}

TEST_F(BorderLayout, EmptyLayoutAndNestedLayoutsInTheirOwnWidget) {
  kxBorderLayout* border = kxBorderLayout_ctor(nullptr, true);
  EXPECT_EQ(kxLayoutElement_getMinimumSize(border), (kxSize{0, 0}));
  kxRect r{0, 0, 50, 50};
  kxLayoutElement_setRect(border, &r);
  // With no entries setRect stores nothing, and the rect stays empty.
  EXPECT_EQ(kxLayoutElement_getRect(border), (kxRect{0, 0, 0, 0}));
  kxVBoxLayout* box = kxVBoxLayout_ctor(nullptr, true);
  // A layout added at a position is wrapped in a widget element whose widget carries that layout.
  kxBorderLayout_addElementAtPos(border, box, kxBorderPosition_Top);
  kxLayoutElement* holder = kxLayout_getElementAt(border, 0);
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(kxLayoutElement_getType(holder), kxLayoutElementType_Widget);
  EXPECT_EQ(kxWidget_getLayout(kxWidgetElement_getWidget(kxOOP_cast<kxWidgetElement>(holder))), box);
  kxOOP_release(border);
}

}  // namespace
