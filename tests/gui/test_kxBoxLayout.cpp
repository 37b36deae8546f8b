// Widget and spring elements and the box layouts: sizes, placement and ownership, checked against
// numbers worked out by hand from the distribution rules.
#include <vector>

#include "kxBoxLayout.h"
#include "kxGuiTestTree.h"
#include "kxHBoxLayout.h"
#include "kxSpringElement.h"
#include "kxVBoxLayout.h"
#include "kxWidgetElement.h"

namespace {

// The widgets' default maximum on each axis, used for Item maxima and in the expected totals.
constexpr kxInt32 kMax = 65535;

class BoxLayout : public kxGuiTest {
 protected:
  kxGuiTestManager manager_;
};

// One element of a box under test: a widget (min, max, fixed height, hidden) or a spring.
struct Item {
  // For Stretch and Spacing only min.w is used, as the spring's length.
  enum Kind { Widget, Stretch, Spacing } kind = Widget;
  kxSize min{0, 0};
  kxSize max{kMax, kMax};
  bool fixed = false;
  bool hidden = false;
};

Item widget(kxSize min, kxSize max = {kMax, kMax}) { return {Item::Widget, min, max}; }
Item fixedWidget(kxSize min) { return {Item::Widget, min, {kMax, kMax}, true}; }
Item hiddenWidget(kxSize min) { return {Item::Widget, min, {kMax, kMax}, false, true}; }
Item stretch(kxInt32 min) { return {Item::Stretch, {min, min}}; }

// The flags are applied after the sizes; whoever receives the widget, a box or the caller, takes
// it over.
kxWidget* newWidget(const Item& item) {
  kxWidget* w = kxWidget_ctor(nullptr, true);
  kxWidget_setMinimumSize(w, item.min);
  kxWidget_setMaximumSize(w, item.max);
  if (item.fixed) kxWidget_setSizeFlagH(w, kxSizeFlag_Fixed);
  if (item.hidden) kxWidget_setVisible(w, false);
  return w;
}

// A box of the items; the widgets it made, in order, are appended to widgets (the box owns them).
kxBoxLayout* makeBox(bool vertical, const std::vector<Item>& items, std::vector<kxWidget*>* widgets) {
  // Index -1 appends each spring, as an out-of-range index does for the element list.
  kxBoxLayout* box = vertical ? static_cast<kxBoxLayout*>(kxVBoxLayout_ctor(nullptr, true))
                              : static_cast<kxBoxLayout*>(kxHBoxLayout_ctor(nullptr, true));
  for (const Item& item : items) {
    if (item.kind == Item::Stretch) {
      kxBoxLayout_insertStretch(box, item.min.w, -1);
    } else if (item.kind == Item::Spacing) {
      kxBoxLayout_insertSpacing(box, item.min.w, -1);
    } else {
      kxWidget* w = newWidget(item);
      kxLayout_addWidget(box, w);
      if (widgets) widgets->push_back(w);
    }
  }
  return box;
}

struct PlaceCase {
  const char* name;
  bool vertical;
  kxRect rect;
  std::vector<Item> items;
  std::vector<kxRect> widgetRects;
};

TEST_F(BoxLayout, PlacesWidgetsByTheThreeRules) {
  // Every box here has margins and spacings of 2, and free space shares are truncated: in the
  // first case 10 + 32 * 65525 / 131030 gives 26 and 30 + 32 * 65505 / 131030 gives 45, so one
  // pixel is left over and the last widget ends at 97, one short of the inner edge.
  const PlaceCase cases[] = {
      // Room beyond the preferred sizes goes by how far each can grow: 32 / 131030.
      {"grow to maximum", true, {0, 0, 200, 100}, {fixedWidget({0, 20}), widget({0, 10}), widget({0, 30})},
       {{2, 2, 196, 20}, {2, 24, 196, 26}, {2, 52, 196, 45}}},
      // A stretch prefers 65535: the widgets stay at their minimum and it takes the 42 free pixels.
      {"stretch takes the rest", true, {0, 0, 200, 100}, {fixedWidget({0, 20}), stretch(0), widget({0, 30})},
       {{2, 2, 196, 20}, {2, 68, 196, 30}}},
      // Below the minimum totals every element gets its minimum and the last runs past the end.
      {"too small", true, {0, 0, 200, 50}, {fixedWidget({0, 20}), widget({0, 10}), widget({0, 30})},
       {{2, 2, 196, 20}, {2, 24, 196, 10}, {2, 36, 196, 30}}},
      // A row of widgets fixed in height still spans the full inner height.
      {"row ignores fixed cross size", false, {0, 0, 100, 40}, {fixedWidget({10, 5}), widget({20, 5})},
       {{2, 2, 42, 36}, {46, 2, 51, 36}}},
      // A hidden widget gets a zero-length rectangle and both spacings remain.
      {"hidden widget", true, {0, 0, 50, 100}, {widget({0, 10}), hiddenWidget({0, 40}), widget({0, 12})},
       {{2, 2, 46, 45}, {2, 49, 46, 0}, {2, 51, 46, 46}}},
      // A fixed spacing keeps its length while the widgets grow: 31 / 131055.
      {"fixed spacing", false, {10, 20, 60, 30}, {widget({10, 4}), {Item::Spacing, {6, 6}}, widget({5, 4})},
       {{12, 22, 25, 26}, {47, 22, 20, 26}}},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<kxWidget*> widgets;
    kxBoxLayout* box = makeBox(c.vertical, c.items, &widgets);
    kxLayoutElement_setRect(box, &c.rect);
    EXPECT_EQ(kxLayoutElement_getRect(box), c.rect);
    ASSERT_EQ(widgets.size(), c.widgetRects.size());
    for (size_t i = 0; i < widgets.size(); ++i) EXPECT_EQ(*kxWidget_getRect(widgets[i]), c.widgetRects[i]) << i;
    kxOOP_release(box);
  }
}

struct TotalCase {
  const char* name;
  bool vertical;
  std::vector<Item> items;
  kxSize min, pref, max;
};

TEST_F(BoxLayout, TotalsAddSpacingsAndMargins) {
  // Margins add 4 on each axis. The column's height is 60 of minimums plus 4 of spacing and 4 of
  // margin, and its maximum height keeps the fixed widget at 20. In the row the stretch's -1 is
  // counted as given, 10 - 1 + 2 + 4 = 15, while it prefers 65535. A hidden widget adds neither
  // size nor spacing.
  const TotalCase cases[] = {
      {"empty", true, {}, {4, 4}, {4, 4}, {4, 4}},
      {"column", true, {fixedWidget({0, 20}), widget({0, 10}), widget({7, 30})},
       {11, 68}, {11, 68}, {kMax + 4, 20 + kMax + kMax + 4 + 4}},
      {"row with stretch", false, {widget({10, 3}), stretch(-1)}, {15, 7}, {10 + kMax + 2 + 4, 7},
       {kMax + kMax + 2 + 4, kMax + 4}},
      {"hidden takes nothing", false, {hiddenWidget({50, 50})}, {4, 4}, {4, 4}, {4, 4}},
  };
  for (const TotalCase& c : cases) {
    SCOPED_TRACE(c.name);
    kxBoxLayout* box = makeBox(c.vertical, c.items, nullptr);
    EXPECT_EQ(kxLayoutElement_getMinimumSize(box), c.min);
    EXPECT_EQ(kxLayoutElement_getPreferredSize(box), c.pref);
    EXPECT_EQ(kxLayoutElement_getMaximumSize(box), c.max);
    kxOOP_release(box);
  }
}

TEST_F(BoxLayout, TotalsOfManyStretchesSaturateInsteadOfOverflowing) {
  kxBoxLayout* box = makeBox(true, {}, nullptr);
  // 33000 stretches of 65535 each sum to more than 2147483647, so the total has to stop there, and
  // setRect must still run on it.
  for (int i = 0; i < 33000; ++i) kxBoxLayout_insertStretch(box, 0, -1);
  EXPECT_EQ(kxLayoutElement_getMaximumSize(box).h, 2147483647);
  kxRect r{0, 0, 10, 100};
  kxLayoutElement_setRect(box, &r);
  kxOOP_release(box);
}

// Sizes are read once per outermost call only: a nested box follows its widgets and its element
// list from one call to the next.
TEST_F(BoxLayout, NestedSizesFollowChangesBetweenCalls) {
  std::vector<kxWidget*> leaves;
  kxBoxLayout* inner = makeBox(false, {widget({10, 5})}, &leaves);
  kxBoxLayout* outer = makeBox(true, {}, nullptr);
  kxLayout_addElement(outer, inner);
  // 18 = 10 + inner margins 4 + outer margins 4, and 13 = 5 + 4 + 4; once the 6 x 30 widget is
  // added, 20 + 6 + 2 + 8 = 36 and 30 + 8 = 38.
  EXPECT_EQ(kxLayoutElement_getMinimumSize(outer), (kxSize{18, 13}));
  kxWidget_setMinimumSize(leaves[0], kxSize{20, 9});
  EXPECT_EQ(kxLayoutElement_getMinimumSize(outer), (kxSize{28, 17}));
  kxLayout_addWidget(inner, newWidget(widget({6, 30})));
  EXPECT_EQ(kxLayoutElement_getMinimumSize(outer), (kxSize{36, 38}));
  // Beyond the preferred widths the two share the 64 free pixels by how far each can grow.
  kxRect r{0, 0, 100, 100};
  kxLayoutElement_setRect(outer, &r);
  // The inner row's content is 92 wide, so 92 - 28 = 64 are free and 20 + 64 * 65515 / 131044
  // truncates to 51; with a minimum of 30, 54 are free and 30 + 54 * 65505 / 131034 gives 56.
  EXPECT_EQ(*kxWidget_getRect(leaves[0]), (kxRect{4, 4, 51, 92}));
  kxWidget_setMinimumSize(leaves[0], kxSize{30, 9});
  kxLayoutElement_setRect(outer, &r);
  EXPECT_EQ(*kxWidget_getRect(leaves[0]), (kxRect{4, 4, 56, 92}));
  kxOOP_release(outer);
}

struct ElementCase {
  const char* name;
  kxSize min, max;
  kxSize preferredMinimum;  // through a nested layout of that minimum; (0, 0) for none
  bool fixedH, hidden;
  kxSize wantMin, wantPref, wantMax;
};

TEST_F(BoxLayout, WidgetElementSizes) {
  // A Fixed H flag caps the maximum height at the preferred 0. The preferred width is capped by
  // the maximum 50 while the minimum keeps 80. A nested layout's minimum and the stored one are
  // combined per axis into 100 x 20. A hidden widget reports zero for all three sizes.
  const ElementCase cases[] = {
      {"plain", {0, 0}, {kMax, kMax}, {0, 0}, false, false, {0, 0}, {0, 0}, {kMax, kMax}},
      {"fixed height", {0, 0}, {kMax, kMax}, {0, 0}, true, false, {0, 0}, {0, 0}, {kMax, 0}},
      {"capped by maximum", {80, 18}, {50, kMax}, {0, 0}, false, false, {80, 18}, {50, 18}, {50, kMax}},
      {"stored minimum wins per axis", {100, 0}, {kMax, kMax}, {40, 20}, false, false, {100, 20}, {100, 20},
       {kMax, kMax}},
      {"hidden", {30, 30}, {kMax, kMax}, {0, 0}, false, true, {0, 0}, {0, 0}, {0, 0}},
  };
  for (const ElementCase& c : cases) {
    SCOPED_TRACE(c.name);
    kxWidget* w = kxWidget_ctor(nullptr, true);
    kxWidget_setMinimumSize(w, c.min);
    kxWidget_setMaximumSize(w, c.max);
    if (c.fixedH) kxWidget_setSizeFlagH(w, kxSizeFlag_Fixed);
    if (c.preferredMinimum.w || c.preferredMinimum.h) {
      kxVBoxLayout* inner = kxVBoxLayout_ctor(nullptr, true);
      kxLayout_setMargin(inner, 0);
      kxLayout_addWidget(inner, newWidget(widget(c.preferredMinimum)));
      // The nested layout has margin 0, so its minimum equals the leaf widget's.
      kxWidget_setLayout(w, inner);
    }
    if (c.hidden) kxWidget_setVisible(w, false);
    kxWidgetElement* e = kxWidgetElement_ctor(nullptr, true);
    kxWidgetElement_setWidget(e, w);
    EXPECT_EQ(kxLayoutElement_getType(e), kxLayoutElementType_Widget);
    EXPECT_EQ(kxLayoutElement_getMinimumSize(e), c.wantMin);
    EXPECT_EQ(kxLayoutElement_getPreferredSize(e), c.wantPref);
    EXPECT_EQ(kxLayoutElement_getMaximumSize(e), c.wantMax);
    kxOOP_release(e);
  }
}

TEST_F(BoxLayout, ShowingAHiddenWidgetRestoresItsSizes) {
  kxWidget* w = newWidget(widget({30, 40}));
  kxWidgetElement* e = kxWidgetElement_ctor(nullptr, true);
  kxWidgetElement_setWidget(e, w);
  kxWidget_setVisible(w, false);
  EXPECT_EQ(kxLayoutElement_getMinimumSize(e), (kxSize{0, 0}));
  kxWidget_setVisible(w, true);
  // Visibility is read at each query, so the sizes come back as soon as the widget is shown.
  EXPECT_EQ(kxLayoutElement_getMinimumSize(e), (kxSize{30, 40}));
  kxOOP_release(e);
}

TEST_F(BoxLayout, ContentOffsetIsTheFrameNeverNegative) {
  const struct {
    kxRect content;
    kxSize want;
  } cases[] = {{{5, 10, 110, 70}, {10, 20}}, {{0, 0, 130, 70}, {0, 20}}};
  for (const auto& c : cases) {
    kxWidget* w = make(nullptr, {0, 0, 120, 90});
    kxWidget_setContentRect(w, &c.content);
    kxWidgetElement* e = kxWidgetElement_ctor(nullptr, true);
    kxWidgetElement_setWidget(e, w);
    EXPECT_EQ(kxLayoutElement_getContentOffset(e), c.want);
    kxOOP_release(e);
  }
  kxWidgetElement* empty = kxWidgetElement_ctor(nullptr, true);
  // An element with no widget reports a zero offset and an empty rect.
  EXPECT_EQ(kxLayoutElement_getContentOffset(empty), (kxSize{0, 0}));
  EXPECT_EQ(kxLayoutElement_getRect(empty), (kxRect{0, 0, 0, 0}));
  kxOOP_release(empty);
}

TEST_F(BoxLayout, SpringFollowsItsBoxDirection) {
  for (bool vertical : {true, false}) {
    kxBoxLayout* box = makeBox(vertical, {}, nullptr);
    kxBoxLayout_insertSpacing(box, 10, -1);
    kxLayoutElement* spring = kxLayout_getElementAt(box, 0);
    ASSERT_NE(spring, nullptr);
    EXPECT_EQ(kxLayoutElement_getType(spring), kxLayoutElementType_Spring);
    // A spacing has its length along the box and 0 across it, the same for all three sizes.
    kxSize want = vertical ? kxSize{0, 10} : kxSize{10, 0};
    EXPECT_EQ(kxLayoutElement_getMinimumSize(spring), want);
    EXPECT_EQ(kxLayoutElement_getPreferredSize(spring), want);
    EXPECT_EQ(kxLayoutElement_getMaximumSize(spring), want);
    kxOOP_release(box);
  }
}

TEST_F(BoxLayout, ElementListIndexes) {
  std::vector<kxWidget*> widgets;
  kxBoxLayout* box = makeBox(true, {widget({0, 1}), widget({0, 2})}, &widgets);
  kxBoxLayout_insertSpring(box, 5, 5, 0);  // after the first element
  ASSERT_EQ(kxLayout_getCount(box), 3);
  EXPECT_EQ(kxLayoutElement_getType(kxLayout_getElementAt(box, 1)), kxLayoutElementType_Spring);
  // Indexes outside the list append rather than lose the element.
  kxBoxLayout_insertSpring(box, 1, 1, -7);
  kxLayout_addElementAt(box, kxSpringElement_ctor(nullptr, true), kxLayout_getCount(box));
  kxLayout_addWidgetAt(box, kxWidget_ctor(nullptr, true), -1);
  // The list is now w0, spring, w1, then the three appended at -7, at the count and at -1: 6
  // elements.
  EXPECT_EQ(kxLayout_getCount(box), 6);
  kxLayout_addElementAt(box, kxSpringElement_ctor(nullptr, true), 0);
  EXPECT_EQ(kxLayoutElement_getType(kxLayout_getElementAt(box, 0)), kxLayoutElementType_Spring);
  EXPECT_EQ(kxLayout_getElementAt(box, 7), nullptr);
  EXPECT_EQ(kxLayout_getElementAt(box, -1), nullptr);
  EXPECT_EQ(kxLayout_removeElementAt(box, 99), nullptr);
  // The spring added at 0 moved the first widget to index 1.
  kxLayoutElement* removed = kxLayout_removeElementAt(box, 1);
  ASSERT_NE(removed, nullptr);
  EXPECT_EQ(kxWidgetElement_getWidget(kxOOP_cast<kxWidgetElement>(removed)), widgets[0]);
  EXPECT_EQ(kxLayout_getCount(box), 6);
  // The removed element is handed back to the caller, who releases it.
  kxOOP_release(removed);
  kxLayout_addElement(box, box);  // a layout never holds itself
  EXPECT_EQ(kxLayout_getCount(box), 6);
  kxOOP_release(box);
}

TEST_F(BoxLayout, ParentWidgetReachesNestedLayoutsAndTheirWidgets) {
  kxWidget* owner = make(nullptr, {0, 0, 200, 100});
  kxHBoxLayout* outer = kxHBoxLayout_ctor(nullptr, true);
  kxWidget_setLayout(owner, outer);
  std::vector<kxWidget*> widgets;
  kxBoxLayout* inner = makeBox(true, {fixedWidget({10, 10})}, &widgets);
  // Before the nested box joins a layout that has a widget, its widgets have no parent.
  EXPECT_EQ(kxTree_getParent(widgets[0]), nullptr);
  kxLayout_addElement(outer, inner);
  EXPECT_EQ(kxLayout_getParentWidget(inner), owner);
  EXPECT_EQ(kxTree_getParent(widgets[0]), owner);
  kxWidget* direct = kxWidget_ctor(nullptr, true);
  kxLayout_addWidget(outer, direct);
  EXPECT_EQ(kxTree_getParent(direct), owner);
  EXPECT_TRUE(kxWidget_needRefit(owner));
  // The widget's refit places the nested layout's widgets: the row grows by 180 / 131060.
  kxWidget_validate(owner);
  // The row's 196 inner pixels minus 2 of spacing and the minimums 14 and 0 leave 180. Of these,
  // 14 + 180 * 65525 / 131060 truncates to 103, and 180 * 65535 / 131060 gives the direct widget
  // 90 at 2 + 103 + 2 = 107. The fixed-height leaf stays 10 tall inside its column.
  EXPECT_EQ(kxLayoutElement_getRect(inner), (kxRect{2, 2, 103, 96}));
  EXPECT_EQ(*kxWidget_getRect(widgets[0]), (kxRect{4, 4, 99, 10}));
  EXPECT_EQ(*kxWidget_getRect(direct), (kxRect{107, 2, 90, 96}));
  kxOOP_release(owner);
}

TEST_F(BoxLayout, ADestroyedWidgetIsForgotten) {
  kxWidget* w = kxWidget_ctor(nullptr, true);
  kxWidgetElement* e = kxWidgetElement_ctor(nullptr, true);
  kxWidgetElement_setWidget(e, w);
  kxWidget_setMinimumSize(w, kxSize{5, 5});
  kxOOP_release(w);  // the element took over the creator's hold: the widget dies
  // Once the widget is destroyed the element reads null and reports zero sizes.
  EXPECT_EQ(kxWidgetElement_getWidget(e), nullptr);
  EXPECT_EQ(kxLayoutElement_getMinimumSize(e), (kxSize{0, 0}));
  kxOOP_release(e);
}

}  // namespace
