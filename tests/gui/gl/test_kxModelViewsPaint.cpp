// What a model panel draws: the object count, the tool bar's three images and a tree view whose
// rows show the image registered for their object's class, an open group with its children and a
// closed one without.
#include <cstdio>
#include <vector>

#include "kxByteColor.h"
#include "kxControlsPaintTest.h"
#include "kxGuiApplication.h"
#include "kxHeader.h"
#include "kxLabel.h"
#include "kxModel.h"
#include "kxModelCompoundView.h"
#include "kxModelControlView.h"
#include "kxModelNode.h"
#include "kxPalette.h"
#include "kxString.h"
#include "kxToolBar.h"
#include "kxTreeView.h"
#include "kxTreeWidget.h"
#include "kxTreeWidgetElement.h"
#include "kxmodels.h"

// A node class of its own, so that its class image is registered for this program alone.
#define kxPaintTestShape_METHODS(X, C)
struct kxPaintTestShape : kxModelNode {
  KX_MEMBERS(kxPaintTestShape, kxModelNode)
};
KX_CLASS(kxPaintTestShape)
KX_DEFINE_CLASS(kxPaintTestShape)

namespace {

class ModelViewsPaint : public ControlsPaint {
 protected:
  void SetUp() override {
    ControlsPaint::SetUp();
    kxmodelsClassInit();
    kxGuiApplication_registerClassImage("kxPaintTestShape", "@/images/kxdecorator/kx_plus.png");
    model = kxModel_ctor(nullptr, true);
    kxBaseClass_ref(model);
  }
  void TearDown() override {
    kxOOP_release(model);
    ControlsPaint::TearDown();
  }
  // A new node below parent (the top node for null), open unless closed.
  kxModelNode* add(const char* name, kxModelNode* parent = nullptr, bool shape = false, bool closed = false) {
    kxModelNode* node = shape ? kxPaintTestShape_ctor(nullptr, true) : kxModelNode_ctor(nullptr, true);
    kxObject_setName(node, kxString_newString(name));
    kxModelNode_setFlag(node, kxModelNode_Collapsed, closed);
    kxBaseModel_addChildObject(model, parent ? parent : kxBaseModel_getObjects(model), node, true);
    return node;
  }
  static kxGLPixel colour(kxInt32 role) {
    const kxByteColor* c = kxPalette_getColor(kxGuiDefaults_getPalette(), role);
    return kxPx(c->r, c->g, c->b);
  }
  // The pixels in the w x h box at (x, y) that differ from the pixel at (bx, by).
  int inkIn(int x, int y, int w, int h, int bx, int by) const {
    int ink = 0;
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) ink += at(i, j) != at(bx, by);
    return ink;
  }

  // n children "item 0" ... below parent, open.
  std::vector<kxModelNode*> addItems(kxModelNode* parent, int n) {
    std::vector<kxModelNode*> items;
    char name[32];
    for (int i = 0; i < n; ++i) {
      std::snprintf(name, sizeof name, "item %d", i);
      items.push_back(add(name, parent));
    }
    return items;
  }
  // The pixels of row's first 200 columns where the last paint drew it.
  std::vector<kxGLPixel> rowPixels(kxTreeWidget* widget, kxTreeWidgetElement* row) const {
    std::vector<kxGLPixel> out;
    kxPoint origin = kxWidget_getAbsolutePos(widget);
    int y = origin.y + kxWidget_getHeight(widget->header) + row->rect.y - widget->scrollY;
    for (int j = y; j < y + row->rect.h; ++j)
      for (int i = origin.x + 1; i < origin.x + 200; ++i) out.push_back(at(i, j));
    return out;
  }
  // Scrolls widget so that row is where the row at index `at` is at the top, and paints view.
  void scrollRowTo(kxWidget* view, kxTreeWidget* widget, kxTreeWidgetElement* row, kxTreeWidgetElement* at,
                   const char* suffix) {
    kxBaseScrollable_scrollTo(widget, 0, row->rect.y - at->rect.y);
    kxWidget_validate(view);
    paint(view, 240, 200, suffix);
  }

  kxModel* model = nullptr;
};

TEST_F(ModelViewsPaint, ThePanelShowsCountToolsAndRowsWithTheirClassImages) {
  kxModelNode* shapes = add("Shapes");
  add("Circle", shapes, true);
  add("Square", shapes, true);
  kxModelNode* closed = add("Closed", nullptr, false, true);
  add("Hidden", closed, true);
  kxBaseModel_registerNewInstantiableClass(model, "kxPaintTestShape");

  auto* panel = control<kxModelCompoundView>({0, 0, 320, 260});
  kxBaseView_setViewModel(panel, model);
  kxTreeView* tree = kxTreeView_ctor(nullptr, true);
  kxModelCompoundView_setView(panel, tree);
  kxWidget_validate(panel);
  paint(panel, 320, 260);

  EXPECT_STREQ(kxString_get(kxLabel_getText(panel->countLabel)), "Number of objects: 5");
  kxPoint label = kxWidget_getAbsolutePos(panel->countLabel);
  EXPECT_GT(inkIn(label.x, label.y, 150, panel->countLabel->rect.h, label.x + 300, label.y + 1), 20);
  // The new-object, duplicate and delete buttons each draw their image.
  for (kxInt32 i = 0; i < 3; ++i) {
    auto* button = static_cast<kxWidget*>(static_cast<kxBaseClass*>(kxTree_getChildAt(panel->controlView->toolBar, i)));
    ASSERT_TRUE(kxWidget_isVisible(button)) << i;
    kxPoint b = kxWidget_getAbsolutePos(button);
    EXPECT_GT(inkIn(b.x, b.y, button->rect.w, button->rect.h, b.x, b.y), 20) << i;
  }

  kxTreeWidget* widget = tree->treeWidget;
  kxInt32 count = 0;
  kxTreeWidgetElement** rows = kxTreeWidget_visibleRows(widget, &count);
  ASSERT_EQ(count, 4);  // Shapes, Circle, Square, Closed; Hidden stays inside its closed group
  kxPoint origin = kxWidget_getAbsolutePos(widget);
  const int top = origin.y + kxWidget_getHeight(widget->header);
  // The left 9 columns of each row's 16 x 16 image box, where a row without image has no text yet;
  // the row's right end is background.
  auto imageInk = [&](int i) {
    kxRect content;
    kxTreeWidgetElement_getSubRect(rows[i], kxTreeElementPart_Content, &content);
    int y = top + rows[i]->rect.y + rows[i]->rect.h / 2 - 8;
    return inkIn(origin.x + content.x, y, 9, 16, origin.x + 190, y);
  };
  EXPECT_EQ(imageInk(0), 0);
  EXPECT_GT(imageInk(1), 10);
  EXPECT_GT(imageInk(2), 10);
  EXPECT_EQ(imageInk(3), 0);
  EXPECT_EQ(at(origin.x + 190, top + rows[0]->rect.y + 2), colour(kxPaletteRole_FieldBackground));
  kxOOP_release(panel);
}

