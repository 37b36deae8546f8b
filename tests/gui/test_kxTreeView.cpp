// A model shown in a tree view: rows follow the model's objects, names and open states, and the
// selections of rows and model follow each other both ways without echo. Events go through the
// GUI manager; without a font rows are 8 pixels high under a 1-pixel header, and the tree sits
// 2 pixels inside the view.
#include <string>
#include <vector>

#include "kxBaseViewImageHandler.h"
#include "kxGuiApplication.h"
#include "kxImage.h"
#include "kxKeys.h"
#include "kxListView.h"
#include "kxListWidgetElement.h"
#include "kxModel.h"
#include "kxModelsManager.h"
#include "kxString.h"
#include "kxStringSet.h"
#include "kxTreeView.h"
#include "kxTreeViewElement.h"
#include "kxViewsTestKit.h"

// Gives the objects named Q and R an empty image of their own and every other object none.
#define kxViewsTestImages_METHODS(X, C) X(C, OVERRIDE, getImage)
struct kxViewsTestImages : kxBaseViewImageHandler {
  KX_MEMBERS(kxViewsTestImages, kxBaseViewImageHandler)
};
KX_CLASS(kxViewsTestImages)
KX_DEFINE_CLASS(kxViewsTestImages)
kxImage* kxViewsTestImages::getImage(kxViewsTestImages*, kxModelNode* object) {
  std::string name = kxViewsName(object);
  return name == "Q" || name == "R" ? kxImage_ctor(nullptr, true) : nullptr;
}

// The only class of the tests with a registered image (the 24 x 24 built-in plus sign).
#define kxViewsTestPictured_METHODS(X, C)
struct kxViewsTestPictured : kxViewsTestItem {
  KX_MEMBERS(kxViewsTestPictured, kxViewsTestItem)
};
KX_CLASS(kxViewsTestPictured)
KX_DEFINE_CLASS(kxViewsTestPictured)

namespace {

using TreeViewNames = std::vector<std::string>;

// P (P1, P2) and Q in a model shown by a tree view.
class TreeView : public kxViewsTest {
 protected:
  void SetUp() override {
    kxViewsTest::SetUp();
    model = kxModel_ctor(nullptr, true);
    kxBaseClass_ref(model);  // the test's own hold, besides the view's
    p = kxViewsNode("P");
    p1 = kxViewsNode("P1");
    q = kxViewsNode("Q");
    kxBaseModel_addObject(model, p, true);
    kxBaseModel_addChildObject(model, p, p1, true);
    p2 = kxViewsNode("P2");
    kxBaseModel_addChildObject(model, p, p2, true);
    kxBaseModel_addObject(model, q, true);
    view = kxTreeView_ctor(nullptr, true);
    show(view, {0, 0, 300, 200});
    kxBaseView_setViewModel(view, model);
    tree = view->treeWidget;
    frame();
  }
  void TearDown() override {
    kxOOP_release(model);
    kxViewsTest::TearDown();
  }
  static int rowY(int i) { return 2 + 1 + 8 * i + 4; }
  void clickRow(int i, kxUInt32 modifiers = 0) { click(80, rowY(i), modifiers); }
  // The view's connections to the sender's signal.
  kxInt32 connections(kxSigSlot* sender, const char* signal) { return kxSigSlot_connectionCount(sender, signal, view); }

