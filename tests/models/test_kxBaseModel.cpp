/*
 * Tests the base model: adding and removing subtrees, root lists, cloning, instantiable classes,
 * uid lookups, reparenting and replacing the top node. The fixture builds the model "doc" holding
 * a{b{c}} and d, with uids 101 to 104, on top of kxModelsTest's registration and restore. listOf
 * builds a reference array that replaces the previous one and is released in TearDown. The signals
 * member records only what a test asks it to listen to.
 */
#include "kxModelSearchOptimizer.h"
#include "kxModelsTestKit.h"
#include "kxStringArray.h"
#include "kxStringSet.h"

namespace {

// A model holding a{b{c}}, d below its top node, with the model id "doc".
class BaseModel : public kxModelsTest {
 protected:
  void SetUp() override {
    kxModelsTest::SetUp();
    model = kxModel_ctor(nullptr, true);
    kxBaseModel_setModelId(model, "doc");
    // a, b and c are linked as a tree before adding, so adding a brings b and c along.
    a = kxTestNewItem("a", 101);
    b = kxTestNewItem("b", 102);
    c = kxTestNewItem("c", 103);
    d = kxTestNewItem("d", 104);
    kxTree_addChild(a, b);
    kxTree_addChild(b, c);
    kxBaseModel_addObject(model, a, true);
    kxBaseModel_addObject(model, d, true);
  }
  void TearDown() override {
    kxOOP_release(list);
    kxOOP_release(model);
    kxModelsTest::TearDown();
  }
  kxReferenceArray* listOf(std::initializer_list<kxModelNode*> nodes) {
    // Only one list is kept, so an array returned by an earlier call must not be used afterwards.
    kxOOP_release(list);
    list = kxReferenceArray_ctor(nullptr, true);
    for (kxModelNode* node : nodes) {
      kxReference* holder = kxReference_ctor(nullptr, true);
      kxReference_setPtr(holder, node);
      kxArray_pushBack(list, holder);
      kxOOP_release(holder);
    }
    return list;
  }

  kxModel* model = nullptr;
  kxTestItem *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
  kxReferenceArray* list = nullptr;
  kxTestSignals signals;
};

}  // namespace

TEST_F(BaseModel, ANewModelHasOnlyItsTopNode) {
  kxModel* fresh = kxModel_ctor(nullptr, true);
  EXPECT_EQ(kxBaseModel_getCurrentRootObject(fresh), kxBaseModel_getObjects(fresh));
  EXPECT_TRUE(kxTestOutline(fresh).empty());
  EXPECT_EQ(kxBaseModel_getObjectsCount(fresh), 0);
  kxOOP_release(fresh);
}

TEST_F(BaseModel, AddingCountsAndNamesTheWholeSubtree) {
  // The dots give depth below the top node. The model id also reaches c, which was added only
  // through its ancestor a.
  EXPECT_EQ(kxTestOutline(model), (std::vector<std::string>{"a", ".b", "..c", "d"}));
  EXPECT_EQ(kxBaseModel_getObjectsCount(model), 4);
  EXPECT_STREQ(kxString_get(c->modelId), "doc");
  EXPECT_TRUE(kxBaseModel_isOwned(model, c));
  EXPECT_TRUE(kxBaseModel_isInHierarchy(model, c));
  kxReferenceArray* out = kxReferenceArray_ctor(nullptr, true);
  kxBaseModel_getObjectsList(model, b, out, nullptr);
  EXPECT_EQ(kxTestNames(out), (std::vector<std::string>{"b", "c"}));
  kxOOP_release(out);
}

