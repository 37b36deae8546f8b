/*
 * Tests kxModelNode on its own and kxGhostNode, which holds the raw bytes of a record. The node
 * tests cover its starting flags and model id, how it writes, reads and clones its flags, uid and
 * model id, and how it finds nodes of its tree by uid. The ghost tests check that a count passed
 * to readData must fit the stream, and that storedUids refuses a cut record.
 */
#include <cstring>
#include <string>
#include <vector>

#include "kxGhostNode.h"
#include "kxModelsTestKit.h"

using ModelNode = kxModelsTest;

// A new node has all 32 flag bits set and an empty model id. getModelId clears the text the target
// string already held.
TEST_F(ModelNode, StartsWithEveryFlagAndNoModelId) {
  kxModelNode* node = kxModelNode_ctor(nullptr, true);
  EXPECT_EQ(kxModelNode_getFlags(node), 0xFFFFFFFFu);
  for (kxUInt32 bit : {0x04u, 0x10u, 0x20u, 0x40u, 0x80u}) EXPECT_TRUE(kxModelNode_isFlagSet(node, bit)) << bit;
  kxString* id = kxString_ctor(nullptr, true);
  kxString_set(id, "something");
  kxModelNode_getModelId(node, id);
  EXPECT_EQ(kxString_length(id), 0);
  EXPECT_FALSE(kxModelNode_isGhost(node));

  kxModelNode_setFlags(node, 0);
  kxModelNode_setFlag(node, 0x100, true);
  EXPECT_EQ(kxModelNode_getFlags(node), 0x100u);
  EXPECT_FALSE(kxModelNode_isFlagSet(node, 0x100));  // only the low byte ever tests as set
  kxOOP_release(id);
  kxOOP_release(node);
}

// A model of many nodes pays this per node: the flags take the bytes after the tree's fields, so
// a node fits the allocator's 96-byte blocks.
TEST_F(ModelNode, ANodeTakesNoMoreThanItsSmallBlock) { EXPECT_LE(sizeof(kxModelNode), 96u); }

// The expected flags 0xFFFFFFBF are every bit except 0x40, the one setFlag cleared for Stored. The
// copy also takes its uid, weight and name from the stream, replacing its own.
TEST_F(ModelNode, WritesAndReadsItsFlagsAndModelId) {
  kxTestItem* item = kxTestNewItem("item", 77);
  kxModelNode_setFlag(item, kxModelNode_Stored, false);
  kxModelNode_setModelId(item, "doc");
  item->weight = 9;
  kxModelsMemory memory;
  ASSERT_TRUE(kxBaseClass_writeObject(item, memory.stream));
  kxBaseStream_goToBegin(memory.stream);
  kxTestItem* copy = kxTestNewItem("other");
  ASSERT_TRUE(kxBaseClass_readObject(copy, memory.stream));
  EXPECT_EQ(kxModelNode_getFlags(copy), 0xFFFFFFBFu);
  EXPECT_STREQ(kxString_get(copy->modelId), "doc");
  EXPECT_EQ(kxBaseClass_getUid(copy), 77u);
  EXPECT_EQ(copy->weight, 9);
  EXPECT_EQ(kxTestName(copy), "item");
  kxOOP_release(copy);
  kxOOP_release(item);
}

namespace {

// The bytes of the node's own stream block, and its model id as getModelId copies it.
struct kxTestIdState {
  std::vector<kxUInt8> bytes;
  std::string id;
  bool withBytes;
};

// The id is read into a string that first holds "stale", so a getModelId that left it untouched
// would show. withBytes compares the result with a string made with no bytes.
kxTestIdState idStateOf(kxModelNode* node) {
  kxModelsMemory memory;
  EXPECT_TRUE(kxModelNode_write(node, memory.stream));
  kxString* id = kxString_newString("stale");
  kxModelNode_getModelId(node, id);
  kxString* noBytes = kxString_ctor(nullptr, true);
  kxTestIdState state{kxTestBytes(memory), kxString_get(id), !kxBaseClass_isEqual(id, noBytes)};
  kxOOP_release(noBytes);
  return state;
}

}  // namespace

