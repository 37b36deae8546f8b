#include <gtest/gtest.h>

#include <type_traits>

#include "kxObject.h"

// Introduces an operation; a subclass overrides it; a leaf inherits the override.
#define kxCallFormBase_METHODS(X, C) X(C, NEW, kxInt32, scaled, kxInt32 factor)
struct kxCallFormBase : kxObject {
  KX_MEMBERS(kxCallFormBase, kxObject)
};
KX_CLASS(kxCallFormBase)
KX_DEFINE_CLASS(kxCallFormBase)
kxInt32 kxCallFormBase::scaled(kxCallFormBase*, kxInt32 factor) { return factor; }

#define kxCallFormMiddle_METHODS(X, C) X(C, OVERRIDE, scaled)
struct kxCallFormMiddle : kxCallFormBase {
  KX_MEMBERS(kxCallFormMiddle, kxCallFormBase)
};
KX_CLASS(kxCallFormMiddle)
KX_DEFINE_CLASS(kxCallFormMiddle)
kxInt32 kxCallFormMiddle::scaled(kxCallFormMiddle*, kxInt32 factor) { return 10 * factor; }

#define kxCallFormLeaf_METHODS(X, C)
struct kxCallFormLeaf : kxCallFormMiddle {
  KX_MEMBERS(kxCallFormLeaf, kxCallFormMiddle)
};
KX_CLASS(kxCallFormLeaf)
KX_DEFINE_CLASS(kxCallFormLeaf)

static_assert(std::is_same_v<KX_DECLARED_BY(kxCallFormLeaf, scaled), kxCallFormBase>);
static_assert(std::is_same_v<KX_DECLARED_BY(kxCallFormMiddle, create), kxBaseClass>);

// The overriding class has the call form of its own name; any class reaches any operation
// through KX_CALL; both go through the object's vtable.
TEST(ClassCallForms, AnInheritedOperationIsCalledThroughTheClassAtHand) {
  kxCallFormMiddle* middle = kxCallFormMiddle_ctor(nullptr, true);
  kxCallFormLeaf* leaf = kxCallFormLeaf_ctor(nullptr, true);
  EXPECT_EQ(kxCallFormMiddle_scaled(middle, 2), 20);
  EXPECT_EQ(kxCallFormMiddle_scaled(leaf, 3), 30);
  EXPECT_EQ(KX_CALL(leaf, scaled, 4), 40);
  EXPECT_EQ(KX_CALL(leaf, getRefCount), leaf->refCount);
  kxOOP_release(middle);
  kxOOP_release(leaf);
}
