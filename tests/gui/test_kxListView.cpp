// A model shown in a list view: one row per object in arrival order, following renames,
// additions, removals and the class filter, with the selection kept in step both ways.
#include "kxKeys.h"
#include "kxListView.h"
#include "kxListWidget.h"
#include "kxListWidgetElement.h"
#include "kxModel.h"
#include "kxModelNodeListElementMap.h"
#include "kxPtrList.h"
#include "kxString.h"
#include "kxStringSet.h"
#include "kxViewsTestKit.h"

namespace {

using ListViewNames = std::vector<std::string>;

// A (child A1), a group G and B, shown in a list view.
class ListView : public kxViewsTest {
 protected:
  // SetUp builds the whole tree (A with child A1, group G, B) before the view gets the model, and
  // shows the view first, so the rows are made from a populated model at a known size; the extra
  // reference on the model is the fixture's, dropped in TearDown.
  void SetUp() override {
    kxViewsTest::SetUp();
    model = kxModel_ctor(nullptr, true);
    kxBaseClass_ref(model);
    a = kxViewsNode("A");
    g = kxViewsNode("G", true);
    b = kxViewsNode("B");
    kxBaseModel_addObject(model, a, true);
    kxBaseModel_addChildObject(model, a, kxViewsNode("A1"), true);
    kxBaseModel_addObject(model, g, true);
    kxBaseModel_addObject(model, b, true);
    view = kxListView_ctor(nullptr, true);
    show(view, {0, 0, 200, 200});
    kxBaseView_setViewModel(view, model);
    // The helpers below query this list widget directly, so rows and selection are read as the
    // widget holds them, not as the view reports them.
    list = view->listWidget;
  }
  void TearDown() override {
    kxOOP_release(model);
    kxViewsTest::TearDown();
  }
  // Row texts from top to bottom, so one expectation checks both order and names.
  ListViewNames rows() {
    ListViewNames out;
    for (kxInt32 i = 0; i < kxListWidget_getCount(list); ++i) {
      out.push_back(kxString_get(kxBaseElement_getText(kxListWidget_getElementFromIndex(list, i))));
    }
    return out;
  }
  // Reads only the widget's own selection, which lets the sync tests check each direction apart
  // from the model's selection.
  ListViewNames selectedRows() {
    ListViewNames out;
    kxPtrList* selected = kxPtrList_ctor(nullptr, true);
    kxListWidget_getSelectedElements(list, selected);
    for (kxListItem* item = selected->first; item; item = item->next) {
      out.push_back(kxString_get(kxBaseElement_getText(static_cast<kxBaseElement*>(item->data))));
    }
    kxOOP_release(selected);
    return out;
  }
  // Selects the rows of the nodes as a user would, announcing it once.
  void selectRows(std::initializer_list<kxModelNode*> nodes) {
    // Each node is mapped to its row through the view. Clearing first makes the call replace the
    // selection, because setSelectedElements adds to whatever is already selected.
    kxPtrList* elements = kxPtrList_ctor(nullptr, true);
    for (kxModelNode* node : nodes) kxList_pushBack(elements, kxListView_elementOf(view, node));
    kxListWidget_clearSelection(list);
    kxListWidget_setSelectedElements(list, elements);
    kxOOP_release(elements);
  }

