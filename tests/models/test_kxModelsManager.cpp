/*
 * Tests the models manager: making instances, registering model classes, choosing the current
 * model, querying objects and clearing or freeing models. Most tests use a private manager from
 * the fixture; the first test works through the process-wide current instance, which the Impl
 * functions use in place of a manager argument. Signals are recorded in emission order by a
 * kxTestSignals listener, and each test checks that order against an expected list. Once a manager
 * is attached, calling take() returns everything heard since the last call and clears the record.
 */
#include "kxGhostModel.h"
#include "kxModelsInstanceMap.h"
#include "kxModelsMap.h"
#include "kxModelsTestKit.h"
#include "kxTypedArrays.h"

namespace {

// Gives each test a fresh manager that is not made the current instance. TearDown releases it
// before the base class tears down.
class ModelsManager : public kxModelsTest {
 protected:
  void SetUp() override {
    kxModelsTest::SetUp();
    manager = kxModelsManager_ctor(nullptr, true);
  }
  void TearDown() override {
    kxOOP_release(manager);
    kxModelsTest::TearDown();
  }

  kxModelsManager* manager = nullptr;
  kxTestSignals signals;
};

}  // namespace

TEST_F(ModelsManager, TheFirstInstanceIsMadeOnDemandAndNamesAreUnique) {
  // Clears the instances registry so that the next call must create the first instance itself.
  resetRegistry();
  kxModelsManager* first = kxModelsManager_getCurrentInstance();
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(kxString_get(first->instanceName), "kxmodelsmanager_0");
  EXPECT_EQ(kxModelsManager_getCurrentInstance(), first);
  // With no manager argument, this registers on the current instance, so it reaches the instance
  // created just above.
  ASSERT_NE(kxModelsManager_registerNodeModelClassImpl("kxTestDocModel", "doc"), nullptr);

  // Asking for a name that is already taken still gives a separate object, and the current
  // instance does not change.
  kxModelsManager* twin = kxModelsManager_newInstance("kxmodelsmanager_0");
  EXPECT_NE(twin, first);
  EXPECT_EQ(kxModelsManager_getCurrentInstance(), first);
  // The twin already holds a "doc" model of the class registered earlier, so new instances take on
  // the classes registered before them.
  kxModel* copy = kxModelsManager_getModel(twin, "doc");
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy->classRecord->name, "kxTestDocModel");
  kxOOP_release(twin);

  // setCurrentInstance returns the previous instance. Once it is null, every Impl call below finds
  // no manager and returns null or false.
  EXPECT_EQ(kxModelsManager_setCurrentInstance(nullptr), first);
  EXPECT_EQ(kxModelsManager_getCurrentInstance(), nullptr);
  EXPECT_EQ(kxModelsManager_getModelImpl("doc"), nullptr);
  EXPECT_EQ(kxModelsManager_registerNodeModelClassImpl("kxTestDocModel", "x"), nullptr);
  EXPECT_FALSE(kxModelsManager_setCurrentModelByIdImpl("doc"));
  EXPECT_FALSE(kxModelsManager_getModelListImpl(nullptr));
}

TEST_F(ModelsManager, TheFirstModelRegisteredBecomesCurrent) {
  signals.listenToManager(manager);
  // Each model starts with one reference, which the manager holds.
  kxModel* doc = kxModelsManager_registerModelClass(manager, "kxTestDocModel", "doc");
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->refCount, 1u);
  kxModel* side = kxModelsManager_registerModelClass(manager, "kxTestSideModel", "side");
  // Only the first registration changes the current model; the second model is added without
  // becoming current.
  EXPECT_EQ(signals.take(), (std::vector<std::string>{"sigNewModelAdded", "sigCurrentModelChanged", "sigNewModelAdded"}));
  EXPECT_EQ(kxModelsManager_getCurrentModel(manager), doc);
  // An id that is already registered returns the existing model even for a different class, and
  // emits no signal.
  EXPECT_EQ(kxModelsManager_registerModelClass(manager, "kxTestSideModel", "doc"), doc);
  EXPECT_TRUE(signals.take().empty());
  // Rejected in turn: an unknown class, a class that is not a model, and the kxBaseModel and
  // kxGhostModel classes.
  for (const char* unfit : {"kxNoSuchModel", "kxString", "kxBaseModel", "kxGhostModel"}) {
    EXPECT_EQ(kxModelsManager_registerModelClass(manager, unfit, unfit), nullptr) << unfit;
  }
  // Setting the model that is already current still succeeds and emits the signal each time.
  EXPECT_TRUE(kxModelsManager_setCurrentModel(manager, side));
  EXPECT_TRUE(kxModelsManager_setCurrentModel(manager, side));
  EXPECT_EQ(signals.take(), (std::vector<std::string>{"sigCurrentModelChanged", "sigCurrentModelChanged"}));
  EXPECT_FALSE(kxModelsManager_setCurrentModelById(manager, "nothing"));
}

