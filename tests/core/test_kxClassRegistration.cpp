// Registration runs each class's own table once, and first uses from many threads at once are safe.
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

#include "kxBaseClass.h"
#include "kxTestFreshProcess.h"

// A three-level chain used by one test only, so it is unregistered when that test starts.
#define kxTestChainA_METHODS(X, C) \
  X(C, OVERRIDE, create)           \
  X(C, NEW, kxInt32, level)        \
  X(C, NEW_ABSTRACT, kxInt32, missing)
struct kxTestChainA : kxBaseClass {
  KX_MEMBERS(kxTestChainA, kxBaseClass)
  kxInt32 made;
};
KX_CLASS(kxTestChainA)

#define kxTestChainB_METHODS(X, C) X(C, OVERRIDE, level)
struct kxTestChainB : kxTestChainA {
  KX_MEMBERS(kxTestChainB, kxTestChainA)
};
KX_CLASS(kxTestChainB)

#define kxTestChainC_METHODS(X, C)
struct kxTestChainC : kxTestChainB {
  KX_MEMBERS(kxTestChainC, kxTestChainB)
};
KX_CLASS(kxTestChainC)

// First used by eight threads at once.
#define kxTestRaced_METHODS(X, C) X(C, CLASS_HOOK, classInit)
struct kxTestRaced : kxTestChainA {
  KX_MEMBERS(kxTestRaced, kxTestChainA)
};
KX_CLASS(kxTestRaced)

KX_DEFINE_CLASS(kxTestChainA)
bool kxTestChainA::create(kxTestChainA* self) {
  if (!kxSuper<kxTestChainA>()->create(self)) return false;
  self->made = 1;
  return true;
}
kxInt32 kxTestChainA::level(kxTestChainA*) { return 1; }

KX_DEFINE_CLASS(kxTestChainB)
kxInt32 kxTestChainB::level(kxTestChainB*) { return 2; }

KX_DEFINE_CLASS(kxTestChainC)

namespace {
// Atomic because eight threads may reach classInit together, and the raced test expects exactly
// one run.
std::atomic<int> racedInits{0};
}
KX_DEFINE_CLASS(kxTestRaced)
void kxTestRaced::classInit(kxClassRecord*) { ++racedInits; }

namespace {

// Counts the list nodes with exactly this name, so a class listed twice would give 2.
int listed(const char* name) {
  int count = 0;
  for (kxClassItem* node = kxOOP_getClasseslist(); node; node = node->next) {
    count += std::strcmp(node->classRecord->name, name) == 0;
  }
  return count;
}

}  // namespace

TEST(ClassRegistration, EachOwnListRunsOnceAndDescendantsInheritTheFilledTables) {
  if (kxTest_ranInFreshProcess()) return;  // needs the chain unregistered
  // The root is registered before the baseline is taken, so its own run is not counted among the
  // three.
  kxClassEngine<kxBaseClass>::ensureRegistered();
  kxUInt32 before = kxOOP_ownListRuns();
  kxTestChainC* c = kxTestChainC_ctor(nullptr, true);
  EXPECT_EQ(kxOOP_ownListRuns() - before, 3u);  // A, B and C, each once
  kxOOP_release(kxTestChainA_ctor(nullptr, true));
  kxOOP_release(kxTestChainB_ctor(nullptr, true));
  kxOOP_release(kxTestChainC_ctor(nullptr, true));
  // Calling C's table init again directly must not rerun any own list.
  kxTestChainCInitTable(kxTestChainCClass_Instance(), false);
  EXPECT_EQ(kxOOP_ownListRuns() - before, 3u);

  EXPECT_EQ(c->made, 1);
  EXPECT_EQ(kxTestChainA_level(c), 2);  // B's override reaches C
  // missing has no implementation anywhere in the chain, so the call answers 0.
  EXPECT_EQ(kxTestChainA_missing(c), 0);
  kxClassRecord* record = kxTestChainCClass_Instance();
  kxMethodSignature* level = kx_findFunctionSignature("level", record->signatureCount, record->signatures);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->slot, &kxTestChainCClass_VTable.level);
  // C carries B's function in its own slot without adding an entry, so C's count equals B's.
  EXPECT_EQ(level->function, kxErase(kxTestChainBClass_VTable.level));
  EXPECT_EQ(record->signatureCount, kxTestChainBClass_Inst.signatureCount);
  EXPECT_EQ(kxTestChainCClass_VTable.read, &kxTestChainCNullRead);
  EXPECT_EQ(kxTestChainCClass_Inst.parent, &kxTestChainBClass_Inst);
  kxOOP_release(c);
}

TEST(ClassRegistration, EightThreadsFirstUsingAClassRegisterItOnce) {
  constexpr int threads = 8;
  // The latch holds every thread until all eight arrive, so the first constructions overlap.
  std::latch start(threads);
  std::vector<std::thread> users;
  std::vector<kxInt32> levels(threads);
  for (int i = 0; i < threads; ++i) {
    users.emplace_back([&, i] {
      start.arrive_and_wait();
      kxTestRaced* object = kxTestRaced_ctor(nullptr, true);
      // level answers 1 from A, and A's create sets made to 1, so each thread records 2.
      levels[i] = kxTestChainA_level(object) + object->made;
      kxOOP_release(object);
    });
  }
  for (std::thread& user : users) user.join();
  EXPECT_EQ(racedInits.load(), 1);
  EXPECT_EQ(listed("kxTestRaced"), 1);
  EXPECT_EQ(levels, std::vector<kxInt32>(threads, 2));
  int asSubclass = 0;
  // The raced class must appear exactly once among A's subclass names.
  for (kxInt32 i = 0; i < kxTestChainAClass_Inst.subclassCount; ++i) {
    asSubclass += std::strcmp(kxTestChainAClass_Inst.subclassNames[i], "kxTestRaced") == 0;
  }
  EXPECT_EQ(asSubclass, 1);
}
