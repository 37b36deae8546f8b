#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "kxSigSlot.h"
#include "kxSignal.h"

namespace {

// Who heard what, in order: (receiver, which slot).
std::vector<std::pair<kxSigSlot*, int>> calls;

struct kxStoreListener : kxSigSlot {
  static void first(kxStoreListener* self) { calls.push_back({self, 1}); }
  static void second(kxStoreListener* self) { calls.push_back({self, 2}); }
  static void withObject(kxStoreListener* self, kxBaseClass*) { calls.push_back({self, 3}); }
  // Slots that change the emission they run in.
  static std::vector<kxSigSlot*> targets;
  static kxSigSlot* sender;
  static void disconnectTargets(kxStoreListener* self) {
    calls.push_back({self, 4});
    for (kxSigSlot* t : targets) kxSigSlot_disconnectReceiver(sender, "go", t);
  }
  static void connectTargets(kxStoreListener* self) {
    calls.push_back({self, 5});
    for (kxSigSlot* t : targets) kxSigSlot_connect(sender, "go", static_cast<kxStoreListener*>(t), "first", &first);
  }
  static void releaseSender(kxStoreListener* self) {
    calls.push_back({self, 6});
    kxOOP_release(sender);
  }
};
std::vector<kxSigSlot*> kxStoreListener::targets;
kxSigSlot* kxStoreListener::sender = nullptr;

kxStoreListener* newListener() { return static_cast<kxStoreListener*>(kxSigSlot_ctor(nullptr, true)); }

std::vector<kxStoreListener*> newListeners(int count) {
  std::vector<kxStoreListener*> made;
  for (int i = 0; i < count; ++i) made.push_back(newListener());
  return made;
}

void releaseAll(const std::vector<kxStoreListener*>& objects) {
  for (kxStoreListener* o : objects) kxOOP_release(o);
}

bool byAddress(const kxSigSlot* a, const kxSigSlot* b) {
  return reinterpret_cast<std::uintptr_t>(a) < reinterpret_cast<std::uintptr_t>(b);
}

std::vector<kxStoreListener*> listenersByAddress(int count) {
  std::vector<kxStoreListener*> made = newListeners(count);
  std::sort(made.begin(), made.end(), byAddress);
  return made;
}

// The sender the meddling slots act on.
kxSigSlot* newSender() {
  kxStoreListener::sender = kxSigSlot_ctor(nullptr, true);
  return kxStoreListener::sender;
}

}  // namespace

class SignalStore : public testing::Test {
  void SetUp() override {
    calls.clear();
    kxStoreListener::targets.clear();
  }
};

// Receivers made apart (others freed between them) and connected in random order, some with two
// slots in either order: one emission calls each connection once, receivers by address, each
// receiver's slots in the order they were connected.
TEST_F(SignalStore, ManyReceiversAreCalledByAddressThenConnectionOrder) {
  std::mt19937 random(7);
  std::vector<kxStoreListener*> receivers, spacers;
  for (int i = 0; i < 300; ++i) {
    receivers.push_back(newListener());
    spacers.push_back(newListener());
  }
  std::shuffle(spacers.begin(), spacers.end(), random);
  releaseAll(spacers);
  std::vector<kxStoreListener*> order = receivers;
  std::shuffle(order.begin(), order.end(), random);
  kxSigSlot* sender = kxSigSlot_ctor(nullptr, true);
  std::vector<std::pair<kxSigSlot*, int>> connected;
  for (size_t i = 0; i < order.size(); ++i) {
    bool secondFirst = i % 3 == 0;
    ASSERT_TRUE(kxSigSlot_connect(sender, "go", order[i], "a", secondFirst ? &kxStoreListener::second : &kxStoreListener::first));
    connected.push_back({order[i], secondFirst ? 2 : 1});
  }
  for (size_t i = 0; i < order.size(); i += 2) {
    bool secondFirst = i % 3 == 0;
    ASSERT_TRUE(kxSigSlot_connect(sender, "go", order[i], "b", secondFirst ? &kxStoreListener::first : &kxStoreListener::second));
    connected.push_back({order[i], secondFirst ? 1 : 2});
  }
  std::stable_sort(connected.begin(), connected.end(), [](const auto& a, const auto& b) { return byAddress(a.first, b.first); });
  kxSigSlot_emit(sender, "go");
  EXPECT_EQ(calls, connected);
  EXPECT_EQ(kxSigSlot_connectionCount(sender, "go", nullptr), kxInt32(connected.size()));
  EXPECT_EQ(kxSigSlot_connectionCount(sender, "destroyed", nullptr), kxInt32(receivers.size()));
  kxOOP_release(sender);
  for (kxStoreListener* r : receivers) EXPECT_EQ(kxSigSlot_connectionCount(r, "destroyed", nullptr), 0);
  releaseAll(receivers);
}

