// The node selector: a combo box whose drop-down is a list view of the model made by class name,
// with a blank first row, restricted to the handled classes and reporting the chosen node.
#include "kxBaseViewImageHandler.h"
#include "kxComboBox.h"
#include "kxListView.h"
#include "kxListWidget.h"
#include "kxListWidgetElement.h"
#include "kxModel.h"
#include "kxModelListViewSelector.h"
#include "kxReference.h"
#include "kxString.h"
#include "kxStringSet.h"
#include "kxViewsTestKit.h"

namespace {

using ModelListViewSelectorNames = std::vector<std::string>;

// A, B, G (a group) and D in a model, offered by a selector.
class Selector : public kxViewsTest {
 protected:
  // Builds a model holding A, B, G and D in that order, with G the only group, so nodes[i] is the
  // object shown on drop-down row i + 1, after the blank row.
  void SetUp() override {
    kxViewsTest::SetUp();
    model = kxModel_ctor(nullptr, true);
    // The fixture holds its own reference on the model, which the release in TearDown gives back.
    kxBaseClass_ref(model);
    for (auto [name, group] : {std::pair{"A", false}, {"B", false}, {"G", true}, {"D", false}}) {
      nodes.push_back(kxViewsNode(name, group));
      kxBaseModel_addObject(model, nodes.back(), true);
    }
    selector = kxModelListViewSelector_ctor(nullptr, true);
    show(selector, {0, 0, 200, 30});
    // Heard::node stores the first letter of the reported node's name, or '-' when the node is
    // null; a count still at 0 means the signal never fired.
    struct Heard {
      static void node(kxViewsTestCounter* self, kxModelNode* node) {
        self->count = node ? kxViewsName(node)[0] : '-';
      }
    };
    // Each signal gets its own counter, so a test can tell a changed current node from an
    // activated one.
    for (auto [counter, signal] : {std::pair{&current, "sigCurrentNodeChanged"}, {&activated, "sigNodeActivated"}}) {
      *counter = kxViewsTestCounter_ctor(nullptr, true);
      (*counter)->count = 0;
      kxSigSlot_connect(selector, signal, *counter, "node", &Heard::node);
    }
  }
  void TearDown() override {
    kxOOP_release(current);
    kxOOP_release(activated);
    kxOOP_release(model);
    kxViewsTest::TearDown();
  }
  // Reads the texts straight from the combo box's list widget; with no list widget the result is
  // empty rather than a crash.
  ModelListViewSelectorNames rows() {
    ModelListViewSelectorNames out;
    kxListWidget* list = selector->comboBox->listWidget;
    for (kxInt32 i = 0; list && i < kxListWidget_getCount(list); ++i) {
      out.push_back(kxString_get(kxBaseElement_getText(kxListWidget_getElementFromIndex(list, i))));
    }
    return out;
  }
  // Null when no view class was accepted for the selector.
  kxBaseView* view() { return static_cast<kxBaseView*>(kxReference_getPtr(selector->viewHolder)); }

