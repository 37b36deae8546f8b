/*
 * Tests a model's selection: duplicates, select all and invert, select by name, the exact class
 * filter, selection proxies, and selection roots. The fixture adds items a, b and c with uids 301
 * to 303, plus p of class kxTestPart, so each test sees four top-level objects.
 */
#include "kxModelsTestKit.h"
#include "kxStringSet.h"

namespace {

// A model of three objects a, b, c and a node of another class, p.
class Selection : public kxModelsTest {
 protected:
  void SetUp() override {
    kxModelsTest::SetUp();
    model = kxModel_ctor(nullptr, true);
    for (auto [name, uid] : {std::pair{"a", 301u}, {"b", 302u}, {"c", 303u}}) {
      kxTestItem* item = kxTestNewItem(name, uid);
      kxBaseModel_addObject(model, item, true);
      items.push_back(item);
    }
    part = kxTestNewItem("p", 304, "kxTestPart");
    kxBaseModel_addObject(model, part, true);
  }
  void TearDown() override {
    kxOOP_release(model);
    kxModelsTest::TearDown();
  }

  kxModel* model = nullptr;
  std::vector<kxTestItem*> items;
  kxTestItem* part = nullptr;
  kxTestSignals signals;
};

}  // namespace

TEST_F(Selection, SelectingTwiceSelectsOnce) {
  signals.listen(model, "sigObjectSelectionAdded", kxTestArgs::Object);
  kxBaseModel_addObjectSelection(model, items[0]);
  kxBaseModel_addObjectSelection(model, items[0]);
  EXPECT_EQ(signals.take().size(), 1u);
  EXPECT_EQ(kxBaseModel_getSelectionCount(model), 1);
}

// Select all appends the unselected objects after b, in model order. Invert then selects every
// object a was not.
TEST_F(Selection, SelectAllKeepsTheEarlierSelectionFirstAndInvertTakesTheRest) {
  kxBaseModel_addObjectSelection(model, items[1]);
  kxBaseModel_selectAll(model);
  EXPECT_EQ(kxTestSelection(model), (std::vector<std::string>{"b", "a", "c", "p"}));
  kxBaseModel_clearObjectSelection(model);
  kxBaseModel_addObjectSelection(model, items[0]);
  kxBaseModel_invertObjectSelection(model);
  EXPECT_EQ(kxTestSelection(model), (std::vector<std::string>{"b", "c", "p"}));
}

// Selecting by name replaces the earlier selection of a instead of adding to it.
TEST_F(Selection, SelectByNameSelectsTheMatchingNames) {
  kxBaseModel_addObjectSelection(model, items[0]);
  kxBaseModel_selectByName(model, kxString_newString("c"));
  EXPECT_EQ(kxTestSelection(model), (std::vector<std::string>{"c"}));
}

TEST_F(Selection, TheFilterAdmitsOnlyItsClassesExactly) {
  kxStringSet* names = kxStringSet_ctor(nullptr, true);
  kxBaseModel_setSelectionFilterActive(model, true);
  kxBaseModel_setSelectionFilter(model, names);
  kxBaseModel_addObjectSelection(model, items[0]);  // active but empty: everything passes
  kxSet_push(names, kxString_newString("kxTestPart"));
  kxBaseModel_setSelectionFilter(model, names);
  kxBaseModel_addObjectSelection(model, items[1]);  // kxTestItem is only the parent class
  kxBaseModel_addObjectSelection(model, part);
  EXPECT_EQ(kxTestSelection(model), (std::vector<std::string>{"a", "p"}));
  kxReferenceArray* filtered = kxReferenceArray_ctor(nullptr, true);
  // The filter passed to getSelectionList narrows the returned list to p, even though a, selected
  // while the filter was empty, stays selected.
  kxBaseModel_getSelectionList(model, filtered, names);
  EXPECT_EQ(kxTestNames(filtered), (std::vector<std::string>{"p"}));
  kxOOP_release(filtered);
  kxOOP_release(names);
}

// While a has a proxy to b, selecting a selects b, and removing a's selection removes b's. Once c,
// the second target, is removed, the proxy is gone and a is selected itself.
TEST_F(Selection, AProxyRedirectsTheSelectionWhileItsTargetLives) {
  kxTestItem *a = items[0], *b = items[1], *c = items[2];
  ASSERT_TRUE(kxBaseModel_addSelectionProxy(model, a, b));
  // An identical second proxy is refused.
  EXPECT_FALSE(kxBaseModel_addSelectionProxy(model, a, b));
  kxBaseModel_addObjectSelection(model, a);
  EXPECT_EQ(kxTestSelection(model), (std::vector<std::string>{"b"}));
  EXPECT_FALSE(kxBaseModel_isObjectSelected(model, a));
  kxBaseModel_removeObjectSelection(model, a);
  EXPECT_EQ(kxBaseModel_getSelectionCount(model), 0);

  // A second proxy of the same source replaces the first.
  ASSERT_TRUE(kxBaseModel_addSelectionProxy(model, a, c));
  EXPECT_EQ(kxBaseModel_getSelectionProxy(model, a), c);
  kxBaseModel_removeObject(model, c, true);
  EXPECT_EQ(kxBaseModel_getSelectionProxy(model, a), nullptr);
  kxBaseModel_addObjectSelection(model, a);
  EXPECT_EQ(kxTestSelection(model), (std::vector<std::string>{"a"}));

  // Removal clears a's HasSelectionProxy flag and reports false when there is nothing left to
  // remove; a null source is refused.
  EXPECT_TRUE(kxBaseModel_removeSelectionProxy(model, a));
  EXPECT_FALSE(kxModelNode_isFlagSet(a, kxModelNode_HasSelectionProxy));
  EXPECT_FALSE(kxBaseModel_removeSelectionProxy(model, a));
  EXPECT_FALSE(kxBaseModel_addSelectionProxy(model, nullptr, b));
}

// With a and its child both selected and no filter passed, the only root is a, because the child
// lies under a selected node.
TEST_F(Selection, SelectionRootsFollowTheFilter) {
  kxTree_addChild(items[0], kxTestNewItem("child", 305));
  kxModelNode* child = kxTree_getChildAt(items[0], 0) ? static_cast<kxModelNode*>(kxTree_getChildAt(items[0], 0)) : nullptr;
  kxBaseModel_addObjectSelection(model, items[0]);
  kxBaseModel_addObjectSelection(model, child);
  kxReferenceArray* roots = kxReferenceArray_ctor(nullptr, true);
  kxBaseModel_getSelectionRoots(model, roots, nullptr);
  EXPECT_EQ(kxTestNames(roots), (std::vector<std::string>{"a"}));
  kxOOP_release(roots);
}