// One object connected to by many: each death takes its partner out, in any order; the object's
// own death then reaches only the partners left, which forget it.
TEST_F(SignalStore, ManyPartnersDieInRandomOrder) {
  constexpr int kRows = 20000;
  kxStoreListener* view = newListener();
  std::vector<kxStoreListener*> rows = newListeners(kRows);
  for (kxStoreListener* row : rows) {
    ASSERT_TRUE(kxSigSlot_connect(row, "changed", view, "first", &kxStoreListener::first));
    ASSERT_TRUE(kxSigSlot_connect(view, "go", row, "first", &kxStoreListener::first));
  }
  EXPECT_EQ(kxSigSlot_connectionCount(view, "destroyed", nullptr), kRows);
  std::shuffle(rows.begin(), rows.end(), std::mt19937(11));
  std::vector<kxStoreListener*> dead(rows.begin(), rows.begin() + kRows * 3 / 4);
  std::vector<kxStoreListener*> left(rows.begin() + kRows * 3 / 4, rows.end());
  releaseAll(dead);
  EXPECT_EQ(kxSigSlot_connectionCount(view, "destroyed", nullptr), kxInt32(left.size()));
  EXPECT_EQ(kxSigSlot_connectionCount(view, "go", nullptr), kxInt32(left.size()));
  for (kxStoreListener* row : left) {
    ASSERT_TRUE(kxSigSlot_connectionExist(view, "destroyed", static_cast<kxSigSlot*>(row), kxVT(static_cast<kxSigSlot*>(row))->destroyed));
    ASSERT_EQ(kxSigSlot_connectionCount(view, "go", row), 1);
  }
  kxSigSlot_emit(view, "go");
  std::sort(left.begin(), left.end(), byAddress);
  ASSERT_EQ(calls.size(), left.size());
  for (size_t i = 0; i < left.size(); ++i) EXPECT_EQ(calls[i].first, left[i]);

  kxOOP_release(view);
  for (kxStoreListener* row : left) {
    ASSERT_EQ(kxSigSlot_connectionCount(row, "destroyed", nullptr), 0);
    ASSERT_EQ(kxSigSlot_connectionCount(row, "changed", nullptr), 0);
  }
  releaseAll(left);
}

TEST_F(SignalStore, ADuplicateConnectionIsRefused) {
  kxSigSlot* sender = kxSigSlot_ctor(nullptr, true);
  kxStoreListener* r = newListener();
  struct Case {
    const char* slotName;
    void (*slot)(kxStoreListener*);
    bool made;
  };
  for (const Case& c : {Case{"first", &kxStoreListener::first, true}, Case{"first", &kxStoreListener::first, false},
                        Case{"other name", &kxStoreListener::first, false},
                        Case{"second", &kxStoreListener::second, true}, Case{"second", &kxStoreListener::second, false}}) {
    EXPECT_EQ(kxSigSlot_connect(sender, "go", r, c.slotName, c.slot), c.made) << c.slotName;
  }
  EXPECT_EQ(kxSigSlot_connectionCount(sender, "go", r), 2);
  EXPECT_EQ(kxSigSlot_connectionCount(sender, "destroyed", r), 1);
  EXPECT_EQ(kxSigSlot_connectionCount(r, "destroyed", sender), 1);
  kxSigSlot_emit(sender, "go");
  EXPECT_EQ(calls, (std::vector<std::pair<kxSigSlot*, int>>{{r, 1}, {r, 2}}));
  kxOOP_release(sender);
  kxOOP_release(r);
}

// Blocking a signal before it exists does nothing; the signal starts unblocked when it comes.
TEST_F(SignalStore, BlockingBeforeTheSignalExistsHasNoEffect) {
  kxSigSlot* sender = kxSigSlot_ctor(nullptr, true);
  kxStoreListener* r = newListener();
  EXPECT_FALSE(kxSigSlot_setSignalBlocked(sender, "go", true));
  EXPECT_EQ(sender->store, nullptr);
  ASSERT_TRUE(kxSigSlot_connect(sender, "go", r, "first", &kxStoreListener::first));
  EXPECT_FALSE(kxSigSlot_findSignal(sender, "go")->blocked);
  kxSigSlot_emit(sender, "go");
  EXPECT_EQ(calls.size(), 1u);
  kxOOP_release(sender);
  kxOOP_release(r);
}

// A handle given out stays the signal's as other signals and connections are added, and shows
// the blocked flag as last set.
TEST_F(SignalStore, AHandleStaysValidWhileTheStoreGrows) {
  kxSigSlot* sender = kxSigSlot_ctor(nullptr, true);
  kxSignal* go = kxSigSlot_addSignal(sender, "go");
  ASSERT_NE(go, nullptr);
  std::vector<kxStoreListener*> receivers = newListeners(50);
  for (int i = 0; i < 50; ++i) {
    std::string name = "signal" + std::to_string(i);
    ASSERT_NE(kxSigSlot_addSignal(sender, name.c_str()), nullptr);
    ASSERT_TRUE(kxSigSlot_connect(sender, name.c_str(), receivers[size_t(i)], "first", &kxStoreListener::first));
  }
  EXPECT_EQ(kxSigSlot_findSignal(sender, "go"), go);
  EXPECT_EQ(go->owner, sender);
  EXPECT_FALSE(kxSigSlot_setSignalBlocked(sender, "go", true));
  EXPECT_TRUE(go->blocked);
  ASSERT_TRUE(kxVT(sender)->addSlot(sender->classRecord, go, receivers[0], "second", kxSlotFn(&kxStoreListener::second)));
  kxSigSlot_emit(sender, "go");
  EXPECT_TRUE(calls.empty());
  kxSigSlot_setSignalBlocked(sender, "go", false);
  kxSigSlot_emit(sender, "go");
  kxSigSlot_emit(sender, "signal7");
  EXPECT_EQ(calls, (std::vector<std::pair<kxSigSlot*, int>>{{receivers[0], 2}, {receivers[7], 1}}));
  kxOOP_release(sender);
  releaseAll(receivers);
}