TEST_F(BaseModel, RemovalChoosesWhatMayGo) {
  signals.listen(model, "sigObjectRemoved", kxTestArgs::Object);
  kxModel* other = kxModel_ctor(nullptr, true);
  // A node without a parent, here another model's top node, and the non-removable d are both
  // ignored without a signal.
  kxBaseModel_removeObject(model, kxBaseModel_getObjects(other), true);  // no parent
  kxModelNode_setFlag(d, kxModelNode_Removable, false);
  kxBaseModel_removeObject(model, d, true);
  EXPECT_TRUE(signals.take().empty());

  // A child that may not go keeps its parent (and the grandparent) in place.
  kxModelNode_setFlag(b, kxModelNode_Removable, false);
  kxBaseModel_removeObject(model, a, true);
  // Because b may not go, it keeps a in place, so only c is removed and the count falls from 4 to
  // 3.
  EXPECT_EQ(signals.take(), (std::vector<std::string>{"sigObjectRemoved"}));  // c only
  EXPECT_EQ(kxTestOutline(model), (std::vector<std::string>{"a", ".b", "d"}));
  EXPECT_EQ(kxBaseModel_getObjectsCount(model), 3);
  kxOOP_release(other);
}

TEST_F(BaseModel, RemovingWithoutRecursionLetsNothingPointAtTheSubtree) {
  kxBaseModel_addObjectSelection(model, c);
  kxBaseModel_addSelectionProxy(model, d, c);
  kxBaseModel_setCurrentRootObject(model, b);
  EXPECT_EQ(kxBaseModel_findObjectByUniqueId(model, 103), c);
  // Non-recursive removal of a clears the selection, the proxy, the current root (back to the top
  // node) and the uid lookup for c.
  kxBaseModel_removeObject(model, a, false);
  EXPECT_EQ(kxBaseModel_getSelectionCount(model), 0);
  EXPECT_EQ(kxBaseModel_getCurrentRootObject(model), kxBaseModel_getObjects(model));
  EXPECT_EQ(kxBaseModel_findObjectByUniqueId(model, 103), nullptr);
  EXPECT_EQ(kxBaseModel_getSelectionProxy(model, d), nullptr);
  EXPECT_EQ(kxTestOutline(model), (std::vector<std::string>{"d"}));
  EXPECT_EQ(kxBaseModel_getObjectsCount(model), 1);
}

TEST_F(BaseModel, RemovingASelectedObjectRecursivelyIsQuietAboutTheSelection) {
  kxBaseModel_addObjectSelection(model, a);
  signals.listenToModel(model);
  kxBaseModel_removeObject(model, a, true);
  // Each of the three removals is followed by a group change, and no selection signal fires even
  // though a was selected.
  EXPECT_EQ(signals.take(), (std::vector<std::string>{"sigObjectRemoved", "sigObjectsGroupChanged", "sigObjectRemoved",
                                                      "sigObjectsGroupChanged", "sigObjectRemoved",
                                                      "sigObjectsGroupChanged"}));
  EXPECT_EQ(kxBaseModel_getSelectionCount(model), 0);
}

TEST_F(BaseModel, RootsAreTheListedObjectsWhoseParentIsNotListed) {
  kxReferenceArray* roots = kxReferenceArray_ctor(nullptr, true);
  // b's parent a is listed, so only a is a root. In the second call c's parent b is not listed, so
  // c is a root too.
  kxBaseModel_getRoots(model, listOf({a, b}), roots, nullptr);
  EXPECT_EQ(kxTestNames(roots), (std::vector<std::string>{"a"}));
  kxArray_empty(roots);
  kxBaseModel_getRoots(model, listOf({a, c}), roots, nullptr);
  EXPECT_EQ(kxTestNames(roots), (std::vector<std::string>{"a", "c"}));
  kxOOP_release(roots);
}