  kxModel* model = nullptr;
  std::vector<kxModelNode*> nodes;
  kxModelListViewSelector* selector = nullptr;
  kxViewsTestCounter* current = nullptr;
  kxViewsTestCounter* activated = nullptr;
};

// getNodeAt counts the blank row: index 0 gives null, index 2 gives B (nodes[1]), and index 9,
// past the five rows, gives null.
TEST_F(Selector, TheDropDownListsABlankRowThenTheObjects) {
  kxModelListViewSelector_setHandledModelAndClasses(selector, model, "kxListView", "", "", nullptr);
  EXPECT_EQ(rows(), (ModelListViewSelectorNames{"        ", "A", "B", "G", "D"}));
  EXPECT_EQ(kxModelListViewSelector_getNodeAt(selector, 0), nullptr);
  EXPECT_EQ(kxModelListViewSelector_getNodeAt(selector, 2), nodes[1]);
  EXPECT_EQ(kxModelListViewSelector_getNodeAt(selector, 9), nullptr);
  EXPECT_EQ(kxComboBox_getCurrentIndex(selector->comboBox), -1);
  // A renamed or removed object shows in the rows without binding the model again.
  kxObject_setName(nodes[3], kxString_newString("E"));
  kxBaseModel_removeObject(model, nodes[0], true);
  EXPECT_EQ(rows(), (ModelListViewSelectorNames{"        ", "B", "G", "E"}));
  kxBaseModel_removeAllObjects(model);
  EXPECT_TRUE(rows().empty());
}

// With the group class as the only handled class, only G is listed after the blank row.
TEST_F(Selector, HandledAndRequiredClassesRestrictTheChoice) {
  kxStringSet* groups = kxStringSet_ctor(nullptr, true);
  kxSet_push(groups, kxString_newString("kxViewsTestGroup"));
  kxModelListViewSelector_setHandledModelAndClasses(selector, model, "kxListView", "", "", groups);
  EXPECT_EQ(rows(), (ModelListViewSelectorNames{"        ", "G"}));
  kxSet_empty(groups);
  // The rows then list all four objects, but the required class still limits getNodeAt, so row 1
  // (A) gives null and row 3 gives G.
  kxModelListViewSelector_setHandledModelAndClasses(selector, model, "kxListView", "", "kxViewsTestGroup", groups);
  EXPECT_EQ(rows().size(), 5u);  // an empty set handles every class
  kxOOP_release(groups);
  EXPECT_EQ(kxModelListViewSelector_getNodeAt(selector, 1), nullptr);  // A is no group
  EXPECT_EQ(kxModelListViewSelector_getNodeAt(selector, 3), nodes[2]);
}

// setCurrentNode moves the combo box to B's row (2) and back to -1 without either counter
// changing.
TEST_F(Selector, SettingTheCurrentNodeSaysNothingAndChoosingRowsSaysWhich) {
  kxModelListViewSelector_setHandledModelAndClasses(selector, model, "kxListView", "", "", nullptr);
  kxModelListViewSelector_setCurrentNode(selector, nodes[1]);
  EXPECT_EQ(kxComboBox_getCurrentIndex(selector->comboBox), 2);
  EXPECT_EQ(kxModelListViewSelector_getCurrentNode(selector), nodes[1]);
  kxModelListViewSelector_setCurrentNode(selector, nullptr);
  EXPECT_EQ(kxComboBox_getCurrentIndex(selector->comboBox), -1);
  EXPECT_EQ(current->count, 0);
  // Only choosing a row reports: index 4 with elementActivated gives D on both counters, and the
  // blank row 0 reports null as '-' and leaves the model with nothing selected.
  kxComboBox_setCurrentIndex(selector->comboBox, 4);
  kxSigSlot_emit(selector->comboBox, "elementActivated", kxInt32(4));
  EXPECT_EQ(current->count, 'D');
  EXPECT_EQ(activated->count, 'D');
  kxComboBox_setCurrentIndex(selector->comboBox, 0);
  EXPECT_EQ(current->count, '-');
  EXPECT_TRUE(kxViewsSelection(model).empty());
}

// A class that is no list view, or no class at all, leaves the selector with no view.
TEST_F(Selector, ClassNamesOfTheWrongKindAreRefused) {
  kxModelListViewSelector_setHandledModelAndClasses(selector, model, "kxLabel", "", "", nullptr);
  EXPECT_EQ(view(), nullptr);
  kxModelListViewSelector_setHandledModelAndClasses(selector, model, "noSuchView", "", "", nullptr);
  EXPECT_EQ(view(), nullptr);
  // An image handler class of the wrong kind still gives a view, but one without an image handler.
  kxModelListViewSelector_setHandledModelAndClasses(selector, model, "kxListView", "kxLabel", "", nullptr);
  ASSERT_NE(view(), nullptr);
  EXPECT_EQ(kxBaseView_getImageHandler(view()), nullptr);
  kxModelListViewSelector_setHandledModelAndClasses(selector, model, "kxListView", "kxBaseViewImageHandler", "", nullptr);
  EXPECT_NE(kxBaseView_getImageHandler(view()), nullptr);
  kxModelListViewSelector_setHandledModelAndClasses(selector, nullptr, "kxListView", "", "", nullptr);
  EXPECT_NE(view(), nullptr);  // without a model the previous view stays
  kxModelListViewSelector_setHandledModelAndClasses(selector, model, "kxTreeView", "", "", nullptr);
  EXPECT_EQ(rows().size(), 5u);  // a view without a list keeps the previous drop-down
  EXPECT_EQ(kxModelListViewSelector_getNodeAt(selector, 1), nullptr);
}

}  // namespace
