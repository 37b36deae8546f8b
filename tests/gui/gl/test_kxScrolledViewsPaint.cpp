// Every scrolling view, scrolled down by a few offsets N, draws its rows down to its viewport's
// bottom: the viewport shows exactly what the same view, unscrolled and N pixels taller, shows N
// pixels further down.
#include <functional>
#include <string>
#include <vector>

#include "kxBaseScrollable.h"
#include "kxBaseSlider.h"
#include "kxControlsPaintTest.h"
#include "kxHeader.h"
#include "kxLabel.h"
#include "kxLayout.h"
#include "kxListWidget.h"
#include "kxListWidgetElement.h"
#include "kxScrollBar.h"
#include "kxScrollWidget.h"
#include "kxString.h"
#include "kxTableWidget.h"
#include "kxTableWidgetElement.h"
#include "kxTextWidget.h"
#include "kxTreeWidget.h"
#include "kxTreeWidgetElement.h"
#include "kxVBoxLayout.h"

namespace {

// The viewport is this wide at every height; only the height changes between the scrolled and the
// reference paint.
constexpr int kViewWidth = 220;
constexpr int kViewHeight = 130;
// Enough rows that every view overflows its viewport and can scroll down by 45 pixels.
constexpr int kRows = 40;
// Pixels cut from each edge of the viewport, where a view draws its frame over its rows.
constexpr int kFrame = 2;

// Each row's text differs by its index, so rows shifted by a wrong amount compare unequal.
std::string rowText(int i) { return "row " + std::to_string(i) + " |Wg"; }

// Forty lines, each ending in a newline, in a text widget of height h.
kxBaseScrollable* newText(int h) {
  auto* text = control<kxTextWidget>({0, 0, kViewWidth, h});
  kxTextWidget_setTextType(text, 0);
  std::string lines;
  for (int i = 0; i < kRows; ++i) lines += rowText(i) + "\n";
  kxTextWidget_setText(text, kxString_newString(lines.c_str()));
  return text;
}

// updateContent after the last element so the scroll range covers all rows before scrollToY.
kxBaseScrollable* newList(int h) {
  auto* list = control<kxListWidget>({0, 0, kViewWidth, h});
  for (int i = 0; i < kRows; ++i) {
    kxListWidgetElement* e = kxListWidgetElement_ctor(nullptr, true);
    kxBaseElement_setText(e, kxString_newString(rowText(i).c_str()));
    kxListWidget_addElement(list, e);
  }
  kxBaseScrollable_updateContent(list);
  return list;
}

// The tree's header sits inside the viewport; treeTop skips its height when reading rows.
kxBaseScrollable* newTree(int h) {
  auto* tree = control<kxTreeWidget>({0, 0, kViewWidth, h});
  kxTreeWidget_setColumnText(tree, kxString_newString("Name"), 0);
  kxTreeWidget_setColumnWidth(tree, 180, 0);
  for (int i = 0; i < kRows; ++i) {
    kxTreeWidgetElement* r = kxTreeWidgetElement_ctor(nullptr, true);
    kxTreeWidgetElement_setText(r, kxString_newString(rowText(i).c_str()), 0);
    kxTreeWidget_addTopElement(tree, r);
  }
  kxTreeWidget_layoutNow(tree);
  return tree;
}

// Forty rows of two cells; the rows are refitted before updateContent so the scroll range uses the
// fitted heights.
kxBaseScrollable* newTable(int h) {
  auto* table = control<kxTableWidget>({0, 0, kViewWidth, h});
  kxTableWidget_setNumRows(table, kRows);
  kxTableWidget_setNumCols(table, 2);
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < 2; ++c) {
      kxTableWidgetElement* e = kxTableWidgetElement_ctor(nullptr, true);
      kxBaseElement_setText(e, kxString_newString(rowText(r).c_str()));
      kxTableWidget_setCellElement(table, e, r, c);
    }
  kxTableWidget_refitRows(table);
  kxBaseScrollable_updateContent(table);
  return table;
}