// Nodes share their empty ids until given text: whatever one node is given, read or cloned from,
// every other node's id stays its own, and an id written, read back and cloned keeps its bytes
// (a string without bytes and one of only the terminator stay apart).
TEST_F(ModelNode, ModelIdsStayEachNodesOwn) {
  // nullptr, the empty string and real text are each tried as the node's new id and, in the inner
  // loop, as the id a node held before reading.
  const char* texts[] = {nullptr, "", "doc"};
  for (const char* text : texts) {
    kxModelNode* node = kxModelNode_ctor(nullptr, true);
    kxModelNode* bystander = kxModelNode_ctor(nullptr, true);
    kxModelNode_setModelId(bystander, text);
    kxModelNode_setModelId(node, "first");
    // The node holds "first" before taking text, while the bystander gets text directly, so the
    // check below shows the replacement did not reach the bystander.
    kxModelNode_setModelId(node, text);
    kxTestIdState state = idStateOf(node);
    EXPECT_EQ(state.id, text ? text : "");
    EXPECT_EQ(state.withBytes, text != nullptr);
    kxModelsMemory memory;
    ASSERT_TRUE(kxModelNode_write(node, memory.stream));
    kxBaseStream_goToBegin(memory.stream);
    for (const char* before : texts) {
      kxModelNode* back = kxModelNode_ctor(nullptr, true);
      kxModelNode_setModelId(back, before);
      // Rewinds for each reader, since every pass reads the same written block.
      kxBaseStream_goToBegin(memory.stream);
      ASSERT_TRUE(kxModelNode_read(back, memory.stream, 0));
      kxModelNode* copy = kxModelNode_newop();
      ASSERT_EQ(kxBaseClass_clone(back, copy), copy);
      for (kxModelNode* same : {back, copy}) EXPECT_EQ(idStateOf(same).bytes, state.bytes) << (text ? text : "null");
      // Changing the clone must leave the node it was cloned from with the written bytes.
      kxModelNode_setModelId(copy, "changed");
      EXPECT_EQ(idStateOf(back).bytes, state.bytes);
      kxOOP_release(copy);
      kxOOP_release(back);
    }
    kxTestIdState other = idStateOf(bystander);
    EXPECT_EQ(other.id, text ? text : "");
    EXPECT_EQ(other.withBytes, text != nullptr);
    kxOOP_release(bystander);
    kxOOP_release(node);
  }
}

// A search from any node reaches the whole tree: up to the top, down other branches, and null for
// a uid no node has.
TEST_F(ModelNode, FindsAnyNodeOfItsTreeByUid) {
  kxModelNode* top = kxTestNewNode("top", 1);
  kxModelNode* a = kxTestNewNode("a", 2);
  kxModelNode* b = kxTestNewNode("b", 3);
  kxModelNode* leaf = kxTestNewNode("leaf", 4);
  kxModelNode* cousin = kxTestNewNode("cousin", 5);
  kxTree_addChild(top, a);
  kxTree_addChild(top, b);
  kxTree_addChild(a, leaf);
  kxTree_addChild(b, cousin);
  EXPECT_EQ(kxModelNode_findObjectByUniqueId(leaf, 4), leaf);
  EXPECT_EQ(kxModelNode_findObjectByUniqueId(leaf, 5), cousin);
  EXPECT_EQ(kxModelNode_findObjectByUniqueId(leaf, 1), top);
  EXPECT_EQ(kxModelNode_findObjectByUniqueId(cousin, 2), a);
  EXPECT_EQ(kxModelNode_findObjectByUniqueId(leaf, 99), nullptr);
  kxOOP_release(top);
}

