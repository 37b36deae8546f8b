/*
 * Tests the weak and strong pointer types and the containers built on them. A kxObserver registers
 * itself in its target's observerSet, which is created on first use, and reads null once that
 * target is released or destroyed. A kxReference adds one to its target's refCount, and the target
 * is destroyed when the last holder lets go. Clone and assign may add registrations or counts but
 * never move them between objects. The link types are run through their vtables to check the
 * target uid they report, and the array tests check that elements stay registered after they are
 * moved in storage.
 */
#include <gtest/gtest.h>

#include <vector>

#include "kxObserverLink.h"
#include "kxPointerArrays.h"
#include "kxPtrSet.h"
#include "kxReferenceLink.h"
#include "kxTestClasses.h"
#include "kxUidGenerator.h"

namespace {

// Creates a heap observer and points it at target through setPtr, which adds one entry to the
// target's observerSet; the caller must release the returned observer.
kxObserver* observe(kxBaseClass* target) {
  kxObserver* o = kxObserver_ctor(nullptr, true);
  kxObserver_setPtr(o, target);
  return o;
}

// File-global counter shared by the uid tests, so each of those tests resets it before counting.
int uidCalls = 0;
// Accepts only the 5-to-6 transition the tests perform; a call for any other change, such as 6
// back to 5, fails its expectations.
void countUidChange(kxBaseClass*, kxUid oldUid, kxUid newUid) {
  EXPECT_EQ(oldUid, 5u);
  EXPECT_EQ(newUid, 6u);
  ++uidCalls;
}

}  // namespace

TEST(Observer, ReadsNullOnceItsTargetDies) {
  kxTestShape* shape = kxTestShape_ctor(nullptr, true);
  kxObserver* a = observe(shape);
  kxObserver* b = observe(shape);
  EXPECT_EQ(kxContainer_getSize(shape->observerSet), 2);
  EXPECT_EQ(kxBaseClass_getObserverSet(shape), shape->observerSet);
  // Releasing the target must null every registered observer, so later reads return null instead
  // of a dangling pointer.
  kxOOP_release(shape);
  EXPECT_EQ(kxObserver_getPtr(a), nullptr);
  EXPECT_EQ(kxObserver_getPtr(b), nullptr);
  kxOOP_release(a);
  kxOOP_release(b);
}

TEST(Observer, DyingFirstLeavesTheTargetsSet) {
  kxTestShape* shape = kxTestShape_ctor(nullptr, true);
  kxObserver* a = observe(shape);
  kxObserver* b = observe(shape);
  // An observer released first must remove itself from the target's set (2 drops to 1, b stays);
  // otherwise the target's death would later touch the freed a.
  kxOOP_release(a);
  EXPECT_EQ(kxContainer_getSize(shape->observerSet), 1);
  EXPECT_EQ(kxSet_find(shape->observerSet, b)->data, b);
  kxOOP_release(shape);
  EXPECT_EQ(kxObserver_getPtr(b), nullptr);
  kxOOP_release(b);
}

TEST(Observer, SetPtrMovesTheRegistration) {
  kxTestShape* first = kxTestShape_ctor(nullptr, true);
  kxTestShape* second = kxTestShape_ctor(nullptr, true);
  kxObserver* o = observe(first);
  // Pointing at the same target again must not add a duplicate entry: the size stays 1.
  kxObserver_setPtr(o, first);
  EXPECT_EQ(kxContainer_getSize(first->observerSet), 1);
  // Retargeting unregisters from the old target before registering with the new one; setting null
  // then leaves the observer registered nowhere.
  kxObserver_setPtr(o, second);
  EXPECT_EQ(kxContainer_getSize(first->observerSet), 0);
  EXPECT_EQ(kxContainer_getSize(second->observerSet), 1);
  kxObserver_setPtr(o, nullptr);
  EXPECT_EQ(kxContainer_getSize(second->observerSet), 0);
  EXPECT_EQ(kxObserver_getPtr(o), nullptr);
  kxOOP_release(o);
  kxOOP_release(first);
  kxOOP_release(second);
}

