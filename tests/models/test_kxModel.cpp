/*
 * Tests how a kxModel writes its stored objects, selection and selection proxies to a stream and
 * reads such a block back. The ModelData fixture also builds blocks by hand. record makes detached
 * items named by uid and parent uid. block lays out the root uid, the record count, the class
 * records, the selected uids and an optional proxy map. readBlock replays those bytes through
 * kxModel::read with a chosen class version. The cases cover round trips, ghosts for hidden
 * classes, version 1 blocks, progress reporting, and malformed or cut input that must fail without
 * changing the model.
 */
#include <functional>

#include "kxDataStream.h"
#include "kxGhostNode.h"
#include "kxModelsTestKit.h"
#include "kxStringSet.h"
#include "kxUidSelectionProxyMap.h"

namespace {

// Each test gets a fresh model with id "doc". Every item made by record is kept in loose and
// released in TearDown after the model, since those records only serve as sources of bytes and
// never join a model themselves.
class ModelData : public kxModelsTest {
 protected:
  void SetUp() override {
    kxModelsTest::SetUp();
    model = kxModel_ctor(nullptr, true);
    kxBaseModel_setModelId(model, "doc");
  }
  void TearDown() override {
    kxOOP_release(model);
    for (kxTestItem* item : loose) kxOOP_release(item);
    kxModelsTest::TearDown();
  }

  // A detached item whose record names parentUid as its parent.
  kxTestItem* record(const char* name, kxUid uid, kxUid parentUid, const char* className = "kxTestItem") {
    kxTestItem* item = kxTestNewItem(name, uid, className);
    item->parentUid = parentUid;
    // Gives the record the fixture model's id, so records read back carry the same model id as the
    // model they join.
    kxModelNode_setModelId(item, "doc");
    loose.push_back(item);
    return item;
  }

  // A model block: the root uid, the records, the selected uids and an empty proxy map (unless
  // left out, as in class version 1).
  static std::vector<kxUInt8> block(kxUid root, const std::vector<kxTestItem*>& records,
                                    const std::vector<kxUid>& selected, bool proxies = true) {
    kxModelsMemory memory;
    // Reserves room up front, one 64 KiB slot per record plus one; for three records that is 64 *
    // 1024 * 4 = 262144 bytes.
    memory.reserve(64 * 1024 * static_cast<kxInt64>(records.size() + 1));
    kxDataStream_writeUid(memory.stream, root);
    // The count comes before the records, so the reader knows how many class records to take
    // before the selection part starts.
    kxDataStream_writeInt(memory.stream, static_cast<kxInt32>(records.size()));
    for (kxTestItem* item : records) kxBaseClass_classWrite(item, memory.stream);
    kxDataStream_writeInt(memory.stream, static_cast<kxInt32>(selected.size()));
    for (kxUid uid : selected) kxDataStream_writeUid(memory.stream, uid);
    // Version 1 blocks end after the selected uids; only when proxies is true is the proxy map
    // appended, written as a whole object.
    if (proxies) {
      kxUidSelectionProxyMap* map = kxUidSelectionProxyMap_ctor(nullptr, true);
      kxBaseClass_writeObject(map, memory.stream);
      kxOOP_release(map);
    }
    return kxTestBytes(memory);
  }

  // Version 2 is the default and expects the proxy map; tests that build a block with proxies
  // false pass version 1.
  static bool readBlock(kxModel* into, const std::vector<kxUInt8>& bytes, kxUInt32 version = 2) {
    kxModelsMemory memory;
    kxModelsBytes_write(memory.stream, bytes.data(), static_cast<kxInt64>(bytes.size()));
    // Rewinds so read starts at the first byte just written rather than at the end of the stream.
    kxBaseStream_goToBegin(memory.stream);
    return kxModel::read(into, memory.stream, version);
  }

  static std::vector<kxUInt8> written(kxModel* from) {
    kxModelsMemory memory;
    // Goes through writeObject, the same path readObject reverses, unlike the tests that call
    // kxModel::write directly.
    EXPECT_TRUE(kxBaseClass_writeObject(from, memory.stream));
    return kxTestBytes(memory);
  }

  kxModel* model = nullptr;
  std::vector<kxTestItem*> loose;
};

}  // namespace

