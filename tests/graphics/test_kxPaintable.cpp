/*
 * Defines two paintable subclasses through the KX_ macros and checks the class's registration, the
 * dispatch of paint, tree parenting and ownership, and an object-stream round trip.
 * kxTestCanvasItem overrides paint to append the node and the painter to the shared paintCalls
 * list, and kxTestCanvasLeaf inherits that override. The fixture clears the list before each test,
 * so counts start from zero. somePainter gives a fixed non-null pointer that the tests only pass
 * along and compare, never use for drawing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "kxTestFreshProcess.h"
#include "kxTestMemoryStream.h"
#include "kxPaintable.h"
#include "kxString.h"
#include "kxgraphics.h"

// A paintable that records which objects painted, and with which painter.
#define kxTestCanvasItem_METHODS(X, C) X(C, OVERRIDE, paint)
struct kxTestCanvasItem : kxPaintable {
  KX_MEMBERS(kxTestCanvasItem, kxPaintable)
};
KX_CLASS(kxTestCanvasItem)

// Inherits kxTestCanvasItem's paint without overriding it.
#define kxTestCanvasLeaf_METHODS(X, C)
struct kxTestCanvasLeaf : kxTestCanvasItem {
  KX_MEMBERS(kxTestCanvasLeaf, kxTestCanvasItem)
};
KX_CLASS(kxTestCanvasLeaf)

namespace {
// One recorded paint call: the node that painted and the painter it received.
struct PaintCall {
  kxPaintable* who;
  kxPainter* painter;
};
// Filled only by kxTestCanvasItem::paint and emptied in the fixture's SetUp.
std::vector<PaintCall> paintCalls;
}  // namespace

KX_DEFINE_CLASS(kxTestCanvasItem)

void kxTestCanvasItem::paint(kxTestCanvasItem* self, kxPainter* painter) { paintCalls.push_back({self, painter}); }

KX_DEFINE_CLASS(kxTestCanvasLeaf)

namespace {

// A static's address stays the same on every call, so equality checks against it work. It is not a
// real painter, so only code that stores or ignores the painter may receive it.
kxPainter* somePainter() {
  static int marker = 0;
  return reinterpret_cast<kxPainter*>(&marker);
}

class Paintable : public testing::Test {
  void SetUp() override { paintCalls.clear(); }
};

TEST_F(Paintable, IsATreeOfVersionOneRegisteredByTheModule) {
  if (kxTest_ranInFreshProcess()) return;  // the module's classes go for good
  kxgraphicsClassInit();
  ASSERT_TRUE(kxOOP_isClassRegistered("kxPaintable"));
  EXPECT_TRUE(kxOOP_isClassOf("kxPaintable", "kxTree"));
  // The parent class is kxTree's class instance itself, not just some class named as its ancestor.
  EXPECT_EQ(kxOOP_getParentClass(kxPaintableClass_Instance()), kxTreeClass_Instance());
  EXPECT_EQ(kxClassDef<kxPaintable>::version, 1u);
  kxgraphicsClassFree();
  // After kxgraphicsClassFree the class is no longer registered.
  EXPECT_FALSE(kxOOP_isClassRegistered("kxPaintable"));
}

TEST_F(Paintable, BasePaintDoesNothingWithAnyPainter) {
  kxgraphicsClassInit();
  auto* node = static_cast<kxPaintable*>(kxOOP_newFromName("kxPaintable"));
  ASSERT_NE(node, nullptr);
  kxPaintable_paint(node, somePainter());
  // The base paint records nothing, whether it gets a pointer or null.
  kxPaintable_paint(node, static_cast<kxPainter*>(nullptr));
  EXPECT_TRUE(paintCalls.empty());
  // A new node has no children and no parent.
  EXPECT_EQ(kxTree_getChildCount(node), 0);
  EXPECT_EQ(kxTree_getParent(node), nullptr);
  kxOOP_release(node);
}

TEST_F(Paintable, OverridesAreReachedThroughTheBaseAndInherited) {
  kxPaintable* plain = kxPaintable_ctor(nullptr, true);
  kxTestCanvasItem* item = kxTestCanvasItem_ctor(nullptr, true);
  kxTestCanvasLeaf* leaf = kxTestCanvasLeaf_ctor(nullptr, true);
  // plain runs the base paint and records nothing. item records once through its override, and
  // leaf once through the override it inherits, with self being leaf.
  for (kxPaintable* each : {plain, static_cast<kxPaintable*>(item), static_cast<kxPaintable*>(leaf)}) {
    kxPaintable_paint(each, somePainter());
  }
  ASSERT_EQ(paintCalls.size(), 2u);
  EXPECT_EQ(paintCalls[0].who, item);
  EXPECT_EQ(paintCalls[1].who, leaf);
  EXPECT_EQ(paintCalls[1].painter, somePainter());
  for (kxPaintable* each : {plain, static_cast<kxPaintable*>(item), static_cast<kxPaintable*>(leaf)}) {
    kxOOP_release(each);
  }
}

// The tree owns its children: painting walks them, and deleting the root frees them all.
TEST_F(Paintable, ChildrenArePaintedInOrderAndFreedWithTheRoot) {
  kxPaintable* root = kxPaintable_ctor(nullptr, true);
  kxTestCanvasItem* first = kxTestCanvasItem_ctor(nullptr, true);
  kxTestCanvasLeaf* second = kxTestCanvasLeaf_ctor(nullptr, true);
  // Adding a child also sets the child's parent to root, as the check on second shows.
  kxTree_addChild(root, first);
  kxTree_addChild(root, second);
  ASSERT_EQ(kxTree_getChildCount(root), 2);
  EXPECT_EQ(kxTree_getParent(second), root);
  // The loop calls paint on each child by index, so the recorded order shows that the children
  // keep the order in which they were added.
  for (kxInt32 i = 0; i < kxTree_getChildCount(root); ++i) {
    kxPaintable_paint(static_cast<kxPaintable*>(kxTree_getChildAt(root, i)), somePainter());
  }
  ASSERT_EQ(paintCalls.size(), 2u);
  EXPECT_EQ(paintCalls[0].who, first);
  EXPECT_EQ(paintCalls[1].who, second);
  // Only root is released here; first and second get no release of their own.
  kxOOP_release(root);
}

TEST_F(Paintable, SurvivesAnObjectStreamRoundTrip) {
  kxPaintable* node = kxPaintable_ctor(nullptr, true);
  kxObject_setName(node, kxString_newString("banner"));
  kxTestMemoryStream memory;
  ASSERT_TRUE(kxBaseClass_writeObject(node, memory.stream));
  kxPaintable* back = kxPaintable_ctor(nullptr, true);
  // Writing leaves the stream at its end, so it is rewound before reading.
  kxBaseStream_goToBegin(memory.stream);
  ASSERT_TRUE(kxBaseClass_readObject(back, memory.stream));
  // Ending exactly at the end shows the reader took all the bytes written, and no more.
  EXPECT_TRUE(kxBaseStream_isAtEnd(memory.stream));
  EXPECT_STREQ(kxString_get(kxObject_getName(back)), "banner");
  kxOOP_release(back);
  kxOOP_release(node);
}

}  // namespace