  kxModel* model = nullptr;
  kxModelNode *p = nullptr, *p1 = nullptr, *p2 = nullptr, *q = nullptr;
  kxTreeView* view = nullptr;
  kxTreeWidget* tree = nullptr;
};

TEST_F(TreeView, NodesStartClosedAndTheOpenStateIsWrittenBack) {
  EXPECT_EQ(kxViewsVisible(tree), (TreeViewNames{"P", "Q"}));
  click(2 + 10, rowY(0));  // P's expander
  EXPECT_EQ(kxViewsVisible(tree), (TreeViewNames{"P", ".P1", ".P2", "Q"}));
  EXPECT_FALSE(kxModelNode_isFlagSet(p, kxModelNode_Collapsed));
  click(2 + 10, rowY(0));
  EXPECT_TRUE(kxModelNode_isFlagSet(p, kxModelNode_Collapsed));
  EXPECT_EQ(kxViewsVisible(tree), (TreeViewNames{"P", "Q"}));
}

TEST_F(TreeView, AddingRenamingAndRemovingShowAtOnce) {
  kxObject_setName(p1, kxString_newString("renamed"));
  kxTreeWidgetElement_setExpanded(kxTreeView_rowOf(view, p), true);
  EXPECT_EQ(kxViewsVisible(tree), (TreeViewNames{"P", ".renamed", ".P2", "Q"}));
  kxBaseModel_addChildObject(model, q, kxViewsNode("Q1"), true);
  kxBaseModel_addObject(model, kxViewsNode("R"), true);
  kxTreeWidgetElement_setExpanded(kxTreeView_rowOf(view, q), true);
  EXPECT_EQ(kxViewsVisible(tree), (TreeViewNames{"P", ".renamed", ".P2", "Q", ".Q1", "R"}));
  kxBaseModel_removeObject(model, p, true);
  EXPECT_EQ(kxViewsVisible(tree), (TreeViewNames{"Q", ".Q1", "R"}));
  EXPECT_EQ(view->rowIndex.count, 3);
  EXPECT_EQ(kxTreeView_rowOf(view, p1), nullptr);
  kxBaseModel_removeAllObjects(model);
  EXPECT_TRUE(kxViewsVisible(tree).empty());
  EXPECT_EQ(view->rowIndex.count, 0);
}

// A row shows its node without cells, renames included, and makes its cells only when one is set
// or fetched: from the node's name then, following later renames through the connection.
TEST_F(TreeView, RowsShowTheirNodeWithoutCellsUntilACellIsSetAndFollowRenamesEitherWay) {
  auto* hidden = static_cast<kxTreeViewElement*>(kxTreeView_rowOf(view, p1));
  EXPECT_EQ(kxTreeWidgetElement_getData(hidden, 0), p1);
  EXPECT_TRUE(kxTreeWidgetElement_getVisible(hidden, 0));
  EXPECT_EQ(kxTreeWidgetElement_getImage(hidden, 0), nullptr);
  kxObject_setName(p1, kxString_newString("first"));
  kxObject_setName(p1, kxString_newString("second"));
  kxTreeWidgetElement_setExpanded(kxTreeView_rowOf(view, p), true);
  EXPECT_EQ(kxViewsVisible(tree), (TreeViewNames{"P", ".second", ".P2", "Q"}));
  kxTreeWidget_sortItems(tree, 0, 0);
  EXPECT_EQ(kxViewsVisible(tree), (TreeViewNames{"Q", "P", ".second", ".P2"}));
  EXPECT_EQ(hidden->cells, nullptr);
  EXPECT_EQ(kxSigSlot_connectionCount(p1, "signameChanged", hidden), 0);
  // A cell of another column brings column 0's, made from the node, and the rename connection.
  kxTreeWidgetElement* second = kxTreeView_rowOf(view, p2);
  kxTreeWidgetElement_setText(second, kxString_newString("x"), 1);
  EXPECT_NE(second->cells, nullptr);
  EXPECT_EQ(kxSigSlot_connectionCount(p2, "signameChanged", second), 1);
  EXPECT_EQ(kxTreeWidgetElement_getData(second, 0), p2);
  kxObject_setName(p2, kxString_newString("third"));
  EXPECT_EQ(kxViewsVisible(tree), (TreeViewNames{"Q", "P", ".second", ".third"}));
  EXPECT_STREQ(kxString_get(kxTreeWidgetElement_getText(second, 1)), "x");
  // A text set on the row itself stands until the next rename.
  kxTreeWidgetElement_setText(hidden, kxString_newString("own"), 0);
  EXPECT_EQ(kxViewsVisible(tree), (TreeViewNames{"Q", "P", ".own", ".third"}));
  kxObject_setName(p1, kxString_newString("fourth"));
  EXPECT_EQ(kxViewsVisible(tree), (TreeViewNames{"Q", "P", ".fourth", ".third"}));
}

TEST_F(TreeView, ModelSelectionSelectsRowsWithoutComingBack) {
  kxViewsTestCounter* modelSaid = kxViewsCount(model, "sigObjectsSelectionChanged");
  kxViewsTestCounter* treeSaid = kxViewsCount(tree, "selectionChanged");
  kxBaseModel_addObjectSelection(model, q);
  EXPECT_EQ(kxViewsSelectedRows(tree), (TreeViewNames{"Q"}));
  EXPECT_EQ(kxViewsSelection(model), (TreeViewNames{"Q"}));
  EXPECT_EQ(modelSaid->count, 1);
  EXPECT_EQ(treeSaid->count, 0);
  kxBaseModel_clearObjectSelection(model);
  EXPECT_TRUE(kxViewsSelectedRows(tree).empty());
  kxOOP_release(modelSaid);
  kxOOP_release(treeSaid);
}

TEST_F(TreeView, ClickedRowsBecomeTheModelSelectionWithOneSignalEach) {
  kxViewsTestCounter* modelSaid = kxViewsCount(model, "sigObjectsSelectionChanged");
  clickRow(1);
  EXPECT_EQ(kxViewsSelection(model), (TreeViewNames{"Q"}));
  EXPECT_EQ(modelSaid->count, 1);
  clickRow(0, kxKeyModifier_Ctrl);
  EXPECT_EQ(kxViewsSelection(model), (TreeViewNames{"P", "Q"}));
  EXPECT_EQ(modelSaid->count, 2);
  clickRow(1, kxKeyModifier_Ctrl);
  EXPECT_EQ(kxViewsSelection(model), (TreeViewNames{"P"}));
  EXPECT_EQ(modelSaid->count, 3);
  // The view still follows the model afterwards.
  kxBaseModel_addObjectSelection(model, q);
  EXPECT_EQ(kxViewsSelectedRows(tree), (TreeViewNames{"P", "Q"}));
  // Shift adds no range: the click selects its row alone.
  clickRow(1, kxKeyModifier_Shift);
  EXPECT_EQ(kxViewsSelection(model), (TreeViewNames{"Q"}));
  EXPECT_EQ(modelSaid->count, 5);
  kxOOP_release(modelSaid);
}

TEST_F(TreeView, DeleteRemovesTheModelSelectionAndTheRowsFollow) {
  clickRow(0);
  key(kxKey_Delete);
  EXPECT_EQ(kxViewsVisible(tree), (TreeViewNames{"Q"}));
  EXPECT_EQ(kxBaseModel_getObjectsCount(model), 1);
  clickRow(0);
  key(kxKey_Backspace);
  EXPECT_TRUE(kxViewsVisible(tree).empty());
}

TEST_F(TreeView, WithoutSyncTheSelectionsStayApart) {
  kxBaseView_setModelSyncSel(view, false);
  clickRow(1);
  EXPECT_TRUE(kxViewsSelection(model).empty());
  kxBaseModel_addObjectSelection(model, p);
  EXPECT_EQ(kxViewsSelectedRows(tree), (TreeViewNames{"Q"}));
}

TEST_F(TreeView, ANodeWhoseParentHasNoRowBecomesATopRowAndMovesLeaveRowsInPlace) {
  kxModelNode* orphanParent = kxViewsNode("ghostless");
  kxModelNode* child = kxViewsNode("child");
  kxTreeWidget_deleteElement(tree, kxTreeView_rowOf(view, q));
  kxTreeRowIndex_remove(&view->rowIndex, q);
  kxBaseModel_addChildObject(model, q, child, true);
  EXPECT_EQ(kxViewsVisible(tree), (TreeViewNames{"P", "child"}));
  kxBaseModel_changeParent(model, p1, p, q);
  kxTreeWidgetElement_setExpanded(kxTreeView_rowOf(view, p), true);
  EXPECT_EQ(kxViewsVisible(tree), (TreeViewNames{"P", ".P1", ".P2", "child"}));
  kxOOP_release(orphanParent);
}

// Every node keeps finding its own row while the index grows past many nodes, loses rows in the
// middle of a child list and below the viewport, sees a node move to another parent, and is
// rebuilt by setting the model again or another model.
TEST_F(TreeView, EveryNodeFindsItsRowThroughGrowthRemovalsMovesAndNewModels) {
  auto rowShows = [&](kxModelNode* node) {
    kxTreeWidgetElement* row = kxTreeView_rowOf(view, node);
    return row && kxTreeWidgetElement_getData(row, 0) == node;
  };
  std::vector<kxModelNode*> children;
  for (int i = 0; i < 600; ++i) {
    children.push_back(kxViewsNode(("c" + std::to_string(i)).c_str()));
    kxBaseModel_addChildObject(model, q, children.back(), true);
  }
  kxTreeWidgetElement_setExpanded(kxTreeView_rowOf(view, q), true);
  kxTreeWidget_layoutNow(tree);
  EXPECT_EQ(view->rowIndex.count, 604);
  for (kxModelNode* node : children) ASSERT_TRUE(rowShows(node)) << kxViewsName(node);
  // Far below the viewport: the 500th child's row is not painted, yet it goes with its node.
  ASSERT_GT(kxTreeView_rowOf(view, children[500])->rect.y, kxWidget_getHeight(view));
  TreeViewNames expected{"P", "Q"};
  std::vector<kxModelNode*> kept;
  for (int i = 0; i < 600; ++i) {
    if (i % 3 == 1 || i == 500) {
      kxBaseModel_removeObject(model, children[size_t(i)], true);
      continue;
    }
    kept.push_back(children[size_t(i)]);
    expected.push_back(".c" + std::to_string(i));
  }
  EXPECT_EQ(kxViewsVisible(tree), expected);
  EXPECT_EQ(view->rowIndex.count, 4 + static_cast<kxInt32>(kept.size()));
  for (kxModelNode* node : kept) ASSERT_TRUE(rowShows(node)) << kxViewsName(node);
  // A moved node keeps its row where it was, and its removal still takes that row.
  kxModelNode* moved = kept[10];
  ASSERT_TRUE(kxBaseModel_changeParent(model, moved, q, p));
  EXPECT_TRUE(rowShows(moved));
  kxBaseModel_removeObject(model, moved, true);
  EXPECT_EQ(kxTreeView_rowOf(view, moved), nullptr);
  kept.erase(kept.begin() + 10);
  kxModelNode* mover = kept[20];
  ASSERT_TRUE(kxBaseModel_changeParent(model, mover, q, p));
  kxBaseView_setViewModel(view, model);
  kxTreeWidgetElement_setExpanded(kxTreeView_rowOf(view, p), true);
  EXPECT_EQ(kxViewsVisible(tree)[3], "." + kxViewsName(mover));
  EXPECT_EQ(view->rowIndex.count, 4 + static_cast<kxInt32>(kept.size()));
  for (kxModelNode* node : kept) ASSERT_TRUE(rowShows(node)) << kxViewsName(node);
  kxModel* other = kxModel_ctor(nullptr, true);
  kxModelNode* lone = kxViewsNode("lone");
  kxBaseModel_addObject(other, lone, true);
  kxBaseView_setViewModel(view, other);
  EXPECT_EQ(view->rowIndex.count, 1);
  EXPECT_TRUE(rowShows(lone));
  EXPECT_EQ(kxTreeView_rowOf(view, p), nullptr);
  kxBaseView_setViewModel(view, model);
  EXPECT_EQ(kxTreeView_rowOf(view, lone), nullptr);
  kxBaseModel_removeAllObjects(model);
  EXPECT_EQ(view->rowIndex.count, 0);
  EXPECT_TRUE(kxViewsVisible(tree).empty());
}

// A copy of the view shares none of the source's rows: its index starts empty, and both go
// without freeing the same block twice.
TEST_F(TreeView, ACopyStartsWithAnEmptyIndex) {
  kxTreeView* copy = kxOOP_copy(view);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->rowIndex.count, 0);
  EXPECT_EQ(kxTreeView_rowOf(copy, p), nullptr);
  kxOOP_release(copy);
  EXPECT_EQ(kxTreeWidgetElement_getData(kxTreeView_rowOf(view, p), 0), p);
  EXPECT_EQ(view->rowIndex.count, 4);
}