TEST_F(BaseModel, ClonesAreRenamedReidentifiedAddedAndSelected) {
  c->linkUid = 102;  // c links to b: its copy must link to b's copy
  kxBaseModel_addObjectSelection(model, b);
  kxReferenceArray* clones = kxReferenceArray_ctor(nullptr, true);
  ASSERT_TRUE(kxBaseModel_cloneSelectedObjects(model, clones, nullptr, true, nullptr, true));
  // Clones are named "Copy of", added after the existing objects, and the selection moves to the
  // copy of b.
  EXPECT_EQ(kxTestOutline(model), (std::vector<std::string>{"a", ".b", "..c", "d", "Copy of b", ".Copy of c"}));
  EXPECT_EQ(kxTestSelection(model), (std::vector<std::string>{"Copy of b"}));
  auto* copy = static_cast<kxTestItem*>(kxBaseModel_findObjectByName(model, kxString_newString("Copy of b")));
  auto* copyChild = static_cast<kxTestItem*>(kxTree_getChildAt(copy, 0));
  EXPECT_NE(kxBaseClass_getUid(copy), 102u);
  EXPECT_EQ(copyChild->parentUid, kxBaseClass_getUid(copy));
  // The copy of c gets the copy of b's new uid as both its parent uid and its link, while c still
  // links to 102.
  EXPECT_EQ(copyChild->linkUid, kxBaseClass_getUid(copy));
  EXPECT_EQ(c->linkUid, 102u);
  EXPECT_EQ(kxTestName(b), "b");

  kxModelNode_setFlag(d, kxModelNode_Cloneable, false);
  kxArray_empty(clones);
  // With d not cloneable the clone call returns false.
  EXPECT_FALSE(kxBaseModel_cloneObjects(model, listOf({d}), clones, nullptr, false, true));
  kxOOP_release(clones);
}

TEST_F(BaseModel, InstantiableObjectsAreNamedByOneCounter) {
  EXPECT_FALSE(kxBaseModel_registerNewInstantiableClass(model, "kxNoSuchClass"));
  // Unknown classes and kxString are refused. A second registration of kxTestItem returns true but
  // does not add it twice.
  EXPECT_FALSE(kxBaseModel_registerNewInstantiableClass(model, "kxString"));
  EXPECT_EQ(kxBaseModel_newInstantiableObject(model, "kxTestItem"), nullptr);  // not listed yet
  ASSERT_TRUE(kxBaseModel_registerNewInstantiableClass(model, "kxTestItem"));
  EXPECT_TRUE(kxBaseModel_registerNewInstantiableClass(model, "kxTestItem"));
  EXPECT_EQ(kxContainer_getSize(kxBaseModel_getInstantiableClasses(model)), 1);
  kxModel* other = kxModel_ctor(nullptr, true);
  kxBaseModel_registerNewInstantiableClass(other, "kxTestItem");
  kxModelNode* first = kxBaseModel_newInstantiableObject(model, "kxTestItem");
  kxModelNode* second = kxBaseModel_addNewInstantiableObject(other, "kxTestItem");
  std::string firstName = kxTestName(first);
  // The number is read after the last space because the counter's value depends on earlier tests.
  // Since one counter serves both models, the second object's number is n + 1.
  int n = std::stoi(firstName.substr(firstName.rfind(' ') + 1));
  EXPECT_EQ(firstName, std::string("kxTestItem ") + std::to_string(n));
  EXPECT_EQ(kxTestName(second), std::string("kxTestItem ") + std::to_string(n + 1));
  EXPECT_EQ(kxTestOutline(other), (std::vector<std::string>{kxTestName(second)}));
  kxOOP_release(first);
  kxOOP_release(other);
}