// A column of labels in a scroll widget, as the message box shows a long text.
kxBaseScrollable* newLabels(int h) {
  auto* scroll = control<kxScrollWidget>({0, 0, kViewWidth, h});
  kxVBoxLayout* layout = kxVBoxLayout_ctor(nullptr, true);
  kxLayout_setMargin(layout, 0);
  kxLayout_setSpacing(layout, 0);
  for (int i = 0; i < kRows; ++i) {
    kxLabel* label = kxLabel_ctor(nullptr, true);
    kxLabel_setText(label, kxString_newString(rowText(i).c_str()));
    kxLayout_addWidget(layout, label);
  }
  kxWidget* column = kxWidget_ctor(nullptr, true);
  kxWidget_setLayout(column, layout);
  kxScrollWidget_setWidget(scroll, column);
  kxBaseScrollable_updateContent(scroll);
  return scroll;
}

// Where the scrolled rows start in the view: below a header standing in the viewport.
int treeTop(kxBaseScrollable* view) { return kxWidget_getHeight(static_cast<kxTreeWidget*>(view)->header); }
// The y offset from kxTableWidget_getXYOffset is the height above the cells; the x offset is not
// used.
int tableTop(kxBaseScrollable* view) {
  kxInt32 xo = 0, yo = 0;
  kxTableWidget_getXYOffset(static_cast<kxTableWidget*>(view), &xo, &yo);
  return yo;
}
int noHeader(kxBaseScrollable*) { return 0; }

// name labels the screenshots and traces, make builds the view at a given height, and top gives
// the rows above the scrolled content in the viewport.
struct ScrolledView {
  const char* name;
  std::function<kxBaseScrollable*(int)> make;
  std::function<int(kxBaseScrollable*)> top;
};

class ScrolledViewsPaint : public ControlsPaint {
 protected:
  // The view's rows, from top to its viewport's bottom, as painted at height h scrolled by y; the
  // frame a view draws over its viewport's edges left out.
  std::vector<std::vector<kxGLPixel>> rows(const ScrolledView& kind, int h, int y, int skip, const std::string& suffix) {
    kxBaseScrollable* view = kind.make(h);
    kxBaseScrollable_scrollToY(view, y);
    EXPECT_EQ(kxBaseSlider_getValue(view->vBar), y);
    paint(view, kViewWidth, h, suffix.c_str());
    kxRect port = *kxWidget_getRect(kxBaseScrollable_getViewPort(view));
    std::vector<std::vector<kxGLPixel>> out;
    for (int row = port.y + kind.top(view) + skip + kFrame; row < port.y + port.h - kFrame; ++row) {
      std::vector<kxGLPixel>& line = out.emplace_back();
      for (int x = port.x + kFrame; x < port.x + port.w - kFrame; ++x) line.push_back(at(x, row));
    }
    // Each call builds, paints and releases its own view, so the two paints share no state.
    kxOOP_release(view);
    return out;
  }
};

const ScrolledView kScrolledViews[] = {
    {"text", newText, noHeader}, {"list", newList, noHeader},     {"tree", newTree, treeTop},
    {"table", newTable, tableTop}, {"labels", newLabels, noHeader},
};

TEST_F(ScrolledViewsPaint, AScrolledViewDrawsItsRowsDownToItsViewportsBottom) {
  for (const ScrolledView& kind : kScrolledViews)
    for (int n : {7, 20, 45}) {
      const std::string by = std::string("-") + kind.name + "-" + std::to_string(n);
      // The scrolled paint and its reference share a suffix, with "-reference" added to the
      // second, so their screenshots sit side by side.
      auto scrolled = rows(kind, kViewHeight, n, 0, by);
      auto unscrolled = rows(kind, kViewHeight + n, 0, n, by + "-reference");
      SCOPED_TRACE(by);
      ASSERT_EQ(scrolled.size(), unscrolled.size());
      // More than 60 compared rows, so the check spans most of the 130-pixel viewport.
      EXPECT_GT(scrolled.size(), 60u);
      size_t r = 0;
      while (r < scrolled.size() && scrolled[r] == unscrolled[r]) ++r;
      EXPECT_EQ(r, scrolled.size()) << "the first row that differs, of " << scrolled.size();
    }
}

}  // namespace
