/*
 * Runs one set of checks over the queue, the stack and the deque, read from either end, and
 * further checks on the pointer and reference variants. Each adapter is wrapped in a Kind record
 * of function pointers, so the helpers filled, contents and drain work on any of them through
 * kxSequenceContainer alone. The checks cover the empty state, the order in which elements come
 * back, and descriptors that reach down to the inner list. They also cover who owns stored
 * elements (pointers are left alone, references are copied with their own counts), refused input,
 * and clone and assign producing independent copies.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "kxIntList.h"
#include "kxPtrList.h"
#include "kxPtrQueue.h"
#include "kxPtrStack.h"
#include "kxReference.h"
#include "kxReferenceStack.h"
#include "kxSequenceAdapter.h"
#include "kxString.h"
#include "kxTestClasses.h"

namespace {

// One adapter class seen through a common face, so that the same cases run over all three.
struct Kind {
  const char* name;
  // make returns an empty container already described for kxInt32 values; push answers the new
  // item or null when the element is refused.
  kxSequenceContainer* (*make)();
  kxListItem* (*push)(kxSequenceContainer* c, void* value);
  // pop does not answer the removed item: it answers the item now at the reading end, or null once
  // the container is empty, as drain checks after every pop.
  kxListItem* (*pop)(kxSequenceContainer* c);
  void* (*next)(kxSequenceContainer* c);  // the element the next pop deletes
  kxList* (*listOf)(kxSequenceContainer* c);
};

// Builds a C through the class engine and describes it as holding kxInt32 values of
// sizeof(kxInt32) bytes, not stored as pointers and with no element constructor, ordered by
// kxIntList_compare_func.
template <class C>
C* intContainer() {
  C* c = kxClassEngine<C>::construct(nullptr, true);
  kxSequenceAdapter_describe(c, {sizeof(kxInt32), false, nullptr}, &kxIntList_compare_func);
  return c;
}

// Unchecked downcasts; the caller must pass a container of the named type.
kxDeque* D(kxSequenceContainer* c) { return static_cast<kxDeque*>(c); }
kxQueue* Q(kxSequenceContainer* c) { return static_cast<kxQueue*>(c); }
kxStack* S(kxSequenceContainer* c) { return static_cast<kxStack*>(c); }

// Queue and stack reach their list through the inner deque that each adapter holds.
const Kind kQueue{
    "queue",
    [] { return static_cast<kxSequenceContainer*>(intContainer<kxQueue>()); },
    [](kxSequenceContainer* c, void* v) { return kxQueue_push(Q(c), v); },
    [](kxSequenceContainer* c) { return kxQueue_pop(Q(c)); },
    [](kxSequenceContainer* c) { return kxQueue_getFront(Q(c)); },
    [](kxSequenceContainer* c) { return Q(c)->deque->list; },
};
const Kind kStack{
    "stack",
    [] { return static_cast<kxSequenceContainer*>(intContainer<kxStack>()); },
    [](kxSequenceContainer* c, void* v) { return kxStack_push(S(c), v); },
    [](kxSequenceContainer* c) { return kxStack_pop(S(c)); },
    [](kxSequenceContainer* c) { return kxStack_getTop(S(c)); },
    [](kxSequenceContainer* c) { return S(c)->deque->list; },
};
const Kind kDequeFront{
    "deque from the front",
    [] { return static_cast<kxSequenceContainer*>(intContainer<kxDeque>()); },
    [](kxSequenceContainer* c, void* v) { return kxDeque_pushBack(D(c), v); },
    [](kxSequenceContainer* c) { return kxDeque_popFront(D(c)); },
    [](kxSequenceContainer* c) { return kxDeque_getFront(D(c)); },
    [](kxSequenceContainer* c) { return D(c)->list; },
};
// Mirror of kDequeFront: it pushes at the front and pops at the back, so the order is still first
// in, first out. It reuses make and listOf because the container type is the same.
const Kind kDequeBack{
    "deque from the back",
    kDequeFront.make,
    [](kxSequenceContainer* c, void* v) { return kxDeque_pushFront(D(c), v); },
    [](kxSequenceContainer* c) { return kxDeque_popBack(D(c)); },
    [](kxSequenceContainer* c) { return kxDeque_getBack(D(c)); },
    kDequeFront.listOf,
};
const Kind kAllKinds[] = {kQueue, kStack, kDequeFront, kDequeBack};

// Only meaningful for containers described for kxInt32 values.
kxInt32 intAt(const void* element) { return *static_cast<const kxInt32*>(element); }

kxSequenceContainer* filled(const Kind& kind, const std::vector<kxInt32>& values) {
  kxSequenceContainer* c = kind.make();
  // Pushing the address of the loop variable works only because these containers copy the value
  // in; EXPECT_NE records any refused push.
  for (kxInt32 v : values) EXPECT_NE(kind.push(c, &v), nullptr);
  return c;
}

// The elements of the inner list, front to back.
std::vector<kxInt32> contents(const Kind& kind, kxSequenceContainer* c) {
  std::vector<kxInt32> out;
  // List order, front to back, which for a stack is the reverse of the pop order.
  for (kxListItem* item = kind.listOf(c)->first; item; item = item->next) out.push_back(intAt(item->data));
  return out;
}

// Reads and pops until empty: the order in which the container gives its elements back.
std::vector<kxInt32> drain(const Kind& kind, kxSequenceContainer* c) {
  std::vector<kxInt32> out;
  while (kind.next(c)) {
    // Each element is read twice, once for the vector and once after the pop. For a queue holding
    // 1, 2, 3 the first pass reads 1, and pop answers the item holding 2, which must equal the new
    // front.
    out.push_back(intAt(kind.next(c)));
    kxListItem* now = kind.pop(c);
    EXPECT_EQ(now ? now->data : nullptr, kind.next(c));
  }
  return out;
}

template <class C>
C* cloneOfQueues(C* source) {
  // The blank target comes from the source's own class record, so a kxReferenceStack is cloned
  // into a kxReferenceStack; the result is null if the clone is refused.
  return static_cast<C*>(kxBaseClass_clone(source, source->classRecord->classFunctions->newop()));
}

kxTestShape* queueShape(kxInt32 side) {
  // The caller owns the returned shape.
  kxTestShape* s = kxTestShape_ctor(nullptr, true);
  s->side = side;
  return s;
}

// Pushes a reference to target through a caller-owned holder, released again afterwards.
kxListItem* pushReference(kxReferenceStack* stack, kxBaseClass* target) {
  kxReference* holder = kxReference_ctor(nullptr, true);
  kxReference_setPtr(holder, target);
  kxListItem* item = kxStack_push(stack, holder);
  // The stack keeps its own copy of the holder, so releasing the holder here leaves the target
  // with one added count per push.
  kxOOP_release(holder);
  return item;
}

}  // namespace

TEST(Queues, FreshContainersAreEmptyAndEveryGetterAnswersNull) {
  for (const Kind& kind : kAllKinds) {
    SCOPED_TRACE(kind.name);
    // The described containers must answer null from peek and pop when empty, and an empty pop
    // must leave the size at 0.
    kxSequenceContainer* c = kind.make();
    EXPECT_EQ(kxContainer_getSize(c), 0);
    EXPECT_EQ(kind.next(c), nullptr);
    EXPECT_EQ(kind.pop(c), nullptr);
    EXPECT_EQ(kxContainer_getSize(c), 0);
    kxOOP_release(c);
  }
  // Plain constructed adapters, with no descriptor, start empty too, and emptying an empty one
  // keeps it empty.
  kxDeque* deque = kxDeque_ctor(nullptr, true);
  kxQueue* queue = kxQueue_ctor(nullptr, true);
  kxStack* stack = kxStack_ctor(nullptr, true);
  EXPECT_TRUE(kxDeque_isEmpty(deque));
  EXPECT_TRUE(kxQueue_isEmpty(queue));
  EXPECT_TRUE(kxStack_isEmpty(stack));
  EXPECT_EQ(kxDeque_getBack(deque), nullptr);
  EXPECT_EQ(kxDeque_popBack(deque), nullptr);
  EXPECT_EQ(kxQueue_getBack(queue), nullptr);
  kxDeque_empty(deque);
  kxStack_empty(stack);
  EXPECT_TRUE(kxDeque_isEmpty(deque));
  for (kxBaseClass* c :
       {static_cast<kxBaseClass*>(deque), static_cast<kxBaseClass*>(queue), static_cast<kxBaseClass*>(stack)}) {
    kxOOP_release(c);
  }
}

TEST(Queues, ElementsComeBackInTheOrderOfTheirDiscipline) {
  struct Case {
    const Kind& kind;
    std::vector<kxInt32> out;
  };
  // Every kind gets the same pushes 1, 2, 3, 4; only the order expected back differs.
  const Case cases[] = {
      {kQueue, {1, 2, 3, 4}},       // first in, first out
      {kStack, {4, 3, 2, 1}},       // last in, first out
      {kDequeFront, {1, 2, 3, 4}},  // pushed at the back, popped at the front
      {kDequeBack, {1, 2, 3, 4}},   // pushed at the front, popped at the back
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind.name);
    kxSequenceContainer* container = filled(c.kind, {1, 2, 3, 4});
    EXPECT_EQ(kxContainer_getSize(container), 4);
    EXPECT_EQ(drain(c.kind, container), c.out);
    EXPECT_EQ(kxContainer_getSize(container), 0);
    EXPECT_EQ(c.kind.pop(container), nullptr);
    kxOOP_release(container);
  }
}

TEST(Queues, PtrQueueIsFirstInFirstOut) {
  int p = 0, q = 0, r = 0;
  kxPtrQueue* queue = kxPtrQueue_ctor(nullptr, true);
  for (int* x : {&p, &q, &r}) kxQueue_push(queue, x);
  EXPECT_EQ(kxQueue_getFront(queue), &p);
  EXPECT_EQ(kxQueue_getBack(queue), &r);
  kxListItem* now = kxQueue_pop(queue);
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->data, &q);
  EXPECT_EQ(kxQueue_getFront(queue), &q);
  // This pop removes q and answers the item of r, now the front.
  kxQueue_pop(queue);
  EXPECT_EQ(kxQueue_pop(queue), nullptr);  // the last pop empties it
  EXPECT_TRUE(kxQueue_isEmpty(queue));
  EXPECT_EQ(kxQueue_pop(queue), nullptr);
  kxOOP_release(queue);
}

TEST(Queues, PtrStackIsLastInFirstOut) {
  int p = 0, q = 0, r = 0;
  kxPtrStack* stack = kxPtrStack_ctor(nullptr, true);
  for (int* x : {&p, &q, &r}) kxStack_push(stack, x);
  EXPECT_EQ(kxStack_getTop(stack), &r);
  // The pop removes r and answers the item of q, which is now on top.
  kxListItem* now = kxStack_pop(stack);
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->data, &q);
  EXPECT_EQ(kxStack_getTop(stack), &q);
  EXPECT_EQ(kxContainer_getSize(stack), 2);
  kxOOP_release(stack);
}

TEST(Queues, DequeWorksAtBothEnds) {
  enum Op { PushFront, PushBack, PopFront, PopBack, Empty };
  struct Step {
    Op op;
    kxInt32 value;
  };
  // Traced through the model: [1], [1,2], [2], [3,2], [4,3,2], [4,3,2,5], [4,3,2], [4,3], [3], [],
  // then a pop on an empty deque, then [6], [6,7], cleared, and finally [8].
  const Step steps[] = {{PushFront, 1}, {PushBack, 2}, {PopFront, 0}, {PushFront, 3}, {PushFront, 4},
                        {PushBack, 5},  {PopBack, 0},  {PopBack, 0},  {PopFront, 0},  {PopFront, 0},
                        {PopBack, 0},   {PushBack, 6}, {PushBack, 7}, {Empty, 0},     {PushFront, 8}};
  kxDeque* deque = intContainer<kxDeque>();
  std::deque<kxInt32> model;
  for (const Step& s : steps) {
    kxListItem* returned = nullptr;
    void* expected = nullptr;
    switch (s.op) {
      case PushFront:
        // The const_cast only fits the push signature; the deque copies the value, so the step
        // table is never written.
        returned = kxDeque_pushFront(deque, const_cast<kxInt32*>(&s.value));
        model.push_front(s.value);
        expected = kxDeque_getFront(deque);
        break;
      case PushBack:
        returned = kxDeque_pushBack(deque, const_cast<kxInt32*>(&s.value));
        model.push_back(s.value);
        expected = kxDeque_getBack(deque);
        break;
      case PopFront:
        returned = kxDeque_popFront(deque);
        // The model guards against popping when empty, which the real deque must answer with null.
        if (!model.empty()) model.pop_front();
        expected = kxDeque_getFront(deque);
        break;
      case PopBack:
        returned = kxDeque_popBack(deque);
        if (!model.empty()) model.pop_back();
        expected = kxDeque_getBack(deque);
        break;
      case Empty:
        kxDeque_empty(deque);
        model.clear();
        break;
    }
    // Each push answers the new end item and each pop the item now at the popped end, so its data
    // must equal that end's getter; after Empty both stay null.
    EXPECT_EQ(returned ? returned->data : nullptr, expected);
    EXPECT_EQ(contents(kDequeFront, deque), std::vector<kxInt32>(model.begin(), model.end()));
    EXPECT_EQ(kxDeque_isEmpty(deque), model.empty());
  }
  kxOOP_release(deque);
}

TEST(Queues, TypedVariantsFixTheirDescriptorDownToTheList) {
  struct Case {
    const char* name;
    kxSequenceContainer* (*make)();
    kxDeque* (*dequeOf)(kxSequenceContainer*);
    kxInt32 size;
    bool storePointer;
    kxCtorFn constructor;
    kxCompareFunc compare;
  };
  auto queueDeque = [](kxSequenceContainer* c) { return Q(c)->deque; };
  auto stackDeque = [](kxSequenceContainer* c) { return S(c)->deque; };
  // Each typed variant sets its descriptor at construction, and the same values must appear on the
  // adapter, on its inner deque and on the deque's list.
  const Case cases[] = {
      {"kxPtrQueue", [] { return static_cast<kxSequenceContainer*>(kxPtrQueue_ctor(nullptr, true)); }, queueDeque, 8,
       true, nullptr, &kxPtrQueue_compare_func_ptr},
      {"kxPtrStack", [] { return static_cast<kxSequenceContainer*>(kxPtrStack_ctor(nullptr, true)); }, stackDeque, 8,
       true, nullptr, &kxPtrStack_compare_func_ptr},
      {"kxReferenceStack", [] { return static_cast<kxSequenceContainer*>(kxReferenceStack_ctor(nullptr, true)); },
       stackDeque, static_cast<kxInt32>(sizeof(kxReference)), false, &kxCtorOf<kxReference>,
       &kxReferenceStack_compare_func},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxSequenceContainer* container = c.make();
    EXPECT_STREQ(container->classRecord->name, c.name);
    kxDeque* deque = c.dequeOf(container);
    for (kxSequenceContainer* level :
         {container, static_cast<kxSequenceContainer*>(deque), static_cast<kxSequenceContainer*>(deque->list)}) {
      EXPECT_EQ(kxSequenceContainer_getElementSize(level), c.size);
      EXPECT_EQ(level->storePointer != 0, c.storePointer);
      EXPECT_EQ(level->elementConstructor, c.constructor);
      EXPECT_EQ(level->compareFunction, c.compare);
    }
    kxOOP_release(container);
  }
}

TEST(Queues, PtrCompareFunctionsOrderPointersAndPointees) {
  kxUInt64 low = 1, high = 2;
  // The _ptr functions compare the pointer values themselves as unsigned numbers. Taken as
  // unsigned, ~0 is the largest address, so it orders after 2.
  for (kxCompareFunc f : {&kxPtrQueue_compare_func_ptr, &kxPtrStack_compare_func_ptr}) {
    EXPECT_EQ(f(&low, &low), 0);
    EXPECT_EQ(f(reinterpret_cast<void*>(1), reinterpret_cast<void*>(2)), -1);
    EXPECT_EQ(f(reinterpret_cast<void*>(~0ull), reinterpret_cast<void*>(2)), 1);  // unsigned
  }
  // These compare the pointed-to 64-bit values, and a null element orders before any non-null one.
  for (kxCompareFunc f : {&kxPtrQueue_compare_func, &kxPtrStack_compare_func}) {
    EXPECT_EQ(f(&high, &low), 1);
    EXPECT_EQ(f(&low, &high), -1);
    EXPECT_EQ(f(nullptr, &low), -1);
  }
}

TEST(Queues, PoppingStoredPointersDeletesNoTarget) {
  kxTestShape* a = queueShape(1);
  kxTestShape* b = queueShape(2);
  kxPtrQueue* queue = kxPtrQueue_ctor(nullptr, true);
  kxPtrStack* stack = kxPtrStack_ctor(nullptr, true);
  // Both shapes go into both containers as pointers only.
  for (kxTestShape* s : {a, b}) {
    kxQueue_push(queue, s);
    kxStack_push(stack, s);
  }
  kxQueue_pop(queue);
  kxStack_pop(stack);
  kxOOP_release(queue);  // destroy deletes the remaining items only
  kxOOP_release(stack);
  // No shape was destroyed, and their sides are intact, so neither pop nor destroy touched the
  // targets.
  EXPECT_EQ(kxTestCount.destroyed, 0);
  EXPECT_EQ(a->side + b->side, 3);
  kxOOP_release(a);
  kxOOP_release(b);
}

TEST(Queues, ReferenceStackHoldsItsOwnCopies) {
  kxTestShape* target = queueShape(5);
  // A fresh shape starts at count 0, so this single ref makes the caller's count 1.
  kxBaseClass_ref(target);
  kxReferenceStack* stack = kxReferenceStack_ctor(nullptr, true);
  ASSERT_NE(pushReference(stack, target), nullptr);
  ASSERT_NE(pushReference(stack, target), nullptr);
  EXPECT_EQ(kxBaseClass_getRefCount(target), 3u);  // the caller's and the two copies'
  auto* top = static_cast<kxReference*>(kxStack_getTop(stack));
  EXPECT_EQ(kxReference_getPtr(top), target);
  // Popping one copy drops the target by one; releasing the stack drops the last copy's count.
  kxStack_pop(stack);
  EXPECT_EQ(kxBaseClass_getRefCount(target), 2u);
  kxOOP_release(stack);
  EXPECT_EQ(kxBaseClass_getRefCount(target), 1u);
  EXPECT_EQ(kxTestCount.destroyed, 0);
  kxOOP_release(target);
  EXPECT_EQ(kxTestCount.destroyed, 1);
}

TEST(Queues, RefusedElementsLeaveTheContainerUnchanged) {
  kxQueue* ints = intContainer<kxQueue>();
  // A container that copies its values refuses a null element.
  EXPECT_EQ(kxQueue_push(ints, nullptr), nullptr);
  EXPECT_EQ(kxContainer_getSize(ints), 0);

  kxPtrStack* pointers = kxPtrStack_ctor(nullptr, true);
  ASSERT_NE(kxStack_push(pointers, nullptr), nullptr);  // a null pointer is a stored pointer like any other
  EXPECT_EQ(kxContainer_getSize(pointers), 1);

  kxReferenceStack* references = kxReferenceStack_ctor(nullptr, true);
  kxString* wrongClass = kxString_ctor(nullptr, true);
  ASSERT_NE(sizeof(kxString), sizeof(kxReference));
  // The reference stack refuses an element of another class, since kxString's size differs from
  // kxReference's, and it also refuses null.
  EXPECT_EQ(kxStack_push(references, wrongClass), nullptr);  // would be cloned past the copy's end
  EXPECT_EQ(kxStack_push(references, nullptr), nullptr);
  EXPECT_TRUE(kxStack_isEmpty(references));

  kxDeque* deque = intContainer<kxDeque>();
  EXPECT_EQ(kxDeque_pushFront(deque, nullptr), nullptr);
  EXPECT_TRUE(kxDeque_isEmpty(deque));
  for (kxBaseClass* c :
       {static_cast<kxBaseClass*>(ints), static_cast<kxBaseClass*>(pointers), static_cast<kxBaseClass*>(references),
        static_cast<kxBaseClass*>(wrongClass), static_cast<kxBaseClass*>(deque)}) {
    kxOOP_release(c);
  }
}

TEST(Queues, CloneCopiesEveryElementAndSharesNothing) {
  // kDequeBack is left out because it builds the same container as kDequeFront.
  for (const Kind& kind : {kQueue, kStack, kDequeFront}) {
    SCOPED_TRACE(kind.name);
    kxSequenceContainer* source = filled(kind, {1, 2, 3});
    kxSequenceContainer* copy = cloneOfQueues(source);
    ASSERT_NE(copy, nullptr);
    // The copy manages its own items instead of inheriting the source's manager.
    EXPECT_EQ(copy->itemManager, copy);
    EXPECT_EQ(contents(kind, copy), (std::vector<kxInt32>{1, 2, 3}));
    EXPECT_NE(kind.listOf(copy), kind.listOf(source));
    // Items and element storage are all distinct between source and copy.
    for (kxListItem *a = kind.listOf(source)->first, *b = kind.listOf(copy)->first; a && b; a = a->next, b = b->next) {
      EXPECT_NE(a, b);
      EXPECT_NE(a->data, b->data);
    }
    *static_cast<kxInt32*>(kind.next(copy)) = 9;  // changing, popping and pushing on the copy
    kind.pop(copy);
    kxInt32 extra = 4;
    kind.push(copy, &extra);
    EXPECT_EQ(contents(kind, source), (std::vector<kxInt32>{1, 2, 3}));
    kxOOP_release(source);  // and the copy outlives its source
    // After one pop and one push the copy still holds 3 elements, and it must be usable after the
    // source is gone.
    EXPECT_EQ(kxContainer_getSize(copy), 3);
    kxOOP_release(copy);
  }
}

TEST(Queues, CloneOfAReferenceStackTakesItsOwnReferences) {
  kxTestShape* target = queueShape(5);
  kxBaseClass_ref(target);
  kxReferenceStack* stack = kxReferenceStack_ctor(nullptr, true);
  pushReference(stack, target);
  kxReferenceStack* copy = cloneOfQueues(stack);
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy->classRecord->name, "kxReferenceStack");
  // Counts: the caller's ref gives 1, the source's copy 2, and the clone's own copy 3; releasing
  // the stack then the copy steps back to 1.
  EXPECT_EQ(kxBaseClass_getRefCount(target), 3u);
  kxOOP_release(stack);
  EXPECT_EQ(kxReference_getPtr(static_cast<kxReference*>(kxStack_getTop(copy))), target);
  kxOOP_release(copy);
  EXPECT_EQ(kxBaseClass_getRefCount(target), 1u);
  kxOOP_release(target);
}

TEST(Queues, AssignReplacesTheElementsWithCopies) {
  for (const Kind& kind : {kQueue, kStack, kDequeFront}) {
    SCOPED_TRACE(kind.name);
    kxSequenceContainer* source = filled(kind, {1, 2, 3});
    kxSequenceContainer* destination = filled(kind, {7, 8});
    // Assign drops destination's 7 and 8 and copies in 1, 2, 3; the element storage differs from
    // the source's.
    ASSERT_TRUE(kxBaseClass_assign(destination, source));
    EXPECT_EQ(contents(kind, destination), (std::vector<kxInt32>{1, 2, 3}));
    EXPECT_NE(kind.listOf(destination)->first->data, kind.listOf(source)->first->data);
    kind.pop(destination);
    EXPECT_EQ(contents(kind, source), (std::vector<kxInt32>{1, 2, 3}));
    // Self-assignment must not empty the container before copying from it.
    ASSERT_TRUE(kxBaseClass_assign(source, source));  // assigning to itself keeps everything
    EXPECT_EQ(contents(kind, source), (std::vector<kxInt32>{1, 2, 3}));
    kxOOP_release(source);
    kxOOP_release(destination);
  }
}

TEST(Queues, AssignRefusesOtherFamiliesAndOtherDescriptors) {
  kxQueue* queue = Q(filled(kQueue, {7, 8}));
  kxSequenceContainer* stack = filled(kStack, {1});
  kxPtrQueue* pointers = kxPtrQueue_ctor(nullptr, true);
  int p = 0;
  kxQueue_push(pointers, &p);
  struct Case {
    const char* what;
    kxBaseClass* source;
  };
  // A stack and a pointer queue differ from an int queue in family or descriptor, so assign must
  // answer false and leave 7, 8 untouched.
  const Case cases[] = {{"a stack", stack}, {"a queue of pointers", pointers}, {"null", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(kxBaseClass_assign(queue, c.source));
    EXPECT_EQ(contents(kQueue, queue), (std::vector<kxInt32>{7, 8}));
  }
  kxOOP_release(queue);
  kxOOP_release(stack);
  kxOOP_release(pointers);
}

TEST(Queues, AssignOfReferenceStacksTakesOwnReferences) {
  kxTestShape* first = queueShape(1);
  kxTestShape* second = queueShape(2);
  kxBaseClass_ref(first);
  kxBaseClass_ref(second);
  kxReferenceStack* source = kxReferenceStack_ctor(nullptr, true);
  kxReferenceStack* destination = kxReferenceStack_ctor(nullptr, true);
  pushReference(source, first);
  pushReference(destination, second);
  ASSERT_TRUE(kxBaseClass_assign(destination, source));
  // first: caller 1, source copy 2, destination's new copy 3. second falls back to the caller's 1
  // once its copy is replaced.
  EXPECT_EQ(kxBaseClass_getRefCount(first), 3u);
  EXPECT_EQ(kxBaseClass_getRefCount(second), 1u);  // the replaced copy let its target go
  EXPECT_EQ(kxReference_getPtr(static_cast<kxReference*>(kxStack_getTop(destination))), first);
  kxOOP_release(source);
  kxOOP_release(destination);
  EXPECT_EQ(kxBaseClass_getRefCount(first), 1u);
  kxOOP_release(first);
  kxOOP_release(second);
}

TEST(Queues, SettersOfAPlainAdapterReachTheInnerList) {
  kxStack* stack = kxStack_ctor(nullptr, true);
  // Setters on the adapter must forward to its inner list, as the checks below read straight from
  // stack->deque->list.
  kxSequenceContainer_setElementConstructor(stack, &kxCtorOf<kxString>);
  kxSequenceContainer_setElementSize(stack, static_cast<kxInt32>(sizeof(kxString)), false);
  kxContainer_setCompareFunction(stack, &kxElement_compareObjects);
  kxList* list = stack->deque->list;
  EXPECT_EQ(list->elementConstructor, &kxCtorOf<kxString>);
  EXPECT_EQ(list->elementSize, static_cast<kxInt32>(sizeof(kxString)));
  EXPECT_EQ(list->compareFunction, &kxElement_compareObjects);
  kxString* text = kxString_ctor(nullptr, true);
  kxString_set(text, "kept");
  // With a kxString constructor and no stored pointer, push clones the string, so changing the
  // original afterwards does not change the top.
  kxStack_push(stack, text);
  kxString_set(text, "changed");
  EXPECT_EQ(std::string(kxString_get(static_cast<kxString*>(kxStack_getTop(stack)))), "kept");
  kxOOP_release(text);
  kxOOP_release(stack);
}