TEST_F(BaseModel, UidLookupsFollowAdditionsAndRemovals) {
  EXPECT_EQ(kxBaseModel_findObjectByUniqueId(model, 103), c);
  // The top node is never found by its uid.
  EXPECT_EQ(kxBaseModel_findObjectByUniqueId(model, kxBaseClass_getUid(kxBaseModel_getObjects(model))), nullptr);
  kxBaseClass_setUid(d, 555);
  EXPECT_EQ(kxBaseModel_findObjectByUniqueId(model, 555), nullptr);  // the cache is not stale yet
  kxTestItem* e = kxTestNewItem("e", 105);
  kxBaseModel_addObject(model, e, true);
  // Adding e rebuilds the lookup, so d is now found under 555.
  EXPECT_EQ(kxBaseModel_findObjectByUniqueId(model, 555), d);
  EXPECT_EQ(kxBaseModel_findObjectByUniqueId(model, 105), e);
  kxBaseModel_removeObject(model, e, true);
  EXPECT_EQ(kxBaseModel_findObjectByUniqueId(model, 105), nullptr);
  kxBaseModel_removeAllObjects(model);
  EXPECT_EQ(kxBaseModel_findObjectByUniqueId(model, 103), nullptr);
  EXPECT_EQ(kxBaseModel_getObjectsCount(model), 0);
}

TEST_F(BaseModel, UidsInRunsOrCrowdedTogetherAreAllFound) {
  struct Case {
    const char* name;
    kxUid (*uidOf)(kxUid k);
    kxUInt8 scattered;
  };
  // 500 uids in four patterns must all be found and 7 must not. The optimizer's scatter flag is 0
  // for dense patterns and 1 for widely spaced ones or ones that share high bits.
  const Case cases[] = {
      {"a run", [](kxUid k) { return 1000 + k; }, 0},
      {"every third", [](kxUid k) { return 1000 + 3 * k; }, 0},
      {"far apart, on a few slots", [](kxUid k) { return (k + 1) << 23; }, 1},
      {"the same high bits", [](kxUid k) { return 0x7FF00000u | (k << 9); }, 1},
  };
  for (const Case& c : cases) {
    kxModel* many = kxModel_ctor(nullptr, true);
    for (kxUid k = 0; k < 500; ++k) kxBaseModel_addObject(many, kxTestNewItem("n", c.uidOf(k)), false);
    for (kxUid k = 0; k < 500; ++k) {
      kxModelNode* found = kxBaseModel_findObjectByUniqueId(many, c.uidOf(k));
      ASSERT_NE(found, nullptr) << c.name << " " << k;
      EXPECT_EQ(kxBaseClass_getUid(found), c.uidOf(k)) << c.name;
    }
    EXPECT_EQ(kxBaseModel_findObjectByUniqueId(many, 7), nullptr) << c.name;
    EXPECT_EQ(many->searchOptimizer->scatter, c.scattered) << c.name;
    kxOOP_release(many);
  }
}

TEST_F(BaseModel, ChangingParentRefusesToMakeACycle) {
  // a cannot move under its descendant c, under itself or under null, but c can move from b to d.
  EXPECT_FALSE(kxBaseModel_changeParent(model, a, nullptr, c));
  EXPECT_FALSE(kxBaseModel_changeParent(model, a, nullptr, a));
  EXPECT_FALSE(kxBaseModel_changeParent(model, a, nullptr, nullptr));
  EXPECT_TRUE(kxBaseModel_changeParent(model, c, b, d));
  EXPECT_EQ(kxTestOutline(model), (std::vector<std::string>{"a", ".b", "d", ".c"}));
}

TEST_F(BaseModel, ANewTopNodeTakesTheSelectionOfTheOldTreeAlong) {
  kxBaseModel_addObjectSelection(model, d);
  kxBaseModel_addObjectSelection(model, c);
  kxBaseModel_setCurrentRootObject(model, c);
  kxModelNode* top = kxTestNewNode("top", 900);
  // Replacing the top node drops the selection and the old tree's uids, and the current root
  // becomes the new top node.
  kxBaseModel_setRootObject(model, top);
  EXPECT_EQ(kxBaseModel_getSelectionCount(model), 0);
  EXPECT_EQ(kxBaseModel_getCurrentRootObject(model), top);
  EXPECT_EQ(kxBaseModel_findObjectByUniqueId(model, 104), nullptr);
  EXPECT_TRUE(kxTestOutline(model).empty());
}