// The empty model must write exactly the hand-built block: the top object's uid, zero records,
// zero selected uids and an empty proxy map. Reading those bytes gives no objects, the top object
// as current root and the same top uid.
TEST_F(ModelData, AnEmptyModelReadsBackIntoAnEmptyOne) {
  kxModelsMemory memory;
  ASSERT_TRUE(kxModel::write(model, memory.stream));
  kxUid topUid = kxBaseClass_getUid(kxBaseModel_getObjects(model));
  kxModelsMemory empty;
  kxUidSelectionProxyMap* map = kxUidSelectionProxyMap_ctor(nullptr, true);
  kxDataStream_writeUid(empty.stream, topUid);
  kxDataStream_writeInt(empty.stream, 0);
  kxDataStream_writeInt(empty.stream, 0);
  kxBaseClass_writeObject(map, empty.stream);
  kxOOP_release(map);
  EXPECT_EQ(kxTestBytes(memory), kxTestBytes(empty));

  kxModel* other = kxModel_ctor(nullptr, true);
  ASSERT_TRUE(readBlock(other, kxTestBytes(memory)));
  EXPECT_TRUE(kxTestOutline(other).empty());
  EXPECT_EQ(kxBaseModel_getCurrentRootObject(other), kxBaseModel_getObjects(other));
  EXPECT_EQ(kxBaseClass_getUid(kxBaseModel_getObjects(other)), topUid);  // written again, the same bytes
  kxOOP_release(other);
}

// Each case changes a or b after they join the source model. The outline read back, the object
// count and the number of sigObjectAdded signals must then agree. A node is dropped when it is not
// flagged Stored or belongs to another model id, and when a is dropped its child b comes back at
// the top level.
TEST_F(ModelData, OnlyStoredObjectsOfTheModelAreWritten) {
  struct Case {
    const char* name;
    std::function<void(kxTestItem* a, kxTestItem* b)> change;
    std::vector<std::string> outline;
  };
  const Case cases[] = {
      {"both stored", [](kxTestItem*, kxTestItem*) {}, {"a", ".b"}},
      {"b not stored", [](kxTestItem*, kxTestItem* b) { kxModelNode_setFlag(b, kxModelNode_Stored, false); }, {"a"}},
      {"a not stored", [](kxTestItem* a, kxTestItem*) { kxModelNode_setFlag(a, kxModelNode_Stored, false); }, {"b"}},
      {"b of another model", [](kxTestItem*, kxTestItem* b) { kxModelNode_setModelId(b, "other"); }, {"a"}},
  };
  for (const Case& c : cases) {
    kxModel* source = kxModel_ctor(nullptr, true);
    kxBaseModel_setModelId(source, "doc");
    kxTestItem* a = kxTestNewItem("a", 11);
    kxTestItem* b = kxTestNewItem("b", 12);
    kxTree_addChild(a, b);
    kxBaseModel_addObject(source, a, true);
    c.change(a, b);
    kxModel* target = kxModel_ctor(nullptr, true);
    kxTestSignals signals;
    // Counts additions on the target, so the signals must match the outline length in every case.
    signals.listen(target, "sigObjectAdded", kxTestArgs::Object);
    kxModelsMemory memory;
    ASSERT_TRUE(kxBaseClass_writeObject(source, memory.stream));
    kxBaseStream_goToBegin(memory.stream);
    ASSERT_TRUE(kxBaseClass_readObject(target, memory.stream)) << c.name;
    EXPECT_EQ(kxTestOutline(target), c.outline) << c.name;
    EXPECT_EQ(kxBaseModel_getObjectsCount(target), static_cast<kxInt32>(c.outline.size())) << c.name;
    EXPECT_EQ(signals.take().size(), c.outline.size()) << c.name;
    kxOOP_release(target);
    kxOOP_release(source);
  }
}

