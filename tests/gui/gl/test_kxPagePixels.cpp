// Whole pages of the views with many widgets and texts paint exactly the pixels kept with this
// test: a tree view, a table, a grid of push buttons and nested frames. The painter's batching of
// clips, state and glyph runs must leave every pixel as it was.
#include <cstdio>
#include <string>

#include "kxControlsPaintTest.h"
#include "kxFrame.h"
#include "kxImageLoader.h"
#include "kxModel.h"
#include "kxPushButton.h"
#include "kxString.h"
#include "kxTableWidget.h"
#include "kxTableWidgetElement.h"
#include "kxTreeView.h"
#include "kxTreeWidget.h"
#include "kxTreeWidgetElement.h"
#include "kxmodels.h"

namespace {

// The page size that every kept image must match; expectKeptPixels asserts the loaded image is
// exactly 400 x 300.
constexpr int kPageW = 400, kPageH = 300;

kxString* pageText(const char* s) { return kxString_newString(s); }

class PagePixels : public ControlsPaint {
 protected:
  static void SetUpTestSuite() {
    ControlsPaint::SetUpTestSuite();
    kxmodelsClassInit();
  }
  // The painted image against the kept one of that name: same size and every byte equal.
  void expectKeptPixels(const char* name) const {
    std::string path = std::string(KX_GL_PAGES_DIR) + "/" + name;
    kxImage* kept = kxImage_ctor(nullptr, true);
    // A missing or unreadable kept image stops the test here, with the path in the failure
    // message.
    ASSERT_TRUE(kxImageLoader_load(path.c_str(), kept)) << path;
    ASSERT_EQ(kxImage_getWidth(kept), kPageW);
    ASSERT_EQ(kxImage_getHeight(kept), kPageH);
    // Counts every differing pixel instead of stopping at the first one, so a failure reports how
    // much of the page moved.
    int differing = 0;
    for (int y = 0; y < kPageH; ++y)
      for (int x = 0; x < kPageW; ++x) {
        kxGLPixel want{0, 0, 0, 0};
        kxImage_getPixel(kept, x, y, &want.r, &want.g, &want.b, &want.a);
        if (!(at(x, y) == want)) ++differing;
      }
    EXPECT_EQ(differing, 0) << name;
    kxOOP_release(kept);
  }
};

TEST_F(PagePixels, ATreeViewPageOfOpenGroups) {
  kxModel* model = kxModel_ctor(nullptr, true);
  // An extra reference keeps the model alive while the view uses it; the test releases the view
  // first, then the model.
  kxBaseClass_ref(model);
  char name[32];
  // 20 groups of 9 children give 200 rows once expanded, far more than the 300-pixel page shows.
  for (int g = 0; g < 20; ++g) {
    kxModelNode* group = kxModelNode_ctor(nullptr, true);
    std::snprintf(name, sizeof name, "group %d", g);
    kxObject_setName(group, pageText(name));
    kxBaseModel_addObject(model, group, true);
    for (int c = 0; c < 9; ++c) {
      kxModelNode* child = kxModelNode_ctor(nullptr, true);
      std::snprintf(name, sizeof name, "item %d.%d", g, c);
      kxObject_setName(child, pageText(name));
      kxBaseModel_addChildObject(model, group, child, true);
      // Children 1 and 5 of each group are selected, which makes 40 selected rows.
      if (c % 4 == 1) kxBaseModel_addObjectSelection(model, child);
    }
  }
  auto* view = control<kxTreeView>({0, 0, kPageW, kPageH});
  kxBaseView_setViewModel(view, model);
  // Every top-level group is opened, and the layout is done before validate, so the painted rows
  // are the expanded ones.
  kxTreeWidgetElement_forChildren(kxTreeWidget_getRootElement(view->treeWidget),
                                  [](kxTreeWidgetElement* row) { kxTreeWidgetElement_setExpanded(row, true); });
  kxTreeWidget_layoutNow(view->treeWidget);
  kxWidget_validate(view);
  paint(view, kPageW, kPageH);
  expectKeptPixels("tree.png");
  kxOOP_release(view);
  kxOOP_release(model);
}

TEST_F(PagePixels, ATablePageOfTexts) {
  auto* table = control<kxTableWidget>({0, 0, kPageW, kPageH});
  kxTableWidget_setNumRows(table, 40);
  kxTableWidget_setNumCols(table, 12);
  char cell[32];
  // 40 rows by 12 columns give 480 cells labelled "row.column".
  for (int r = 0; r < 40; ++r)
    for (int c = 0; c < 12; ++c) {
      kxTableWidgetElement* e = kxTableWidgetElement_ctor(nullptr, true);
      std::snprintf(cell, sizeof cell, "%d.%d", r, c);
      kxBaseElement_setText(e, pageText(cell));
      kxTableWidget_setCellElement(table, e, r, c);
    }
  kxTableWidgetSelect range{2, 1, 4, 3};
  kxTableWidget_setSelectionRange(table, &range);
  kxWidget_validate(table);
  paint(table, kPageW, kPageH);
  expectKeptPixels("table.png");
  kxOOP_release(table);
}

TEST_F(PagePixels, AGridOfButtonsAndNestedFrames) {
  auto* root = control<kxFrame>({0, 0, kPageW, kPageH});
  char label[32];
  for (int i = 0; i < 40; ++i) {
    // Five 80-pixel columns by eight 30-pixel rows: button 39 sits at (322, 212) and ends at y
    // 238, above the frames that start at y 240.
    auto* button = control<kxPushButton>({(i % 5) * 80 + 2, (i / 5) * 30 + 2, 76, 26});
    std::snprintf(label, sizeof label, "Go %d", i);
    kxBaseButton_setText(button, pageText(label));
    // Buttons 3, 10, 17, 24, 31 and 38 are pressed, and buttons 4, 13, 22 and 31 are disabled, so
    // button 31 shows both states.
    if (i % 7 == 3) kxBaseButton_setPressed(button, true);
    if (i % 9 == 4) kxWidget_setEnabled(button, false);
    kxTree_addChild(root, button);
  }
  kxWidget* parent = root;
  // The sides shrink from 58 to 16 pixels, and each frame sits at (1, 1) inside the one before it;
  // the outermost ends at y 298.
  for (int d = 0, side = 58; d < 8; ++d, side -= 6) {
    auto* frame = control<kxFrame>(d == 0 ? kxRect{4, 240, side, side} : kxRect{1, 1, side, side});
    kxFrame_setShape(frame, kxFrameShape_Box);
    kxTree_addChild(parent, frame);
    parent = frame;
  }
  kxWidget_validate(root);
  paint(root, kPageW, kPageH);
  expectKeptPixels("buttons.png");
  kxOOP_release(root);
}

}  // namespace