// A slot that disconnects later receivers keeps them from being called; one that connects many
// new ones (moving the store) calls each connection of the emission's start once, and the new ones
// from the next emission on.
TEST_F(SignalStore, ConnectionsChangedInsideAnEmission) {
  kxSigSlot* sender = newSender();
  std::vector<kxStoreListener*> all = listenersByAddress(40);
  kxStoreListener* meddler = all[0];
  std::vector<kxStoreListener*> rest(all.begin() + 1, all.end());
  kxSigSlot_connect(sender, "go", meddler, "disconnectTargets", &kxStoreListener::disconnectTargets);
  for (size_t i = 0; i < rest.size(); i += 2) kxSigSlot_connect(sender, "go", rest[i], "first", &kxStoreListener::first);
  for (size_t i = 0; i < rest.size(); i += 4) kxStoreListener::targets.push_back(rest[i]);
  kxSigSlot_emit(sender, "go");
  std::vector<std::pair<kxSigSlot*, int>> expected{{meddler, 4}};
  for (size_t i = 2; i < rest.size(); i += 4) expected.push_back({rest[i], 1});
  EXPECT_EQ(calls, expected);

  calls.clear();
  kxSigSlot_disconnectSignal(sender, "go");
  kxSigSlot_connect(sender, "go", meddler, "connectTargets", &kxStoreListener::connectTargets);
  kxSigSlot_connect(sender, "go", rest.back(), "second", &kxStoreListener::second);
  kxStoreListener::targets.assign(rest.begin(), rest.end());
  kxSigSlot_emit(sender, "go");
  EXPECT_EQ(calls, (std::vector<std::pair<kxSigSlot*, int>>{{meddler, 5}, {rest.back(), 2}}));
  calls.clear();
  kxStoreListener::targets.clear();
  kxSigSlot_emit(sender, "go");
  EXPECT_EQ(calls.size(), 1 + rest.size() + 1);
  kxOOP_release(sender);
  releaseAll(all);
}

// The sender released by a slot of its own emission lives until the emission ends: every later
// receiver is still called once, and then the partners forget it.
TEST_F(SignalStore, ASenderReleasedInItsOwnEmissionDiesAfterIt) {
  kxSigSlot* sender = newSender();
  std::vector<kxStoreListener*> receivers = listenersByAddress(20);
  kxSigSlot_connect(sender, "go", receivers[0], "releaseSender", &kxStoreListener::releaseSender);
  for (size_t i = 1; i < receivers.size(); ++i) kxSigSlot_connect(sender, "go", receivers[i], "first", &kxStoreListener::first);
  kxSigSlot_emit(sender, "go");
  ASSERT_EQ(calls.size(), receivers.size());
  for (size_t i = 1; i < receivers.size(); ++i) EXPECT_EQ(calls[i], (std::pair<kxSigSlot*, int>{receivers[i], 1}));
  for (kxStoreListener* r : receivers) EXPECT_EQ(kxSigSlot_connectionCount(r, "destroyed", nullptr), 0);
  releaseAll(receivers);
}

// "destroyed" sent by hand reaches the partners' clean-up and its other receivers in one address
// order; a receiver's clean-up comes before its own slot.
TEST_F(SignalStore, DestroyedReachesPartnersAndReceiversInAddressOrder) {
  std::vector<kxStoreListener*> objects = listenersByAddress(3);
  kxStoreListener* sender = objects[1];
  kxSigSlot_connect(sender, "destroyed", objects[2], "withObject", &kxStoreListener::withObject);
  kxSigSlot_connect(sender, "go", objects[0], "first", &kxStoreListener::first);
  kxSigSlot_connect(objects[0], "go", objects[2], "first", &kxStoreListener::first);
  kxSigSlot_emit(sender, "destroyed", static_cast<kxBaseClass*>(sender));
  EXPECT_EQ(calls, (std::vector<std::pair<kxSigSlot*, int>>{{objects[2], 3}}));
  // Both partners ran their clean-up: neither holds a connection to the sender any more.
  EXPECT_EQ(kxSigSlot_connectionCount(objects[0], "destroyed", sender), 0);
  EXPECT_EQ(kxSigSlot_connectionCount(objects[2], "destroyed", sender), 0);
  EXPECT_EQ(kxSigSlot_connectionCount(objects[0], "go", nullptr), 1);
  // The sender still lists its partners (they forgot it, not it them): it goes first.
  releaseAll({sender, objects[0], objects[2]});
}
