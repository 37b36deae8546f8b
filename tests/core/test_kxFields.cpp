#include <gtest/gtest.h>

#include <cstring>

#include "kxObserver.h"
#include "kxTree.h"

// One member of each kind, and no create, destroy or clone of its own: all three come from the
// list.
#define kxFieldHolder_FIELDS(X, C) \
  X(C, OWN, kxObject, first)       \
  X(C, LATER, kxString, later)     \
  X(C, HOLD, kxObject, held)       \
  X(C, WEAK, kxObject, watched)    \
  X(C, CHILD, kxTree, child)       \
  X(C, OWN, kxObject, second)      \
  X(C, LINK, kxObject, link)
#define kxFieldHolder_METHODS(X, C)
struct kxFieldHolder : kxTree {
  KX_MEMBERS(kxFieldHolder, kxTree)
  KX_FIELDS(kxFieldHolder)
};
KX_CLASS(kxFieldHolder)
KX_DEFINE_CLASS(kxFieldHolder)

// A list of its own below an inherited one, still with the generated operations.
#define kxFieldHolderChild_FIELDS(X, C) X(C, OWN, kxObject, third)
#define kxFieldHolderChild_METHODS(X, C)
struct kxFieldHolderChild : kxFieldHolder {
  KX_MEMBERS(kxFieldHolderChild, kxFieldHolder)
  KX_FIELDS(kxFieldHolderChild)
};
KX_CLASS(kxFieldHolderChild)
KX_DEFINE_CLASS(kxFieldHolderChild)

// Writes its own operations around the field steps; its copies start afresh.
#define kxFieldWriter_FIELDS(X, C) X(C, OWN, kxString, text)
#define kxFieldWriter_METHODS(X, C)                             \
  X(C, OVERRIDE, create)                                        \
  X(C, OVERRIDE_AS, kxBaseClass*, clone, kxFieldWriter* destination)
struct kxFieldWriter : kxObject {
  KX_MEMBERS(kxFieldWriter, kxObject)
  KX_FIELDS(kxFieldWriter)
};
KX_CLASS(kxFieldWriter)
KX_DEFINE_CLASS(kxFieldWriter)
bool kxFieldWriter::create(kxFieldWriter* self) {
  if (!kxFields_create(self)) return false;
  kxString_set(self->text, "made");
  return true;
}
kxBaseClass* kxFieldWriter::clone(kxFieldWriter* self, kxFieldWriter* destination) {
  return kxFields_cloneFresh(self, destination);
}

// A parent whose create fails, and a child with fields below it.
#define kxFieldRefuser_METHODS(X, C) X(C, OVERRIDE, create)
struct kxFieldRefuser : kxBaseClass {
  KX_MEMBERS(kxFieldRefuser, kxBaseClass)
};
KX_CLASS(kxFieldRefuser)
KX_DEFINE_CLASS(kxFieldRefuser)
bool kxFieldRefuser::create(kxFieldRefuser* self) {
  kxSuper<kxFieldRefuser>()->create(self);
  return false;
}

#define kxFieldRefused_FIELDS(X, C) \
  X(C, OWN, kxString, made)         \
  X(C, HOLD, kxString, held)
#define kxFieldRefused_METHODS(X, C)
struct kxFieldRefused : kxFieldRefuser {
  KX_MEMBERS(kxFieldRefused, kxFieldRefuser)
  KX_FIELDS(kxFieldRefused)
};
KX_CLASS(kxFieldRefused)
KX_DEFINE_CLASS(kxFieldRefused)

namespace {

// Watches an object weakly for the test: reads null once it died.
struct FieldWatch {
  explicit FieldWatch(kxBaseClass* target) : observer(kxObserver_ctor(nullptr, true)) { kxObserver_setPtr(observer, target); }
  ~FieldWatch() { kxOOP_release(observer); }
  bool alive() const { return kxObserver_getPtr(observer) != nullptr; }
  kxObserver* observer;
};

}  // namespace

TEST(Fields, ListedObjectsAreMadeInListOrderAndTheOthersStartNull) {
  kxFieldHolder* holder = kxFieldHolder_ctor(nullptr, true);
  ASSERT_NE(holder->first, nullptr);
  ASSERT_NE(holder->second, nullptr);
  EXPECT_LT(kxBaseClass_getUid(holder), kxBaseClass_getUid(holder->first));
  EXPECT_LT(kxBaseClass_getUid(holder->first), kxBaseClass_getUid(holder->second));
  ASSERT_NE(holder->watched, nullptr);
  EXPECT_EQ(kxObserver_getPtr(holder->watched), nullptr);
  EXPECT_EQ(holder->later, nullptr);
  EXPECT_EQ(holder->held, nullptr);
  EXPECT_EQ(holder->child, nullptr);
  EXPECT_EQ(holder->link, nullptr);
  kxOOP_release(holder);

  kxFieldHolderChild* below = kxFieldHolderChild_ctor(nullptr, true);
  ASSERT_NE(below->third, nullptr);
  EXPECT_LT(kxBaseClass_getUid(below->second), kxBaseClass_getUid(below->third));
  kxOOP_release(below);
}