// Painting makes no cells: a row scrolled to after its node was renamed shows the new name exactly
// as a row with that name on the first page did.
TEST_F(ModelViewsPaint, RowsPaintWithoutCellsAndShowRenamesMadeOffThePage) {
  std::vector<kxModelNode*> items = addItems(add("group"), 300);
  auto* view = control<kxTreeView>({0, 0, 240, 200});
  kxBaseView_setViewModel(view, model);
  kxTreeWidget* widget = view->treeWidget;
  kxWidget_validate(view);
  paint(view, 240, 200, "_top");
  kxInt32 count = 0;
  kxTreeWidgetElement** rows = kxTreeWidget_visibleRows(widget, &count);
  ASSERT_EQ(count, 301);
  for (kxInt32 i = 0; i < count; ++i) ASSERT_EQ(rows[i]->cells, nullptr) << i;
  std::vector<kxGLPixel> shown = rowPixels(widget, rows[2]);  // "item 1", an even row as 250 is
  kxObject_setName(items[249], kxString_newString("item 0"));
  kxObject_setName(items[249], kxString_newString("item 1"));
  scrollRowTo(view, widget, rows[250], rows[2], "_scrolled");
  EXPECT_EQ(rows[250]->cells, nullptr);
  EXPECT_STREQ(kxString_get(kxTreeWidgetElement_getText(rows[250], 0)), "item 1");
  EXPECT_EQ(rowPixels(widget, rows[250]), shown);
  EXPECT_NE(rowPixels(widget, rows[251]), shown);
}

// Off the page, rows follow the model as on it: a selected node shows its band once scrolled to,
// added and removed nodes take and leave their places, and a group closed and opened there writes
// its state back.
TEST_F(ModelViewsPaint, OffPageRowsFollowSelectionAdditionsRemovalsAndOpenStates) {
  std::vector<kxModelNode*> items = addItems(add("group"), 300);
  kxModelNode* last = add("last");
  addItems(last, 2);
  auto* view = control<kxTreeView>({0, 0, 240, 200});
  kxBaseView_setViewModel(view, model);
  kxTreeWidget* widget = view->treeWidget;
  kxWidget_validate(view);
  paint(view, 240, 200, "_top");
  kxTreeWidgetElement* top = kxTreeView_rowOf(view, items[1]);
  kxTreeWidgetElement* lastRow = kxTreeView_rowOf(view, last);
  kxTreeWidgetElement_setExpanded(lastRow, false);
  EXPECT_TRUE(kxModelNode_isFlagSet(last, kxModelNode_Collapsed));
  kxTreeWidgetElement_setExpanded(lastRow, true);
  EXPECT_FALSE(kxModelNode_isFlagSet(last, kxModelNode_Collapsed));
  kxBaseModel_addObjectSelection(model, items[199]);
  kxBaseModel_removeObject(model, items[150], true);
  // Asked before any node is made: the next one may take the removed node's address.
  EXPECT_EQ(kxTreeView_rowOf(view, items[150]), nullptr);
  kxModelNode* added = add("added", last);
  kxInt32 count = 0;
  kxTreeWidgetElement** rows = kxTreeWidget_visibleRows(widget, &count);
  ASSERT_EQ(count, 1 + 299 + 1 + 3);
  EXPECT_EQ(rows[count - 1], kxTreeView_rowOf(view, added));
  kxTreeWidgetElement* selected = kxTreeView_rowOf(view, items[199]);
  EXPECT_EQ(selected->cells, nullptr);
  EXPECT_TRUE(kxTreeWidgetElement_isSelected(selected));
  scrollRowTo(view, widget, selected, top, "_selected");
  EXPECT_STREQ(kxString_get(kxTreeWidgetElement_getText(selected, 0)), "item 199");
  kxPoint origin = kxWidget_getAbsolutePos(widget);
  int bandY = origin.y + kxWidget_getHeight(widget->header) + selected->rect.y - widget->scrollY + 1;
  EXPECT_EQ(at(origin.x + 190, bandY), colour(kxPaletteRole_Selection));
  EXPECT_NE(at(origin.x + 190, bandY + selected->rect.h), colour(kxPaletteRole_Selection));
  scrollRowTo(view, widget, rows[count - 1], top, "_bottom");
  EXPECT_STREQ(kxString_get(kxTreeWidgetElement_getText(rows[count - 1], 0)), "added");
}

}  // namespace