TEST_F(TreeView, SettingTheSameModelRebuildsRowsAndKeepsOneConnection) {
  kxTreeWidgetElement_setExpanded(kxTreeView_rowOf(view, p), true);
  kxBaseView_setViewModel(view, model);
  EXPECT_EQ(kxViewsVisible(tree), (TreeViewNames{"P", ".P1", ".P2", "Q"}));
  for (const char* signal : kxBaseView_modelSignals) EXPECT_EQ(connections(model, signal), 1) << signal;
}

TEST_F(TreeView, AnotherModelTakesEveryConnectionAndNullLetsGo) {
  kxModel* other = kxModel_ctor(nullptr, true);
  kxBaseClass_ref(other);
  kxBaseView_setViewModel(view, other);
  for (const char* signal : kxBaseView_modelSignals) {
    EXPECT_EQ(connections(model, signal), 0) << signal;
    EXPECT_EQ(connections(other, signal), 1) << signal;
  }
  EXPECT_TRUE(kxViewsVisible(tree).empty());
  EXPECT_EQ(other->refCount, 2u);
  kxBaseView_setViewModel(view, nullptr);
  EXPECT_EQ(kxBaseView_getViewModel(view), nullptr);
  EXPECT_EQ(other->refCount, 1u);
  for (const char* signal : kxBaseView_modelSignals) EXPECT_EQ(connections(other, signal), 0) << signal;
  kxOOP_release(other);
}