// Writes a model holding a kxTestPart node that is selected and serves as a proxy target, then
// reads it while that class is hidden. The node comes back as a ghost that keeps its parent, its
// child and its selection, and writing the model again reproduces the original bytes.
TEST_F(ModelData, UnknownClassesComeBackAsGhostsAndLeaveByteForByte) {
  kxTestItem* a = kxTestNewItem("a", 31);
  kxTestItem* part = kxTestNewItem("part", 32, "kxTestPart");
  kxTestItem* inner = kxTestNewItem("inner", 33);
  part->weight = 7;
  kxTree_addChild(a, part);
  kxTree_addChild(part, inner);
  kxBaseModel_addObject(model, a, true);
  kxBaseModel_addObjectSelection(model, part);
  kxBaseModel_addSelectionProxy(model, inner, part);
  std::vector<kxUInt8> original = written(model);

  kxModel* other = kxModel_ctor(nullptr, true);
  kxBaseModel_setModelId(other, "doc");
  {
    // The class is hidden only within this scope, which covers the read alone.
    kxTestHiddenClass hidden("kxTestPart");
    kxModelsMemory memory;
    kxModelsBytes_write(memory.stream, original.data(), static_cast<kxInt64>(original.size()));
    kxBaseStream_goToBegin(memory.stream);
    ASSERT_TRUE(kxBaseClass_readObject(other, memory.stream));
  }
  kxModelNode* ghost = kxBaseModel_findObjectByUniqueId(other, 32);
  ASSERT_NE(ghost, nullptr);
  EXPECT_TRUE(kxModelNode_isGhost(ghost));
  EXPECT_EQ(kxTestName(ghost->parent), "a");
  EXPECT_EQ(kxBaseModel_findObjectByUniqueId(other, 33)->parent, ghost);
  EXPECT_EQ(kxTestSelection(other).size(), 1u);
  EXPECT_TRUE(kxBaseModel_isObjectSelected(other, ghost));
  EXPECT_EQ(kxTestFirstDifference(written(other), original), "same");
  kxOOP_release(other);
}

// Under version 1 the reader takes no proxy map. The proxy made on x before the read is therefore
// still there afterwards, and the two records join after x.
TEST_F(ModelData, AVersionOneBlockLeavesTheProxiesAlone) {
  kxTestItem* a = record("a", 41, 0);
  kxTestItem* b = record("b", 42, 0);
  kxBaseModel_addObject(model, kxTestNewItem("x", 43), true);
  kxBaseModel_addSelectionProxy(model, kxBaseModel_findObjectByUniqueId(model, 43), kxBaseModel_getObjects(model));
  ASSERT_TRUE(readBlock(model, block(0, {a, b}, {}, false), 1));
  EXPECT_EQ(kxContainer_getSize(model->selectionProxies), 1);
  EXPECT_EQ(kxTestOutline(model), (std::vector<std::string>{"x", "a", "b"}));
}

// A progress interface set on the current manager logs each call. A write of three objects reports
// interval 1, range 0 to 3, its text, begin, one value per object and end.
TEST_F(ModelData, ProgressOfAWriteAndOfReads) {
  std::vector<std::string> log;
  kxTestProgress* progress = kxTestProgress_ctor(nullptr, true);
  progress->log = &log;
  kxModelsManager* manager = kxModelsManager_ctor(nullptr, true);
  kxModelsManager_setProgressInterface(manager, progress);
  kxModelsManager_setCurrentInstance(manager);
  for (const char* name : {"a", "b", "c"}) kxBaseModel_addObject(model, kxTestNewItem(name), true);
  kxModelsMemory memory;
  ASSERT_TRUE(kxModel::write(model, memory.stream));
  EXPECT_EQ(log, (std::vector<std::string>{"interval 1", "range 0 3", "text kxModel: Writing 3 objects", "begin",
                                           "value 0", "value 1", "value 2", "end"}));
  // Reads of 2, 21 and 1097 records must report intervals 0, 27 and 343. Only the first log line
  // and the text line are checked.
  for (auto [count, interval] : {std::pair{2, 0}, {21, 27}, {1097, 343}}) {
    std::vector<kxTestItem*> records;
    for (int i = 0; i < count; ++i) records.push_back(record("r", static_cast<kxUid>(1000 + i), 0));
    kxModel* target = kxModel_ctor(nullptr, true);
    log.clear();
    ASSERT_TRUE(readBlock(target, block(0, records, {})));
    EXPECT_EQ(log.at(0), "interval " + std::to_string(interval));
    EXPECT_EQ(log.at(2), "text kxModel: Reading " + std::to_string(count) + " objects");
    kxOOP_release(target);
  }
  // The current instance is unset before the manager and its progress interface are released.
  kxModelsManager_setCurrentInstance(nullptr);
  kxOOP_release(manager);
  kxOOP_release(progress);
}