TEST_F(ModelsManager, TheLockKeepsTheCurrentModel) {
  // The lock is process-wide and returns its previous state. The test sets it back to 0 before it
  // ends, so later tests are not locked.
  EXPECT_EQ(kxModelsManager_setCurrentModelLocked(1), 0);
  kxModel* doc = kxModelsManager_registerModelClass(manager, "kxTestDocModel", "doc");
  // While the lock is set, the first registered model does not become current.
  EXPECT_EQ(kxModelsManager_getCurrentModel(manager), nullptr);
  EXPECT_FALSE(kxModelsManager_setCurrentModel(manager, doc));
  EXPECT_FALSE(kxModelsManager_setCurrentModelById(manager, "doc"));
  EXPECT_EQ(kxModelsManager_setCurrentModelLocked(0), 1);
  EXPECT_TRUE(kxModelsManager_setCurrentModelById(manager, "doc"));
}

TEST_F(ModelsManager, ObjectsOfAClassWithOrWithoutItsSubclasses) {
  kxModel* doc = kxModelsManager_registerModelClass(manager, "kxTestDocModel", "doc");
  kxBaseModel_addObject(doc, kxTestNewItem("item"), true);
  kxBaseModel_addObject(doc, kxTestNewItem("part", 0, "kxTestPart"), true);
  kxReferenceArray* found = kxReferenceArray_ctor(nullptr, true);
  // Level 0 matches the class exactly, so the "part" object made as kxTestPart is left out; level
  // 1 also takes subclasses. The array is refilled on each call rather than appended to, as the
  // second result shows.
  EXPECT_TRUE(kxModelsManager_getModelObjects(manager, "doc", "kxTestItem", 0, found));
  EXPECT_EQ(kxTestNames(found), (std::vector<std::string>{"item"}));
  EXPECT_TRUE(kxModelsManager_getModelObjects(manager, "doc", "kxTestItem", 1, found));
  EXPECT_EQ(kxTestNames(found), (std::vector<std::string>{"item", "part"}));
  EXPECT_FALSE(kxModelsManager_getModelObjects(manager, "doc", "kxNoSuchClass", 1, found));
  EXPECT_FALSE(kxModelsManager_getModelObjects(manager, "none", "kxTestItem", 0, found));
  kxOOP_release(found);
}

TEST_F(ModelsManager, ClearAllEmptiesTheModelsAndForgetsTheName) {
  kxModel* doc = kxModelsManager_registerModelClass(manager, "kxTestDocModel", "doc");
  kxBaseModel_addObject(doc, kxTestNewItem("item"), true);
  kxModelsManager_setCurrentFileName(manager, kxString_newString("/somewhere/file"));
  // Listening starts after the file name is set, so only the signals of clearAll are recorded.
  signals.listenToManager(manager);
  kxModelsManager_clearAll(manager);
  EXPECT_EQ(signals.take(), (std::vector<std::string>{"sigBeginEmptyAllModels", "sigStateChanged(0)",
                                                      "sigStateChanged(0)", "sigCurFileNameChanged()"}));
  EXPECT_TRUE(kxTestOutline(doc).empty());
  // Clearing empties the model but keeps it registered under its id.
  EXPECT_EQ(kxModelsManager_getModel(manager, "doc"), doc);
}

TEST_F(ModelsManager, FreeingTheModelsLetsTheirTopNodesGo) {
  kxModelsManager_registerModelClass(manager, "kxTestDocModel", "doc");
  kxModelsManager_registerModelClass(manager, "kxTestSideModel", "side");
  // The manager's root node holds one child per registered model.
  auto* root = static_cast<kxModelNode*>(kxReference_getPtr(manager->rootNode));
  EXPECT_EQ(kxTree_getChildCount(root), 2);
  EXPECT_STREQ(kxString_get(kxObject_getName(root)), "kxRootNode");
  // Freeing detaches every model's node from the root, empties the models container and leaves no
  // current model.
  kxModelsManager_freeModelObjects(manager);
  EXPECT_EQ(kxTree_getChildCount(root), 0);
  EXPECT_EQ(kxContainer_getSize(manager->models), 0);
  EXPECT_EQ(kxModelsManager_getCurrentModel(manager), nullptr);
}

TEST_F(ModelsManager, LookupsReachEveryModelThroughTheRootNode) {
  kxModel* doc = kxModelsManager_registerModelClass(manager, "kxTestDocModel", "doc");
  kxModel* side = kxModelsManager_registerModelClass(manager, "kxTestSideModel", "side");
  kxTestItem* inDoc = kxTestNewItem("in doc", 801);
  kxTestItem* inSide = kxTestNewItem("in side", 802);
  kxBaseModel_addObject(doc, inDoc, true);
  kxBaseModel_addObject(side, inSide, true);
  EXPECT_EQ(kxModelsManager_findObjectByUniqueId(manager, 802), inSide);
  // A search that starts from an object in "doc" finds an object held by "side", so searches go
  // through the shared root node rather than staying in one model.
  EXPECT_EQ(kxModelNode_findObjectByUniqueId(inDoc, 802), inSide);
  kxPtrArray* list = kxPtrArray_ctor(nullptr, true);
  kxModelsManager_getModelList(manager, list);
  EXPECT_EQ(kxContainer_getSize(list), 2);
  kxOOP_release(list);
}