TEST_F(TreeView, AModelReleasedByItsOwnerLivesWhileTheViewShowsIt) {
  kxOOP_release(model);  // the owner lets go; the view's reference keeps it
  EXPECT_EQ(model->refCount, 1u);
  clickRow(1);
  EXPECT_EQ(kxViewsSelection(model), (TreeViewNames{"Q"}));
  kxBaseView_setViewModel(view, nullptr);
  model = nullptr;
  EXPECT_TRUE(kxViewsVisible(tree).empty());
}

// A receiver of the model's selection summary that empties the model.
void emptyModel(kxViewsTestCounter* self) {
  ++self->count;
  kxBaseModel_removeAllObjects(static_cast<kxBaseModel*>(kxSigSlot_getSender(self)));
}

TEST_F(TreeView, ObjectsRemovedWhileTheSelectionIsCopiedLeaveNoRows) {
  kxViewsTestCounter* remover = kxViewsTestCounter_ctor(nullptr, true);
  remover->count = 0;
  kxSigSlot_connect(model, "sigObjectsSelectionChanged", remover, "emptyModel", &emptyModel);
  clickRow(1);
  EXPECT_EQ(remover->count, 1);
  EXPECT_TRUE(kxViewsVisible(tree).empty());
  EXPECT_TRUE(kxViewsSelection(model).empty());
  kxOOP_release(remover);
}

