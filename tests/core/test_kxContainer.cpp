/*
 * Tests the container item machinery through a sequence container: its defaults, and how an item's
 * data is held, as a kept pointer, a copied plain value or a cloned object, depending on the
 * element size, pointer flag and element constructor that makeContainer sets. Items from
 * kxContainer_newItem are emptied with freeItemData and ended with deleteItem before the container
 * is released. The last test checks how two element objects compare.
 */
#include <gtest/gtest.h>

#include "kxSequenceContainer.h"
#include "kxTestClasses.h"

namespace {

// Sets the item constructor, then the element constructor, then the size with its pointer flag.
// Tests pass a null element constructor for elements that are not objects.
kxSequenceContainer* makeContainer(kxInt32 size, bool storePointer, kxCtorFn element) {
  kxSequenceContainer* c = kxSequenceContainer_ctor(nullptr, true);
  kxContainer_setItemConstructor(c, &kxCtorOf<kxContainerItem>);
  kxSequenceContainer_setElementConstructor(c, element);
  kxSequenceContainer_setElementSize(c, size, storePointer);
  return c;
}

}  // namespace

TEST(ContainerFramework, FreshContainerDefaults) {
  kxSequenceContainer* c = kxSequenceContainer_ctor(nullptr, true);
  // A fresh container manages its own items.
  EXPECT_EQ(c->itemManager, c);
  EXPECT_EQ(c->itemConstructor, nullptr);
  EXPECT_EQ(c->compareFunction, nullptr);
  EXPECT_EQ(kxSequenceContainer_getElementSize(c), 0);
  EXPECT_EQ(c->elementConstructor, nullptr);
  EXPECT_FALSE(c->storePointer);
  EXPECT_EQ(kxContainer_getSize(c), 0);  // abstract: logs and answers 0

  kxSequenceContainer* manager = kxSequenceContainer_ctor(nullptr, true);
  kxContainer_setItemManager(c, manager);
  auto* copy = kxSequenceContainer_newop();
  ASSERT_EQ(kxBaseClass_clone(c, copy), copy);
  // The clone also manages its own items rather than taking the source's manager.
  EXPECT_EQ(copy->itemManager, copy);
  kxOOP_release(copy);
  kxOOP_release(manager);
  kxOOP_release(c);
}

TEST(ContainerFramework, StoredPointersAreKeptAndNeverFreed) {
  kxSequenceContainer* c = makeContainer(8, true, nullptr);
  int target = 5;
  kxContainerItem* item = kxContainer_newItem(c, &target);
  EXPECT_EQ(item->data, &target);
  // For stored pointers, freeItemData only clears the pointer; the target keeps its value because
  // the container never owned it.
  kxContainer_freeItemData(c, item);
  EXPECT_EQ(item->data, nullptr);
  kxContainer_deleteItem(c, item);
  EXPECT_EQ(target, 5);
  kxOOP_release(c);
}

TEST(ContainerFramework, PlainValuesAreCopied) {
  kxSequenceContainer* c = makeContainer(4, false, nullptr);
  kxInt32 value = 17;
  // Four bytes are copied from value at insertion, so changing value afterwards leaves the item at
  // 17.
  kxContainerItem* item = kxContainer_newItem(c, &value);
  value = 3;
  EXPECT_EQ(*static_cast<kxInt32*>(item->data), 17);

  kxContainerItem* copy = kxContainerItem_ctor(nullptr, true);
  // copyItem makes a separate block holding the same value.
  kxContainer_copyItem(c, copy, item);
  EXPECT_NE(copy->data, item->data);
  EXPECT_EQ(*static_cast<kxInt32*>(copy->data), 17);

  kxContainer_freeItemData(c, copy);
  kxContainer_assignItemData(c, copy, item);  // moves ownership without copying
  // This clears item's pointer without freeing it, leaving the block to copy, so the later deletes
  // handle it once.
  kxContainer_releaseItemData(c, item);
  EXPECT_EQ(item->data, nullptr);
  kxContainer_deleteItem(c, item);
  kxContainer_deleteItem(c, copy);
  kxOOP_release(c);
}

TEST(ContainerFramework, ObjectsAreClonedAndReleasedByTheirCount) {
  kxSequenceContainer* c = makeContainer(sizeof(kxTestShape), false, &kxCtorOf<kxTestShape>);
  kxTestShape* given = kxTestShape_ctor(nullptr, true);
  given->side = 6;
  // The item holds its own clone, so releasing the given shape leaves held alive with side 6.
  kxContainerItem* item = kxContainer_newItem(c, given);
  kxOOP_release(given);
  auto* held = static_cast<kxTestShape*>(item->data);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->side, 6);

  struct Case {
    int refs;
    int destroyedAfter;
  };
  // freeItemData releases the element by its count. With 2 refs it survives with 1 left, which
  // unRef then answers. With 1 ref or none it is destroyed.
  for (Case k : {Case{2, 0}, Case{1, 1}, Case{0, 1}}) {
    kxTestCount.destroyed = 0;
    kxContainerItem* probe = kxContainer_newItem(c, held);
    auto* element = static_cast<kxTestShape*>(probe->data);
    for (int i = 0; i < k.refs; ++i) kxBaseClass_ref(element);
    kxContainer_freeItemData(c, probe);
    EXPECT_EQ(probe->data, nullptr);
    EXPECT_EQ(kxTestCount.destroyed, k.destroyedAfter) << k.refs;
    if (k.refs == 2) {
      EXPECT_EQ(kxBaseClass_unRef(element), 1u);
    }
    kxContainer_freeItemData(c, probe);  // already null: releases nothing
    kxContainer_deleteItem(c, probe);
  }
  kxContainer_deleteItem(c, item);
  kxOOP_release(c);
}

TEST(ContainerFramework, CopyItemKeepsTheSubclass) {
  kxSequenceContainer* c = makeContainer(sizeof(kxTestShape), false, &kxCtorOf<kxTestShape>);
  kxTestSquare* square = kxTestSquare_ctor(nullptr, true);
  kxContainerItem* source = kxContainerItem_ctor(nullptr, true);
  source->data = square;
  kxContainerItem* copy = kxContainerItem_ctor(nullptr, true);
  // copyItem clones through the source object's own class, so the copy is a square even though the
  // element constructor makes shapes.
  kxContainer_copyItem(c, copy, source);
  ASSERT_NE(copy->data, nullptr);
  EXPECT_EQ(static_cast<kxBaseClass*>(copy->data)->classRecord, &kxTestSquareClass_Inst);
  kxContainer_deleteItem(c, copy);
  kxContainer_deleteItem(c, source);
  kxOOP_release(c);
}

TEST(ContainerFramework, ObjectCompareUsesEqualThenMajor) {
  kxTestShape* a = kxTestShape_ctor(nullptr, true);
  kxTestShape* b = kxTestShape_ctor(nullptr, true);
  // Equal shapes compare as 0. Unequal ones take their answer from isMajor, and a zero answer from
  // it gives -1.
  EXPECT_EQ(kxElement_compareObjects(a, b), 0);
  b->side = 4;
  EXPECT_EQ(kxElement_compareObjects(a, b), -1);  // the shape has no isMajor: abstract answers 0
  kxOOP_release(a);
  kxOOP_release(b);
}