// The clone gets its own model id string, and a new child object with the same name instead of the
// original child.
TEST_F(ModelNode, CloneCopiesUidFlagsIdAndChildren) {
  kxModelNode* parent = kxTestNewNode("parent", 10);
  kxModelNode* child = kxTestNewNode("child", 11);
  kxTree_addChild(parent, child);
  kxModelNode_setFlags(parent, 0x24);
  kxModelNode_setModelId(parent, "doc");
  kxModelNode* copy = kxModelNode_newop();
  ASSERT_EQ(kxBaseClass_clone(parent, copy), copy);
  EXPECT_EQ(kxBaseClass_getUid(copy), 10u);
  EXPECT_EQ(kxModelNode_getFlags(copy), 0x24u);
  EXPECT_STREQ(kxString_get(copy->modelId), "doc");
  EXPECT_NE(copy->modelId, parent->modelId);
  ASSERT_EQ(kxTree_getChildCount(copy), 1);
  EXPECT_NE(kxTree_getChildAt(copy, 0), child);
  EXPECT_EQ(kxTestName(kxTree_getChildAt(copy, 0)), "child");
  kxOOP_release(parent);
  kxOOP_release(copy);
}

// A ghost stores exactly the bytes readData takes. Its clone writes them back unchanged after the
// source ghost is released.
TEST_F(ModelNode, GhostKeepsItsBytesAndRefusesBadCounts) {
  const kxByte bytes[] = {1, 2, 3, 4, 5};
  kxModelsMemory memory;
  kxDataStream_writeRawBytes(memory.stream, bytes, sizeof bytes);
  kxBaseStream_goToBegin(memory.stream);
  kxGhostNode* ghost = kxGhostNode_ctor(nullptr, true);
  EXPECT_TRUE(kxModelNode_isGhost(ghost));
  ASSERT_TRUE(kxGhostNode_readData(ghost, memory.stream, 5));
  EXPECT_EQ(kxGhostNode_getDataSize(ghost), 5);

  kxGhostNode* copy = kxGhostNode_newop();
  ASSERT_EQ(kxBaseClass_clone(ghost, copy), copy);
  kxOOP_release(ghost);
  kxModelsMemory out;
  ASSERT_TRUE(kxGhostNode_writeData(copy, out.stream));
  EXPECT_EQ(kxTestBytes(out), std::vector<kxUInt8>(bytes, bytes + 5));

  // A count past the end, or negative, fails and keeps nothing.
  for (kxInt32 count : {-1, 6, 1 << 30}) {
    // Rewinds each time, so a failure comes from the count and not from a stream already read to
    // its end.
    kxBaseStream_goToBegin(memory.stream);
    EXPECT_FALSE(kxGhostNode_readData(copy, memory.stream, count)) << count;
    EXPECT_EQ(kxGhostNode_getDataSize(copy), 0);
    EXPECT_EQ(copy->data, nullptr);
  }
  kxOOP_release(copy);
}

// A ghost holding a record written by classWrite yields that record's uid and parent uid. Every
// shorter prefix still loads as data but fails to yield them.
TEST_F(ModelNode, GhostReadsTheUidsOfItsRecord) {
  kxTestItem* parent = kxTestNewItem("parent", 21);
  kxTestItem* item = kxTestNewItem("item", 22);
  kxTree_addChild(parent, item);
  kxModelsMemory memory;
  ASSERT_TRUE(kxBaseClass_classWrite(item, memory.stream));
  // The position after writing is the record's byte length, which readData receives as its count.
  kxInt64 size = kxBaseStream_getPos(memory.stream);
  kxBaseStream_goToBegin(memory.stream);
  kxGhostNode* ghost = kxGhostNode_ctor(nullptr, true);
  ASSERT_TRUE(kxGhostNode_readData(ghost, memory.stream, static_cast<kxInt32>(size)));
  kxUid uid = 0, parentUid = 0;
  ASSERT_TRUE(kxGhostNode_storedUids(ghost, &uid, &parentUid));
  EXPECT_EQ(uid, 22u);
  EXPECT_EQ(parentUid, 21u);
  // Any cut of the record is refused.
  for (kxInt64 cut = 0; cut < size; ++cut) {
    kxBaseStream_goToBegin(memory.stream);
    ASSERT_TRUE(kxGhostNode_readData(ghost, memory.stream, static_cast<kxInt32>(cut)));
    EXPECT_FALSE(kxGhostNode_storedUids(ghost, &uid, &parentUid)) << cut;
  }
  kxOOP_release(ghost);
  kxOOP_release(parent);
}