// Records may arrive before their parent. b comes first naming 51, while a names uid 999, which no
// record has, and lands at the top. The unknown selected uid 12345 is skipped, while 52 still
// selects b.
TEST_F(ModelData, RecordsWithMissingParentsOrUnknownSelectionsStillRead) {
  kxTestItem* a = record("a", 51, 999);  // its parent is nowhere
  kxTestItem* b = record("b", 52, 51);
  ASSERT_TRUE(readBlock(model, block(0, {b, a}, {52, 12345})));
  EXPECT_EQ(kxTestOutline(model), (std::vector<std::string>{"a", ".b"}));
  EXPECT_EQ(kxTestSelection(model), (std::vector<std::string>{"b"}));
}

// Every malformed block must make read fail and leave the model as it was: one object, kept,
// selected, and a count of one.
TEST_F(ModelData, HostileBlocksFailAndChangeNothing) {
  kxBaseModel_addObject(model, kxTestNewItem("kept", 60), true);
  kxBaseModel_addObjectSelection(model, kxBaseModel_findObjectByUniqueId(model, 60));
  std::vector<kxTestItem*> chain;
  // kxModel_MaxDepth + 2 records, each the parent of the next, starting under uid 4999, which no
  // record has.
  for (kxUid i = 0; i < static_cast<kxUid>(kxModel_MaxDepth) + 2; ++i) chain.push_back(record("n", 5000 + i, 4999 + i));
  kxModelsMemory stringRecord;
  // A serialized string record, spliced into an empty block below, gives a class record whose type
  // is not a model node.
  kxBaseClass_classWrite(kxString_newString("not a node"), stringRecord.stream);
  std::vector<kxUInt8> notANode = kxTestBytes(stringRecord);
  // The byte patches here and below turn copies of valid blocks into the count and size cases
  // named in the table.
  std::vector<kxUInt8> hugeCount = block(0, {}, {});
  hugeCount[4] = 0x7F;
  std::vector<kxUInt8> shortRecord = block(0, {record("a", 61, 0)}, {});
  shortRecord[11] -= 1;  // the record's size word says one byte less

  struct Case {
    const char* name;
    std::vector<kxUInt8> bytes;
  };
  std::vector<kxUInt8> withString = block(0, {}, {});
  withString[7] = 1;  // one record follows
  withString.insert(withString.begin() + 8, notANode.begin(), notANode.end());
  // Each case is a block the reader must refuse: parent links that loop or nest too deep, uids
  // that collide with each other or with the kept object 60, counts or sizes that do not match the
  // bytes, and a record whose class is no node.
  const Case cases[] = {
      {"a cycle", block(0, {record("a", 62, 63), record("b", 63, 62)}, {})},
      {"its own parent", block(0, {record("a", 64, 64)}, {})},
      {"a chain too deep", block(0, chain, {})},
      {"siblings sharing a uid", block(0, {record("p", 65, 0), record("a", 66, 65), record("b", 66, 65)}, {})},
      {"an orphan sharing a uid with a child of the root", block(0, {record("a", 60, 0)}, {})},
      {"a count beyond the bytes", hugeCount},
      {"a record of a class that is no node", withString},
      {"a record shorter than its size word", shortRecord},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(readBlock(model, c.bytes)) << c.name;
    EXPECT_EQ(kxTestOutline(model), (std::vector<std::string>{"kept"})) << c.name;
    EXPECT_EQ(kxTestSelection(model), (std::vector<std::string>{"kept"})) << c.name;
    EXPECT_EQ(kxBaseModel_getObjectsCount(model), 1) << c.name;
  }
  // Cut to exactly kxModel_MaxDepth records, with the first placed under 0, the block's root uid,
  // the chain is within the limit and reads.
  chain.resize(kxModel_MaxDepth);
  chain.front()->parentUid = 0;
  EXPECT_TRUE(readBlock(model, block(0, chain, {})));
}

// Every strict prefix of a valid written block, from zero bytes up to one byte short of the whole,
// must make read fail.
TEST_F(ModelData, EveryCutOfAWrittenModelFailsCleanly) {
  kxTestItem* a = kxTestNewItem("a", 71);
  kxTree_addChild(a, kxTestNewItem("b", 72));
  kxBaseModel_addObject(model, a, true);
  kxBaseModel_addObjectSelection(model, a);
  kxModelsMemory memory;
  ASSERT_TRUE(kxModel::write(model, memory.stream));
  std::vector<kxUInt8> whole = kxTestBytes(memory);
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    kxModel* target = kxModel_ctor(nullptr, true);
    EXPECT_FALSE(readBlock(target, std::vector<kxUInt8>(whole.begin(), whole.begin() + cut))) << cut;
    kxOOP_release(target);
  }
}