TEST(Observer, CloneAndAssignKeepObserversWhereTheyBelong) {
  kxTestShape* shape = kxTestShape_ctor(nullptr, true);
  kxObserver* a = observe(shape);
  kxObserver* b = observe(shape);

  kxTestShape* copy = kxTestShape_newop();
  // A clone does not inherit the source's registrations: the copy has no set at all while the
  // source keeps both entries.
  kxBaseClass_clone(shape, copy);
  EXPECT_EQ(copy->observerSet, nullptr);
  EXPECT_EQ(kxContainer_getSize(shape->observerSet), 2);

  kxTestShape* other = kxTestShape_ctor(nullptr, true);
  kxBaseClass_assign(shape, other);  // the destination keeps its observers
  // a and b are still cleared when shape dies, so the assign left them registered with shape.
  kxOOP_release(shape);
  EXPECT_EQ(kxObserver_getPtr(a), nullptr);
  EXPECT_EQ(kxObserver_getPtr(b), nullptr);

  kxObserver* watching = observe(copy);
  kxObserver* twin = kxObserver_newop();
  // Cloning an observer registers the twin with the same target, so copy's set grows to 2 and the
  // two observers compare equal.
  kxBaseClass_clone(watching, twin);
  EXPECT_EQ(kxObserver_getPtr(twin), copy);
  EXPECT_EQ(kxContainer_getSize(copy->observerSet), 2);
  EXPECT_TRUE(kxBaseClass_isEqual(watching, twin));
  kxObserver* assigned = kxObserver_ctor(nullptr, true);
  // Assigning into an observer registers it with the source's target as well, giving copy three
  // observers.
  kxBaseClass_assign(assigned, watching);
  EXPECT_EQ(kxContainer_getSize(copy->observerSet), 3);

  for (auto* o : {a, b, watching, twin, assigned}) kxOOP_release(o);
  kxOOP_release(copy);
  kxOOP_release(other);
}

TEST(Observer, UidChangesReachTheCallbackOncePerObserver) {
  uidCalls = 0;
  kxTestShape* shape = kxTestShape_ctor(nullptr, true);
  kxBaseClass_setUid(shape, 5);
  kxBaseClass_setUidChangedCb(shape, &countUidChange);
  kxObserver* a = observe(shape);
  kxObserver* b = observe(shape);
  // One uid change with two observers makes two calls, each with old 5 and new 6; the earlier
  // change to 5 came before the callback existed and was not counted.
  kxBaseClass_setUid(shape, 6);
  EXPECT_EQ(uidCalls, 2);
  // The setter returns the previous callback; for an observer it returns null and the getter still
  // returns null afterwards, so an observer keeps no callback of its own.
  EXPECT_EQ(kxBaseClass_setUidChangedCb(a, &countUidChange), nullptr);
  EXPECT_EQ(kxBaseClass_getUidChangedCb(a), nullptr);
  kxOOP_release(a);
  kxOOP_release(b);
  kxOOP_release(shape);
}

// The set and the callback live outside the object, made on first use: a callback set before or
// after the first observer is heard alike, and one set back to null is silent.
TEST(Observer, TheCallbackAndTheSetMadeInEitherOrder) {
  // The same checks run once with the callback installed before the first observer and once after
  // it.
  for (bool callbackFirst : {true, false}) {
    uidCalls = 0;
    kxTestShape* shape = kxTestShape_ctor(nullptr, true);
    kxBaseClass_setUid(shape, 5);
    // Clearing a callback that was never set returns null and must not create the observerSet.
    EXPECT_EQ(kxBaseClass_setUidChangedCb(shape, nullptr), nullptr);
    EXPECT_EQ(shape->observerSet, nullptr);
    if (callbackFirst) kxBaseClass_setUidChangedCb(shape, &countUidChange);
    kxObserver* o = observe(shape);
    if (!callbackFirst) kxBaseClass_setUidChangedCb(shape, &countUidChange);
    kxBaseClass_setUid(shape, 6);
    EXPECT_EQ(uidCalls, 1) << callbackFirst;
    // Clearing returns the callback it replaced; the following change from 6 to 5 must not reach
    // countUidChange, and the count stays at 1.
    EXPECT_EQ(kxBaseClass_setUidChangedCb(shape, nullptr), &countUidChange);
    kxBaseClass_setUid(shape, 5);
    EXPECT_EQ(uidCalls, 1) << callbackFirst;
    kxOOP_release(shape);
    EXPECT_EQ(kxObserver_getPtr(o), nullptr);
    kxOOP_release(o);
  }
}