  kxModel* model = nullptr;
  kxModelNode *a = nullptr, *g = nullptr, *b = nullptr;
  kxListView* view = nullptr;
  kxListWidget* list = nullptr;
};

// A renamed keeps its place, C is appended after B, and removing G takes only its row; the node
// map keeps one entry per row (4), and a null model empties both the rows and the map.
TEST_F(ListView, ObjectsAreListedParentsFirstAndFollowTheModel) {
  EXPECT_EQ(rows(), (ListViewNames{"A", "A1", "G", "B"}));
  kxObject_setName(a, kxString_newString("Renamed"));
  kxBaseModel_addObject(model, kxViewsNode("C"), true);
  kxBaseModel_removeObject(model, g, true);
  EXPECT_EQ(rows(), (ListViewNames{"Renamed", "A1", "B", "C"}));
  EXPECT_EQ(kxContainer_getSize(view->nodeMap), 4);
  kxBaseView_setViewModel(view, nullptr);
  EXPECT_TRUE(rows().empty());
  EXPECT_EQ(kxContainer_getSize(view->nodeMap), 0);
}

// The filter takes effect only when the model is set again, so setViewModel follows
// setClassFilter; afterwards only G, the one node of class kxViewsTestGroup, is listed.
TEST_F(ListView, TheClassFilterHidesAndShowsRowsAsTheModelIsSetAgain) {
  kxStringSet* groups = kxStringSet_ctor(nullptr, true);
  kxSet_push(groups, kxString_newString("kxViewsTestGroup"));
  kxBaseView_setClassFilter(view, groups);
  kxOOP_release(groups);
  kxBaseView_setViewModel(view, model);
  EXPECT_EQ(rows(), (ListViewNames{"G"}));
  kxBaseModel_removeObject(model, b, true);
  // B's removal changes nothing visible because B was already filtered out.
  EXPECT_EQ(rows(), (ListViewNames{"G"}));
  kxSet_empty(kxBaseView_getClassFilter(view));
  // An emptied filter also needs the model set again; B does not come back because it left the
  // model.
  kxBaseView_setViewModel(view, model);
  EXPECT_EQ(rows(), (ListViewNames{"A", "A1", "G"}));
}

// Two rows chosen in one call give the model both objects and a single sigObjectsSelectionChanged;
// deselecting A in the model then drops A's row, leaving B.
TEST_F(ListView, SelectedRowsBecomeTheModelSelectionWithOneSignal) {
  kxViewsTestCounter* modelSaid = kxViewsCount(model, "sigObjectsSelectionChanged");
  selectRows({a, b});
  EXPECT_EQ(kxViewsSelection(model), (ListViewNames{"A", "B"}));
  EXPECT_EQ(modelSaid->count, 1);
  kxBaseModel_removeObjectSelection(model, a);
  EXPECT_EQ(selectedRows(), (ListViewNames{"B"}));
  kxOOP_release(modelSaid);
}

// A model-side selection reaches the row without the list emitting selectionChanged, so the change
// does not travel back to the model; the model signals once, for its own change.
TEST_F(ListView, ModelSelectionSelectsRowsWithoutComingBack) {
  kxViewsTestCounter* listSaid = kxViewsCount(list, "selectionChanged");
  kxViewsTestCounter* modelSaid = kxViewsCount(model, "sigObjectsSelectionChanged");
  kxBaseModel_addObjectSelection(model, g);
  EXPECT_EQ(selectedRows(), (ListViewNames{"G"}));
  EXPECT_EQ(listSaid->count, 0);
  EXPECT_EQ(modelSaid->count, 1);
  kxOOP_release(listSaid);
  kxOOP_release(modelSaid);
}

// With sync off neither direction is carried: B stays out of the model's selection and the model's
// A never reaches the list.
TEST_F(ListView, WithoutSyncTheSelectionsStayApart) {
  kxBaseView_setModelSyncSel(view, false);
  selectRows({b});
  EXPECT_TRUE(kxViewsSelection(model).empty());
  kxBaseModel_addObjectSelection(model, a);
  EXPECT_EQ(selectedRows(), (ListViewNames{"B"}));
}

// Focus goes to the list first so the Delete key reaches it; removing G and B leaves A and its
// child A1, and the model's count of 2 matches those two rows.
TEST_F(ListView, DeleteRemovesTheSelectedObjects) {
  selectRows({g, b});
  kxWidget_requestFocus(list);
  key(kxKey_Delete);
  EXPECT_EQ(rows(), (ListViewNames{"A", "A1"}));
  EXPECT_EQ(kxBaseModel_getObjectsCount(model), 2);
}

}  // namespace
