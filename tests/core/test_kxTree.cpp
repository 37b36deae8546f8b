/*
 * Tests a tree of reference-counted nodes that announce childAdded and childDeleted signals. The
 * fixture connects every node it makes to a watcher whose slots append "added:<uid>" or
 * "deleted:<uid>" to a shared event list, cleared in SetUp, so tests can compare the exact order
 * of announcements. Adding a child takes over its creating reference, so the count stays 1 and
 * releasing a root releases every child not held elsewhere. Tests cover moving between parents,
 * refusing uid twins, deletion order, walks and siblings, insertion, weak-pointer lists, cloning,
 * streaming, and leaves that have no children list yet.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kxPointerArrays.h"
#include "kxTestMemoryStream.h"
#include "kxTree.h"

namespace {

// What the trees announced, as "added:<node>" / "deleted:<node>" with the node's label.
std::vector<std::string> events;

// A node's label is its uid in decimal, and 0 for a null node.
std::string label(kxBaseClass* node) { return std::to_string(node ? kxBaseClass_getUid(node) : 0); }

struct kxTestTreeWatcher : kxSigSlot {
  // The slots are static functions taking the watcher and the affected child.
  static void added(kxTestTreeWatcher*, kxTree* child) { events.push_back("added:" + label(child)); }
  static void deleted(kxTestTreeWatcher*, kxTree* child) { events.push_back("deleted:" + label(child)); }
};

class Tree : public testing::Test {
 protected:
  void SetUp() override {
    events.clear();
    // A new watcher per test, released in TearDown; nodes made by node() connect to it.
    watcher = static_cast<kxTestTreeWatcher*>(kxSigSlot_ctor(nullptr, true));
  }
  void TearDown() override { kxOOP_release(watcher); }

  // A node with a small fixed uid, watched for its structural signals.
  kxTree* node(kxUid uid) {
    kxTree* n = kxTree_ctor(nullptr, true);
    kxBaseClass_setUid(n, uid);
    // Connections are made per node by signal and slot name, so a clone does not carry them.
    kxSigSlot_connect(n, "childAdded", watcher, "added", &kxTestTreeWatcher::added);
    kxSigSlot_connect(n, "childDeleted", watcher, "deleted", &kxTestTreeWatcher::deleted);
    return n;
  }

  static std::vector<std::string> labels(kxPtrArray* nodes) {
    std::vector<std::string> out;
    for (kxInt32 i = 0; i < kxContainer_getSize(nodes); ++i) {
      out.push_back(label(static_cast<kxBaseClass*>(kxArray_getAt(nodes, i))));
    }
    return out;
  }

  // root(1) with children a(2) and b(3); a has the child a1(4).
  struct Sample {
    kxTree *root, *a, *b, *a1;
  };
  Sample sample() {
    // The nodes are made in member order, uids 1 to 4, then linked so root's children are a before
    // b.
    Sample t{node(1), node(2), node(3), node(4)};
    kxTree_addChild(t.root, t.a);
    kxTree_addChild(t.root, t.b);
    kxTree_addChild(t.a, t.a1);
    return t;
  }

  kxTestTreeWatcher* watcher = nullptr;
};

}  // namespace

TEST_F(Tree, AddChildMovesBetweenParentsWithItsReference) {
  kxTree* first = node(1);
  kxTree* second = node(2);
  kxTree* child = node(3);
  kxTree_addChild(first, child);
  // The parent took over the creating reference, and parentUid records root's uid 1.
  EXPECT_EQ(child->refCount, 1u);
  EXPECT_EQ(child->parentUid, 1u);
  kxTree_addChild(first, child);  // already there
  // Adding to the same parent again announces nothing; moving to another parent announces deleted
  // on the old one, then added on the new one.
  kxTree_addChild(second, child);
  EXPECT_EQ(events, (std::vector<std::string>{"added:3", "deleted:3", "added:3"}));
  EXPECT_EQ(child->refCount, 1u);
  EXPECT_EQ(kxTree_getParent(child), second);
  EXPECT_EQ(kxTree_getChildCount(first), 0);

  events.clear();
  kxTree_setParent(child, first);  // moves silently, but the old parent still says goodbye
  EXPECT_EQ(events, std::vector<std::string>{"deleted:3"});
  EXPECT_EQ(kxTree_getChildAt(first, 0), child);
  // Indexes outside the children, on either side, return null.
  EXPECT_EQ(kxTree_getChildAt(first, 1), nullptr);
  EXPECT_EQ(kxTree_getChildAt(first, -1), nullptr);
  kxOOP_release(first);
  kxOOP_release(second);
}

// A node whose uid matches a child's is refused however the child came by its uid: the check
// that skips the walk for new uids must never let a twin in.
TEST_F(Tree, AddChildRefusesAnyUidAChildHas) {
  struct Case {
    const char* what;
    kxUid childUid;                 // the uid the child joins with
    void (*change)(kxTree* child);  // done to the child after it joined
    kxUid twinUid;                  // the uid of the node added next
    bool refused;
  };
  // The twin must be refused whether the child's uid was given at join time, raised later, cleared
  // and given again, given after joining with 0, or is the largest value; only a uid no child has
  // is accepted.
  const Case cases[] = {
      {"same uid", 7, [](kxTree*) {}, 7, true},
      {"uid raised later", 7, [](kxTree* c) { kxBaseClass_setUid(c, 900); }, 900, true},
      {"uid taken away then given", 7, [](kxTree* c) { kxBaseClass_setUid(c, 0), kxBaseClass_setUid(c, 800); }, 800,
       true},
      {"joined without a uid, given one later", 0, [](kxTree* c) { kxBaseClass_setUid(c, 600); }, 600, true},
      {"the largest uid", ~kxUid(0), [](kxTree*) {}, ~kxUid(0), true},
      {"fresh uid", 7, [](kxTree*) {}, 50, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kxTree* root = node(1);
    kxTree* child = node(c.childUid);
    kxTree_addChild(root, child);
    c.change(child);
    kxTree* twin = node(c.twinUid);
    kxTree_addChild(root, twin);
    EXPECT_EQ(kxTree_getChildCount(root), c.refused ? 1 : 2);
    // A refused twin was not taken by the root, so the test releases it itself.
    if (c.refused) kxOOP_release(twin);
    kxOOP_release(root);
  }
}

TEST_F(Tree, DeletingAParentAnnouncesParentsBeforeChildrenFrontToBack) {
  auto [root, a, b, a1] = sample();
  // The extra reference keeps b alive after its root goes.
  kxBaseClass_ref(b);  // held elsewhere too
  events.clear();
  kxOOP_release(root);
  // Depth-first, each parent before its children and siblings front to back: a(2), a's child
  // a1(4), then b(3).
  EXPECT_EQ(events, (std::vector<std::string>{"deleted:2", "deleted:4", "deleted:3"}));
  EXPECT_EQ(kxTree_getParent(b), nullptr);
  EXPECT_EQ(b->parentUid, 0u);
  // b survives detached, with parentUid cleared and only the extra reference left.
  EXPECT_EQ(b->refCount, 1u);
  kxOOP_release(b);
}

TEST_F(Tree, DeleteChildMatchesByUid) {
  kxTree* root = node(1);
  kxTree* child = node(2);
  kxTree_addChild(root, child);
  kxTree* twin = kxTree_newop();
  // The clone is a different object with the same uid 2; deleteChild matches by uid, so it removes
  // the real child.
  kxBaseClass_clone(child, twin);
  kxTree_deleteChild(root, twin);
  EXPECT_EQ(kxTree_getChildCount(root), 0);
  // Deleting from an emptied parent does nothing.
  kxTree_deleteChild(root, twin);  // nothing left
  kxOOP_release(twin);
  kxOOP_release(root);
}

TEST_F(Tree, WalksAndSiblings) {
  auto [root, a, b, a1] = sample();
  kxPtrArray* all = kxPtrArray_ctor(nullptr, true);
  // A null class name matches every node; the walk is depth-first: 2, 4, 3.
  kxTree_getAllChildren(root, nullptr, all);
  EXPECT_EQ(labels(all), (std::vector<std::string>{"2", "4", "3"}));
  kxArray_empty(all);
  // Filtering by a class name no node has gives nothing, leaving the array empty for the next
  // call.
  kxTree_getAllChildren(root, "kxString", all);
  EXPECT_EQ(kxContainer_getSize(all), 0);
  // flatTree includes the root itself before its descendants: 1, 2, 4, 3.
  kxTree_flatTree(root, all);
  EXPECT_EQ(labels(all), (std::vector<std::string>{"1", "2", "4", "3"}));

  EXPECT_EQ(kxTree_getPrevSibling(root, a), nullptr);
  EXPECT_EQ(kxTree_getNextSibling(root, a), b);
  EXPECT_EQ(kxTree_getNextSibling(root, b), nullptr);
  // a1 is not a direct child of root, so it has no sibling there.
  EXPECT_EQ(kxTree_getNextSibling(root, a1), nullptr);
  kxOOP_release(all);
  kxOOP_release(root);
}

TEST_F(Tree, InsertingBesideAChild) {
  kxTree* root = node(1);
  kxTree* a = node(2);
  kxTree* b = node(3);
  kxTree* c = node(4);
  kxTree_addChild(root, a);
  kxTree_addChild(root, b);
  kxTree_insertChildPrev(root, c, b);
  // After c is placed before b the order is a, c, b; moving a behind b gives c, b, a, labelled 4,
  // 3, 2.
  kxTree_insertChildNext(root, a, b);  // moves a behind b
  kxPtrArray* order = kxPtrArray_ctor(nullptr, true);
  kxTree_getAllChildren(root, nullptr, order);
  EXPECT_EQ(labels(order), (std::vector<std::string>{"4", "3", "2"}));
  // Moving a node within the same parent leaves its count at 1.
  for (kxTree* n : {a, b, c}) EXPECT_EQ(n->refCount, 1u);
  kxTree* stranger = node(5);
  kxTree_insertChildPrev(root, stranger, stranger);  // not beside a child: appended
  // Three children come before it, so the appended stranger sits at index 3.
  EXPECT_EQ(kxTree_getChildAt(root, 3), stranger);
  kxOOP_release(order);
  kxOOP_release(root);
}

TEST_F(Tree, AddChildsSkipsDeadWeakPointers) {
  kxTree* root = node(1);
  kxTree* kept = node(2);
  kxTree* gone = node(3);
  kxObserverArray* holders = kxObserverArray_ctor(nullptr, true);
  kxObserver* o = kxObserver_ctor(nullptr, true);
  for (kxTree* n : {kept, gone}) {
    kxObserver_setPtr(o, n);
    kxArray_pushBack(holders, o);
  }
  kxObserver_setPtr(o, nullptr);
  kxOOP_release(o);
  // Releasing gone leaves its entry dead, and addChilds skips it.
  kxOOP_release(gone);
  kxTree_addChilds(root, holders);
  EXPECT_EQ(kxTree_getChildCount(root), 1);
  EXPECT_EQ(kxTree_getChildAt(root, 0), kept);
  kxOOP_release(holders);
  kxOOP_release(root);
}

TEST_F(Tree, CloneCopiesTheSubtreeAsADetachedRoot) {
  kxTree* root = node(1);
  kxTree* a = node(2);
  kxTree* a1 = node(4);
  kxTree_addChild(root, a);
  kxTree_addChild(a, a1);
  kxTree* copy = kxTree_newop();
  // The clone is a detached root keeping uid 2, with its own new copies of the children, which
  // keep their uids and point to the copy as parent.
  kxBaseClass_clone(a, copy);
  EXPECT_EQ(kxTree_getParent(copy), nullptr);
  EXPECT_EQ(copy->parentUid, 0u);
  EXPECT_EQ(copy->uid, 2u);
  kxTree* copiedChild = kxTree_getChildAt(copy, 0);
  ASSERT_NE(copiedChild, nullptr);
  EXPECT_NE(copiedChild, a1);
  EXPECT_EQ(kxTree_getParent(copiedChild), copy);
  EXPECT_EQ(copiedChild->parentUid, 2u);
  EXPECT_EQ(copiedChild->uid, 4u);
  // The copy and the original are separate trees, released separately.
  kxOOP_release(copy);
  kxOOP_release(root);
}

TEST_F(Tree, TheStreamKeepsOnlyTheParentUid) {
  kxTree* root = node(1);
  kxTree* child = node(2);
  kxTree_addChild(root, child);
  kxTestMemoryStream m;
  ASSERT_TRUE(kxBaseClass_writeObject(child, m.stream));
  kxBaseStream_goToBegin(m.stream);
  kxTree* back = kxTree_ctor(nullptr, true);
  // Reading back restores the uid and parentUid 1 but links no parent object.
  ASSERT_TRUE(kxBaseClass_readObject(back, m.stream));
  EXPECT_EQ(back->parentUid, 1u);
  EXPECT_EQ(kxTree_getParent(back), nullptr);
  EXPECT_EQ(back->uid, 2u);
  kxOOP_release(back);
  kxOOP_release(root);
}

// A leaf has no children list until its first child: every operation answers as on an empty
// node, and a leaf, a copy of a leaf or a node emptied again all take children.
TEST_F(Tree, LeavesAnswerAsEmptyNodesAndTakeChildren) {
  kxTree* leaf = node(1);
  kxTree* stranger = node(9);
  kxPtrArray* all = kxPtrArray_ctor(nullptr, true);
  // Each operation on a leaf without a children list answers as on an empty node and announces
  // nothing.
  kxTree_deleteAllChild(leaf);
  kxTree_deleteChild(leaf, stranger);
  kxTree_getAllChildren(leaf, nullptr, all);
  EXPECT_EQ(kxContainer_getSize(all), 0);
  EXPECT_EQ(kxTree_getChildCount(leaf), 0);
  EXPECT_EQ(kxTree_getChildAt(leaf, 0), nullptr);
  EXPECT_EQ(kxTree_findChildById(leaf, 9), nullptr);
  EXPECT_EQ(kxTree_getNextSibling(leaf, stranger), nullptr);
  EXPECT_TRUE(events.empty());

  kxTree* copy = kxTree_newop();
  kxBaseClass_clone(leaf, copy);
  kxTree* emptied = node(3);
  // This node has had a children list, now emptied, unlike the leaf and its copy.
  kxTree_addChild(emptied, node(4));
  kxTree_deleteAllChild(emptied);
  kxUid next = 10;
  for (kxTree* parent : {leaf, copy, emptied}) {
    events.clear();
    kxTree* first = node(next++);
    kxTree* second = node(next++);
    // The stranger is no child of the parent, so insertChildNext appends first.
    kxTree_insertChildNext(parent, first, stranger);
    kxTree_addChild(parent, second);
    ASSERT_EQ(kxTree_getChildCount(parent), 2);
    EXPECT_EQ(kxTree_getChildAt(parent, 0), first);
    EXPECT_EQ(kxTree_getNextSibling(parent, first), second);
    kxTree_deleteAllChild(parent);
    EXPECT_EQ(kxTree_getChildCount(parent), 0);
    EXPECT_EQ(events.size(), parent == copy ? 0u : 4u);  // a copy has no connections
  }
  kxOOP_release(all);
  for (kxTree* n : {leaf, stranger, copy, emptied}) kxOOP_release(n);
}