// ---- the base view --------------------------------------------------------------------------

using BaseView = TreeView;

TEST_F(BaseView, TheClassFilterAdmitsExactClassesOnly) {
  kxModelNode* group = kxViewsNode("G", true);
  EXPECT_TRUE(kxBaseView_isObjectClassFiltered(view, group));
  kxStringSet* names = kxStringSet_ctor(nullptr, true);
  kxSet_push(names, kxString_newString("kxViewsTestItem"));
  kxBaseView_setClassFilter(view, names);
  kxOOP_release(names);
  EXPECT_TRUE(kxBaseView_isObjectClassFiltered(view, p));
  EXPECT_FALSE(kxBaseView_isObjectClassFiltered(view, group));
  kxBaseView_setClassFilter(view, nullptr);
  EXPECT_FALSE(kxBaseView_isObjectClassFiltered(view, group));
  kxOOP_release(group);
}

TEST_F(BaseView, TheImageHandlerGivesRowsTheirImages) {
  EXPECT_EQ(kxBaseView_getObjectImage(view, q), nullptr);
  kxBaseView_setImageHandler(view, kxViewsTestImages_ctor(nullptr, true));
  kxBaseView_setViewModel(view, model);
  EXPECT_NE(kxTreeWidgetElement_getImage(kxTreeView_rowOf(view, q), 0), nullptr);
  EXPECT_EQ(kxTreeWidgetElement_getImage(kxTreeView_rowOf(view, p), 0), nullptr);
}