TEST(Observer, AnObjectEndedInPlaceClearsItsObservers) {
  // Raw stack storage sized and aligned for a kxTestShape; the shape is built in place there, so
  // it is ended with destroy rather than released.
  alignas(kxTestShape) unsigned char storage[sizeof(kxTestShape)];
  kxTestShape* shape = kxTestShape_ctor(storage, true);
  kxObserver* o = observe(shape);
  // destroy on its own must clear the observers, even though no release runs.
  kxBaseClass_destroy(shape);
  EXPECT_EQ(kxObserver_getPtr(o), nullptr);
  kxOOP_release(o);
}

TEST(Reference, HoldsItsTargetAlive) {
  kxTestShape* shape = kxTestShape_ctor(nullptr, true);
  kxReference* r = kxReference_ctor(nullptr, true);
  // refCount is 1 after the first setPtr, so the shape starts uncounted; setting the same target
  // again must not count it twice.
  kxReference_setPtr(r, shape);
  EXPECT_EQ(shape->refCount, 1u);
  kxReference_setPtr(r, shape);
  EXPECT_EQ(shape->refCount, 1u);

  kxReference* copy = kxReference_newop();
  // A cloned reference takes its own count (2), and releasing the clone gives that count back (1).
  kxBaseClass_clone(r, copy);
  EXPECT_EQ(shape->refCount, 2u);
  kxOOP_release(copy);
  EXPECT_EQ(shape->refCount, 1u);

  // Clearing the last holder destroys the shape, so the test never releases shape itself.
  kxReference_setPtr(r, nullptr);
  EXPECT_EQ(kxTestCount.destroyed, 1);
  kxOOP_release(r);
}

TEST(Reference, AssignSwapsTargets) {
  kxTestShape* first = kxTestShape_ctor(nullptr, true);
  kxTestShape* second = kxTestShape_ctor(nullptr, true);
  kxReference* a = kxReference_ctor(nullptr, true);
  kxReference* b = kxReference_ctor(nullptr, true);
  kxReference_setPtr(a, first);
  kxReference_setPtr(b, second);
  // An extra manual count keeps second alive after both references are released, so the test can
  // check the count and release it last.
  kxBaseClass_ref(second);
  // a drops first, which destroys it, and now counts second: b, a and the manual ref make 3.
  kxBaseClass_assign(a, b);
  EXPECT_EQ(kxTestCount.destroyed, 1);  // the first lost its only holder
  EXPECT_EQ(kxReference_getPtr(a), second);
  EXPECT_EQ(second->refCount, 3u);
  kxOOP_release(a);
  kxOOP_release(b);
  EXPECT_EQ(kxTestCount.destroyed, 1);
  // Only the manual ref is left, so this release destroys second.
  kxOOP_release(second);
  EXPECT_EQ(kxTestCount.destroyed, 2);
}

// Runs either link type through its vtable: an empty link reports uid 0, a set one reports the
// target's 77, a clone shares target and uid, and a cleared link orders before its copy.
template <class L>
void checkLink(L* (*ctor)(void*, bool), L* (*newop)()) {
  kxTestShape* shape = kxTestShape_ctor(nullptr, true);
  // The manual ref makes the last release of shape the destroying one, whether or not the link
  // type counts references.
  kxBaseClass_ref(shape);
  kxBaseClass_setUid(shape, 77);
  L* link = ctor(nullptr, true);
  EXPECT_EQ(kxVT(link)->getPtrUid(link), 0u);
  kxVT(link)->setPtr(link, shape);
  EXPECT_EQ(kxVT(link)->getPtr(link), shape);
  EXPECT_EQ(kxVT(link)->getPtrUid(link), 77u);

  L* copy = newop();
  kxBaseClass_clone(link, copy);
  EXPECT_EQ(kxVT(copy)->getPtr(copy), shape);
  EXPECT_EQ(kxVT(copy)->getPtrUid(copy), 77u);
  EXPECT_TRUE(kxBaseClass_isEqual(link, copy));

  kxVT(link)->setPtr(link, nullptr);
  EXPECT_EQ(kxVT(link)->getPtrUid(link), 0u);
  EXPECT_TRUE(kxBaseClass_isLess(link, copy));
  kxOOP_release(link);
  kxOOP_release(copy);
  kxOOP_release(shape);
  EXPECT_EQ(kxTestCount.destroyed, 1);
}