// Owned and held members die with their holder; a tree child dies once, through the tree; a
// linked object lives on.
TEST(Fields, DestroyReleasesWhatTheMembersOwnOrHold) {
  kxFieldHolder* holder = kxFieldHolder_ctor(nullptr, true);
  kxObject* shared = kxObject_ctor(nullptr, true);
  kxBaseClass_ref(shared);
  kxBaseClass_ref(shared);  // the test's and the holder's
  holder->held = shared;
  holder->later = kxString_ctor(nullptr, true);
  holder->child = kxTree_ctor(nullptr, true);
  kxTree_addChild(holder, holder->child);
  kxObject* linked = kxObject_ctor(nullptr, true);
  holder->link = linked;
  kxObject* target = kxObject_ctor(nullptr, true);
  kxObserver_setPtr(holder->watched, target);
  FieldWatch first(holder->first), second(holder->second), later(holder->later), child(holder->child),
      watched(holder->watched);

  kxOOP_release(holder);
  EXPECT_FALSE(first.alive());
  EXPECT_FALSE(second.alive());
  EXPECT_FALSE(later.alive());
  EXPECT_FALSE(child.alive());
  EXPECT_FALSE(watched.alive());
  EXPECT_EQ(kxBaseClass_getRefCount(shared), 1u);
  EXPECT_EQ(kxBaseClass_getRefCount(linked), 0u);
  kxOOP_release(shared);
  kxOOP_release(linked);
  kxOOP_release(target);
}

TEST(Fields, AClonesCopiesOwnedMembersSharesHeldOnesAndLeavesTreeChildrenToTheTree) {
  kxFieldHolder* holder = kxFieldHolder_ctor(nullptr, true);
  kxString_set(kxObject_getName(holder->first), "first");
  holder->later = kxString_ctor(nullptr, true);
  kxString_set(holder->later, "later");
  holder->held = kxObject_ctor(nullptr, true);
  kxBaseClass_ref(holder->held);
  kxObject* target = kxObject_ctor(nullptr, true);
  kxObserver_setPtr(holder->watched, target);
  holder->child = kxTree_ctor(nullptr, true);
  kxTree_addChild(holder, holder->child);
  holder->link = target;

  auto* copy = static_cast<kxFieldHolder*>(kxOOP_copyObject(holder));
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy->first, nullptr);
  EXPECT_NE(copy->first, holder->first);
  EXPECT_STREQ(kxString_get(kxObject_getName(copy->first)), "first");
  ASSERT_NE(copy->later, nullptr);
  EXPECT_NE(copy->later, holder->later);
  EXPECT_STREQ(kxString_get(copy->later), "later");
  EXPECT_EQ(copy->held, holder->held);
  EXPECT_EQ(kxBaseClass_getRefCount(holder->held), 2u);
  ASSERT_NE(copy->watched, holder->watched);
  EXPECT_EQ(kxObserver_getPtr(copy->watched), target);
  EXPECT_EQ(copy->child, nullptr);
  EXPECT_EQ(kxTree_getChildCount(copy), 1);  // the tree's own copy of the child
  EXPECT_EQ(copy->link, target);

  kxOOP_release(holder);
  EXPECT_EQ(kxObserver_getPtr(copy->watched), target);
  FieldWatch held(copy->held);
  kxOOP_release(copy);
  EXPECT_FALSE(held.alive());
  kxOOP_release(target);
}

TEST(Fields, OwnOperationsTakeTheFieldStepsWhereTheyWouldCallTheirParent) {
  kxFieldWriter* writer = kxFieldWriter_ctor(nullptr, true);
  EXPECT_STREQ(kxString_get(writer->text), "made");
  auto* copy = static_cast<kxFieldWriter*>(kxOOP_copyObject(writer));
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy->text, nullptr);
  EXPECT_NE(copy->text, writer->text);
  EXPECT_STREQ(kxString_get(copy->text), "");  // made anew, as at creation
  kxOOP_release(writer);
  kxOOP_release(copy);
}

// An object made in memory of the caller's that its parent's create refuses holds no member to
// release, whatever the memory held before.
TEST(Fields, AFailedParentCreateLeavesTheMembersNull) {
  alignas(kxFieldRefused) unsigned char memory[sizeof(kxFieldRefused)];
  std::memset(memory, 0xab, sizeof memory);
  kxFieldRefused* refused = kxFieldRefused_ctor(memory, true);
  ASSERT_NE(refused, nullptr);
  EXPECT_EQ(refused->made, nullptr);
  EXPECT_EQ(refused->held, nullptr);
  kxBaseClass_destroy(refused);
}