TEST_F(BaseView, RowsShowTheImageOfTheirClassUnlessTheHandlerGivesOne) {
  kxGuiApplication_registerClassImage("kxViewsTestPictured", "@/images/kxdecorator/kx_plus.png");
  kxModelNode* pictured[2];
  for (int i = 0; i < 2; ++i) {
    pictured[i] = kxViewsTestPictured_ctor(nullptr, true);
    kxObject_setName(pictured[i], kxString_newString(i ? "R" : "S"));
    kxBaseModel_addObject(model, pictured[i], true);
  }
  kxListView* list = kxListView_ctor(nullptr, true);
  show(list, {0, 200, 200, 100});
  kxBaseView_setViewModel(list, model);
  auto width = [](kxImage* image) { return image ? kxImage_getWidth(image) : -1; };
  for (kxModelNode* node : pictured) {
    EXPECT_EQ(width(kxTreeWidgetElement_getImage(kxTreeView_rowOf(view, node), 0)), 24);
    EXPECT_EQ(width(kxBaseElement_getImage(kxListView_elementOf(list, node))), 24);
  }
  EXPECT_EQ(kxTreeWidgetElement_getImage(kxTreeView_rowOf(view, p), 0), nullptr);
  // The handler's image wins; where it gives none, the class image stands in.
  kxBaseView_setImageHandler(view, kxViewsTestImages_ctor(nullptr, true));
  kxBaseView_setViewModel(view, model);
  EXPECT_EQ(width(kxTreeWidgetElement_getImage(kxTreeView_rowOf(view, pictured[1]), 0)), 0);
  EXPECT_EQ(width(kxTreeWidgetElement_getImage(kxTreeView_rowOf(view, pictured[0]), 0)), 24);
}

TEST_F(BaseView, ActivationMakesTheViewsModelCurrent) {
  kxModelsManager* manager = kxModelsManager_getCurrentInstance();
  kxModel* first = kxModelsManager_registerModelClass(manager, "kxModel", "views.first");
  kxModel* second = kxModelsManager_registerModelClass(manager, "kxModel", "views.second");
  ASSERT_TRUE(first && second);
  kxModelsManager_setCurrentModel(manager, first);
  kxBaseView_setViewModel(view, second);
  kxEvent* activate = plain("kxEvent", view, kxEventType_Activate);
  kxWidget_dispatchEvent(view, activate);
  kxOOP_release(activate);
  EXPECT_EQ(kxModelsManager_getCurrentModel(manager), second);
  kxBaseView_setViewModel(view, nullptr);
  activate = plain("kxEvent", view, kxEventType_Activate);
  kxWidget_dispatchEvent(view, activate);
  kxOOP_release(activate);
  EXPECT_EQ(kxModelsManager_getCurrentModel(manager), second);
}

}  // namespace