TEST(Links, KeepTheTargetUid) {
  checkLink(&kxObserverLink_ctor, &kxObserverLink_newop);
  // Resets the counter so the second run's single expected destruction is not added to the first
  // run's.
  kxTestCount = {};
  checkLink(&kxReferenceLink_ctor, &kxReferenceLink_newop);
}

TEST(UidGenerator, CountsFromOneAfterReset) {
  kxUidGenerator_reset();
  EXPECT_EQ(kxUidGenerator_generateUid(), 1u);
  EXPECT_EQ(kxUidGenerator_generateUid(), 2u);
  EXPECT_EQ(kxUidGenerator_generateUid(), 3u);
  kxUidGenerator_reset();
  EXPECT_EQ(kxUidGenerator_generateUid(), 1u);
}

TEST(PointerArrays, ReferenceArrayHoldsAndReleasesItsTargets) {
  kxTestShape* shapes[3];
  kxReferenceArray* array = kxReferenceArray_ctor(nullptr, true);
  kxReference* holder = kxReference_ctor(nullptr, true);
  for (auto*& shape : shapes) {
    shape = kxTestShape_ctor(nullptr, true);
    // One holder is reused for all three pushes and cleared afterwards, yet each shape ends at
    // count 1, so every array element holds its own reference.
    kxReference_setPtr(holder, shape);
    kxArray_pushBack(array, holder);
  }
  kxReference_setPtr(holder, nullptr);
  kxOOP_release(holder);
  for (auto* shape : shapes) EXPECT_EQ(shape->refCount, 1u);
  // Removing index 1 drops the only count on shapes[1], destroying it; the later element shifts
  // down, so index 1 then holds shapes[2].
  kxArray_removeAt(array, 1);
  EXPECT_EQ(kxTestCount.destroyed, 1);
  EXPECT_EQ(kxReference_getPtr(static_cast<kxReference*>(kxArray_getAt(array, 1))), shapes[2]);
  // Releasing the array drops the counts on the two remaining shapes: 3 destructions in all.
  kxOOP_release(array);
  EXPECT_EQ(kxTestCount.destroyed, 3);
}

TEST(PointerArrays, ObserverArrayElementsStayRegisteredWhereTheyLive) {
  kxObserverArray* array = kxObserverArray_ctor(nullptr, true);
  std::vector<kxTestShape*> shapes;
  kxObserver* probe = kxObserver_ctor(nullptr, true);
  for (int i = 0; i < 20; ++i) {
    shapes.push_back(kxTestShape_ctor(nullptr, true));
    kxObserver_setPtr(probe, shapes.back());
    // Inserting at 0 each time shifts every existing element in storage, so each element must stay
    // registered from its new address.
    kxArray_insertAt(array, 0, probe);
  }
  kxObserver_setPtr(probe, nullptr);
  kxOOP_release(probe);
  // Removal and sorting move the elements again before the registrations are checked.
  kxArray_removeAt(array, 5);
  kxSequenceContainer_sort(array, [](const void* a, const void* b) { return kxObserverArray_compare_func(a, b); });
  // Every shape still knows exactly the observers that really watch it.
  for (kxInt32 i = 0; i < kxContainer_getSize(array); ++i) {
    auto* element = static_cast<kxObserver*>(kxArray_getAt(array, i));
    kxBaseClass* target = kxObserver_getPtr(element);
    ASSERT_NE(target, nullptr);
    EXPECT_NE(kxSet_find(target->observerSet, element), nullptr);
    // A size of exactly 1 shows that neither the probe nor the removed element left a stale entry.
    EXPECT_EQ(kxContainer_getSize(target->observerSet), 1);
  }
  // Once every shape is released, each remaining element must read null.
  for (auto* shape : shapes) kxOOP_release(shape);
  for (kxInt32 i = 0; i < kxContainer_getSize(array); ++i) {
    EXPECT_EQ(kxObserver_getPtr(static_cast<kxObserver*>(kxArray_getAt(array, i))), nullptr);
  }
  kxOOP_release(array);
}
