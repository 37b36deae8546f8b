/*
 * Exercises kxSigSlot. A sender emits a named signal with optional arguments, and the static slot
 * of each connected receiver runs if the slot's parameter types match. Every slot appends a line
 * to the shared heard vector, which the fixture clears before each test, so the expected call
 * order is read straight from it. The tests cover emission order, duplicate connections, blocking,
 * disconnecting, and the cleanup of partners when either side is released. They also cover changes
 * made from inside a running slot, the sender a receiver sees in nested emissions and on other
 * threads, and how holds and nested emissions postpone an object's death.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "kxSigSlot.h"

namespace {

// What the slots saw, in order.
std::vector<std::string> heard;

// A receiver class with a few slots; its instances are kxSigSlot objects.
struct kxTestListener : kxSigSlot {
  // Each slot records its receiver's uid and, where it has one, its argument, so tests can tell
  // receivers and slots apart in heard.
  static void slotPlain(kxTestListener* self) { heard.push_back("plain:" + std::to_string(self->uid)); }
  static void slotInt(kxTestListener* self, kxInt32 value) {
    heard.push_back(std::to_string(self->uid) + ":" + std::to_string(value));
  }
  static void slotOther(kxTestListener* self, kxInt32 value) {
    heard.push_back("other" + std::to_string(self->uid) + ":" + std::to_string(value));
  }
  // Records only whether a sender is known while the slot runs.
  static void slotSender(kxTestListener* self) { heard.push_back(kxSigSlot_getSender(self) ? "sender" : "none"); }
};

kxTestListener* listener(kxUid uid) {
  // A plain kxSigSlot is cast to the listener type, which adds only static slots. The uid is set
  // so slots can name the receiver.
  auto* l = static_cast<kxTestListener*>(kxSigSlot_ctor(nullptr, true));
  l->uid = uid;
  return l;
}

// Releases each object in the order given.
void release(std::initializer_list<kxSigSlot*> objects) {
  for (kxSigSlot* o : objects) kxOOP_release(o);
}

}  // namespace

class SigSlot : public testing::Test {
  // heard is shared by every test, so it is cleared before each one.
  void SetUp() override { heard.clear(); }
};
using SigSlotEmission = SigSlot;

TEST_F(SigSlot, EmittingAnUnknownSignalCreatesNothing) {
  kxSigSlot* sender = kxSigSlot_ctor(nullptr, true);
  // Emitting a name nobody connected must not create a signal.
  kxSigSlot_emit(sender, "click");
  EXPECT_EQ(kxSigSlot_findSignal(sender, "click"), nullptr);
  // setSignalBlocked returns the previous blocked state, which is false here, and still creates no
  // signal.
  EXPECT_FALSE(kxSigSlot_setSignalBlocked(sender, "click", true));
  EXPECT_EQ(kxSigSlot_findSignal(sender, "click"), nullptr);
  EXPECT_FALSE(
      kxSigSlot_connectionExist(sender, "click", static_cast<kxTestListener*>(sender), &kxTestListener::slotPlain));
  kxOOP_release(sender);
}

// Objects remember the signals of the last few literal names they emitted, and the names that
// had none: a connection made afterwards must still be heard, whichever name went unheard before.
TEST_F(SigSlot, AConnectionAfterEmissionsOfUnknownSignalsIsHeard) {
  kxSigSlot* sender = kxSigSlot_ctor(nullptr, true);
  kxTestListener* l = listener(1);
  // Six names are emitted, each with no signal, and value is emitted once more; nothing may be
  // heard.
  for (const char* name : {"a", "b", "c", "d", "e", "value"}) kxSigSlot_emit(sender, name, kxInt32(0));
  kxSigSlot_emit(sender, "value", kxInt32(1));
  EXPECT_TRUE(heard.empty());
  ASSERT_TRUE(kxSigSlot_connect(sender, "value", l, "slotInt", &kxTestListener::slotInt));
  kxSigSlot_emit(sender, "value", kxInt32(2));
  kxSigSlot_emit(sender, "a", kxInt32(3));
  ASSERT_TRUE(kxSigSlot_connect(sender, "a", l, "slotOther", &kxTestListener::slotOther));
  // A buffer with the same text as "value" at another address, so the signal must be found by its
  // text and not by the literal's address.
  char formatted[8] = "value";
  for (const char* name : {"a", "value", static_cast<const char*>(formatted), "a"}) {
    kxSigSlot_emit(sender, name, kxInt32(4));
  }
  // 2 is the first value heard. The 3 emitted on a came before a was connected, so it reached no
  // one.
  EXPECT_EQ(heard, (std::vector<std::string>{"1:2", "other1:4", "1:4", "1:4", "other1:4"}));
  release({sender, l});
}

TEST_F(SigSlot, ConnectionsByReceiverAddressThenConnectionOrder) {
  kxSigSlot* sender = kxSigSlot_ctor(nullptr, true);
  kxTestListener* a = listener(1);
  kxTestListener* b = listener(2);
  // Receivers are ordered by address, because emission runs through them in that order.
  kxTestListener* low = a < b ? a : b;
  kxTestListener* high = a < b ? b : a;

  EXPECT_TRUE(kxSigSlot_connect(sender, "value", high, "slotInt", &kxTestListener::slotInt));
  EXPECT_TRUE(kxSigSlot_connect(sender, "value", low, "slotOther", &kxTestListener::slotOther));
  EXPECT_TRUE(kxSigSlot_connect(sender, "value", low, "slotInt", &kxTestListener::slotInt));
  // A receiver and slot function already connected are refused again, whatever slot name is given.
  EXPECT_FALSE(kxSigSlot_connect(sender, "value", low, "again", &kxTestListener::slotInt));
  EXPECT_TRUE(kxSigSlot_connectionExist(sender, "value", low, &kxTestListener::slotOther));

  kxSigSlot_emit(sender, "value", 7);
  std::string l = std::to_string(low->uid);
  std::string h = std::to_string(high->uid);
  // low's two slots in the order they were connected, then high's slot, although high was
  // connected first.
  EXPECT_EQ(heard, (std::vector<std::string>{"other" + l + ":7", l + ":7", h + ":7"}));

  heard.clear();
  kxSigSlot_emit(sender, "value", 2.5);  // a double reaches no slot that takes an int
  // An emission with no argument reaches no int slot either.
  kxSigSlot_emit(sender, "value");
  EXPECT_TRUE(heard.empty());
  release({sender, a, b});
}

// A receiver's first slot on a signal is kept as made, its further slots as copies: both are
// found again, both go when the receiver dies, and the signal then connects the receiver afresh.
TEST_F(SigSlot, AReceiversFirstAndFurtherSlotsAreFoundAndGoWithIt) {
  kxSigSlot* sender = kxSigSlot_ctor(nullptr, true);
  kxTestListener* a = listener(1);
  kxTestListener* b = listener(2);
  EXPECT_TRUE(kxSigSlot_connect(sender, "value", a, "slotInt", &kxTestListener::slotInt));
  // Reconnecting the same slot returns false, while a different slot of the same receiver is
  // accepted.
  EXPECT_FALSE(kxSigSlot_connect(sender, "value", a, "slotInt", &kxTestListener::slotInt));
  EXPECT_TRUE(kxSigSlot_connect(sender, "value", a, "slotOther", &kxTestListener::slotOther));
  EXPECT_FALSE(kxSigSlot_connect(sender, "value", a, "slotOther", &kxTestListener::slotOther));
  EXPECT_TRUE(kxSigSlot_connectionExist(sender, "value", a, &kxTestListener::slotInt));
  EXPECT_TRUE(kxSigSlot_connectionExist(sender, "value", a, &kxTestListener::slotOther));
  EXPECT_FALSE(kxSigSlot_connectionExist(sender, "value", b, &kxTestListener::slotInt));
  kxSigSlot_emit(sender, "value", 3);
  EXPECT_EQ(heard, (std::vector<std::string>{"1:3", "other1:3"}));
  // Releasing a removes both of its slots. Connecting b afterwards succeeds, and b is then the
  // only receiver heard.
  kxOOP_release(a);
  heard.clear();
  EXPECT_TRUE(kxSigSlot_connect(sender, "value", b, "slotInt", &kxTestListener::slotInt));
  kxSigSlot_emit(sender, "value", 4);
  EXPECT_EQ(heard, (std::vector<std::string>{"2:4"}));
  release({sender, b});
}

TEST_F(SigSlot, BlockingAndDisconnecting) {
  kxSigSlot* sender = kxSigSlot_ctor(nullptr, true);
  kxTestListener* r = listener(1);
  kxSigSlot_connect(sender, "tick", r, "slotPlain", &kxTestListener::slotPlain);
  // The return is the previous state: false when blocking, true when unblocking.
  EXPECT_FALSE(kxSigSlot_setSignalBlocked(sender, "tick", true));
  kxSigSlot_emit(sender, "tick");
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(kxSigSlot_setSignalBlocked(sender, "tick", false));
  kxSigSlot_emit(sender, "tick");
  EXPECT_EQ(heard.size(), 1u);

  // After a disconnect the emission is silent, and the same connection can then be made again.
  kxSigSlot_disconnectSignal(sender, "tick");
  kxSigSlot_emit(sender, "tick");
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_TRUE(kxSigSlot_connect(sender, "tick", r, "slotPlain", &kxTestListener::slotPlain));
  release({sender, r});
}

TEST_F(SigSlot, PartnersForgetTheDead) {
  kxSigSlot* sender = kxSigSlot_ctor(nullptr, true);
  kxTestListener* r = listener(1);
  kxSigSlot_connect(sender, "tick", r, "slotPlain", &kxTestListener::slotPlain);
  // r also emits to sender, so each is the other's receiver.
  kxSigSlot_connect(r, "back", static_cast<kxTestListener*>(sender), "slotPlain", &kxTestListener::slotPlain);
  kxOOP_release(r);
  kxSigSlot_emit(sender, "tick");
  EXPECT_TRUE(heard.empty());
  // Releasing r leaves sender nothing on tick and nothing on destroyed.
  EXPECT_EQ(kxSigSlot_connectionCount(sender, "tick", nullptr), 0);
  EXPECT_EQ(kxSigSlot_connectionCount(sender, "destroyed", nullptr), 0);

  kxTestListener* other = listener(2);
  kxSigSlot_connect(sender, "tick", other, "slotPlain", &kxTestListener::slotPlain);
  kxOOP_release(sender);
  // other was only a receiver, yet after sender is released other's destroyed signal counts no
  // connection.
  EXPECT_EQ(kxSigSlot_connectionCount(other, "destroyed", nullptr), 0);
  kxOOP_release(other);
}

TEST_F(SigSlot, ABlockedDestroyedSignalStillCleansUpPartners) {
  kxSigSlot* sender = kxSigSlot_ctor(nullptr, true);
  kxTestListener* r = listener(1);
  kxSigSlot_connect(sender, "tick", r, "slotPlain", &kxTestListener::slotPlain);
  kxSigSlot_connect(r, "destroyed", r, "slotPlain", &kxTestListener::slotPlain);  // an ordinary listener
  // Blocking r's destroyed signal silences its ordinary listener, but sender must still drop r, so
  // tick is heard by no one.
  kxSigSlot_setSignalBlocked(r, "destroyed", true);
  kxOOP_release(r);
  EXPECT_TRUE(heard.empty());
  kxSigSlot_emit(sender, "tick");
  EXPECT_TRUE(heard.empty());
  kxOOP_release(sender);
}

TEST_F(SigSlot, SelfConnectionAndSender) {
  kxTestListener* self = listener(4);
  kxTestListener* other = listener(5);
  kxSigSlot_connect(self, "ping", self, "slotSender", &kxTestListener::slotSender);
  kxSigSlot_connect(self, "ping", other, "slotSender", &kxTestListener::slotSender);
  EXPECT_EQ(kxSigSlot_connectionCount(self, "destroyed", nullptr), 1);  // only the other
  kxSigSlot_emit(self, "ping");
  // Both slot calls see a sender, and once the emission ends neither receiver has one.
  EXPECT_EQ(heard, (std::vector<std::string>{"sender", "sender"}));
  EXPECT_EQ(kxSigSlot_getSender(self), nullptr);
  EXPECT_EQ(kxSigSlot_getSender(other), nullptr);

  kxSigSlot* copy = kxSigSlot_newop();
  kxBaseClass_clone(self, copy);
  // A clone starts with a null store.
  EXPECT_EQ(copy->store, nullptr);
  release({self, other, copy});
}

namespace {

// Slots that change the emission they run in.
struct kxTestMeddler : kxSigSlot {
  // Set by each test before emitting, so the slots can reach objects that are not the receiver.
  static kxSigSlot* victim;
  static kxSigSlot* sender;
  static void killVictim(kxTestMeddler* self) {
    heard.push_back("kill" + std::to_string(self->uid));
    // victim is cleared after its release so nothing releases it twice.
    kxOOP_release(victim);
    victim = nullptr;
  }
  static void killSender(kxTestMeddler* self) {
    heard.push_back("killSender" + std::to_string(self->uid));
    kxOOP_release(sender);
  }
  static void killSelf(kxTestMeddler* self) {
    heard.push_back("killSelf" + std::to_string(self->uid));
    // The receiver releases itself mid-slot. "after1" shows it still reports a sender, since its
    // death waits until the slot returns.
    kxOOP_release(self);
    heard.push_back("after" + std::to_string(kxSigSlot_getSender(self) != nullptr));
  }
  static void disconnect(kxTestMeddler* self) {
    heard.push_back("disconnect" + std::to_string(self->uid));
    // Disconnects every slot of go on the sender while the emission is still running.
    kxSigSlot_disconnectSignal(sender, "go");
  }
  static void connectMore(kxTestMeddler* self) {
    heard.push_back("connect" + std::to_string(self->uid));
    // Adds a connection for the same receiver while the emission is running.
    kxSigSlot_connect(sender, "go", self, "record", &kxTestMeddler::record);
  }
  static void record(kxTestMeddler* self) { heard.push_back("ran" + std::to_string(self->uid)); }
  // Emits "go" again while echoes are left, first connecting the joiner when there is one.
  static int echoes;
  static kxTestMeddler* joiner;
  // echoes counts the nested emissions left. joiner is connected just before the nested emit and
  // then cleared, so it joins only once.
  static void echo(kxTestMeddler* self) {
    heard.push_back("echo" + std::to_string(self->uid));
    if (echoes == 0) return;
    --echoes;
    if (joiner) kxSigSlot_connect(sender, "go", joiner, "record", &kxTestMeddler::record);
    joiner = nullptr;
    kxSigSlot_emit(sender, "go");
  }
};
kxSigSlot* kxTestMeddler::victim = nullptr;
kxSigSlot* kxTestMeddler::sender = nullptr;
int kxTestMeddler::echoes = 0;
kxTestMeddler* kxTestMeddler::joiner = nullptr;

// Two receivers at known address order.
struct Pair {
  kxTestMeddler* first;
  kxTestMeddler* second;
  // The two objects are sorted by address, so first runs before second in every emission.
  Pair() {
    auto* a = static_cast<kxTestMeddler*>(kxSigSlot_ctor(nullptr, true));
    auto* b = static_cast<kxTestMeddler*>(kxSigSlot_ctor(nullptr, true));
    first = a < b ? a : b;
    second = a < b ? b : a;
    first->uid = 1;
    second->uid = 2;
  }
};

}  // namespace

TEST_F(SigSlotEmission, ASlotDestroyingALaterReceiverSkipsIt) {
  kxSigSlot* sender = kxSigSlot_ctor(nullptr, true);
  Pair p;
  kxTestMeddler::victim = p.second;
  kxSigSlot_connect(sender, "go", p.first, "killVictim", &kxTestMeddler::killVictim);
  kxSigSlot_connect(sender, "go", p.second, "record", &kxTestMeddler::record);
  kxSigSlot_emit(sender, "go");
  // The first slot released the second receiver, so record never runs.
  EXPECT_EQ(heard, std::vector<std::string>{"kill1"});
  release({sender, p.first});
}

TEST_F(SigSlotEmission, ASlotDestroyingTheSenderLetsTheEmissionFinish) {
  kxSigSlot* sender = kxSigSlot_ctor(nullptr, true);
  Pair p;
  kxTestMeddler::sender = sender;
  kxSigSlot_connect(sender, "go", p.first, "killSender", &kxTestMeddler::killSender);
  kxSigSlot_connect(sender, "go", p.second, "record", &kxTestMeddler::record);
  kxSigSlot_emit(sender, "go");
  // The sender was released in the first slot, yet the second slot still runs.
  EXPECT_EQ(heard, (std::vector<std::string>{"killSender1", "ran2"}));
  // The sender died after the emission and told its partners.
  EXPECT_EQ(kxSigSlot_connectionCount(p.first, "destroyed", nullptr), 0);
  release({p.first, p.second});
}

TEST_F(SigSlotEmission, AReceiverDestroyingItselfDiesAfterItsSlot) {
  kxSigSlot* sender = kxSigSlot_ctor(nullptr, true);
  Pair p;
  kxSigSlot_connect(sender, "go", p.first, "killSelf", &kxTestMeddler::killSelf);
  kxSigSlot_connect(sender, "go", p.second, "record", &kxTestMeddler::record);
  kxSigSlot_emit(sender, "go");
  // killSelf runs to its end, and then record runs for the second receiver.
  EXPECT_EQ(heard, (std::vector<std::string>{"killSelf1", "after1", "ran2"}));
  kxSigSlot_emit(sender, "go");
  EXPECT_EQ(heard.back(), "ran2");
  // The second emission reaches only the second receiver, since the first one died after its slot.
  EXPECT_EQ(heard.size(), 4u);
  release({sender, p.second});
}

TEST_F(SigSlotEmission, DisconnectingAndConnectingDuringAnEmission) {
  kxSigSlot* sender = kxSigSlot_ctor(nullptr, true);
  kxTestMeddler::sender = sender;
  Pair p;
  kxSigSlot_connect(sender, "go", p.first, "disconnect", &kxTestMeddler::disconnect);
  kxSigSlot_connect(sender, "go", p.second, "record", &kxTestMeddler::record);
  kxSigSlot_emit(sender, "go");
  // The disconnect in the first slot also stops the second receiver's pending slot in the same
  // emission.
  EXPECT_EQ(heard, std::vector<std::string>{"disconnect1"});

  heard.clear();
  kxSigSlot_connect(sender, "go", p.first, "connectMore", &kxTestMeddler::connectMore);
  kxSigSlot_emit(sender, "go");  // the new connection waits for the next emission
  EXPECT_EQ(heard, std::vector<std::string>{"connect1"});
  heard.clear();
  kxSigSlot_emit(sender, "go");
  // The first connectMore added record to go, so this emission runs both. The repeated connection
  // is refused as a duplicate.
  EXPECT_EQ(heard, (std::vector<std::string>{"connect1", "ran1"}));
  release({sender, p.first, p.second});
}

TEST_F(SigSlotEmission, AnEmissionNestedInASlotSeesTheConnectionsOfItsOwnStart) {
  kxSigSlot* sender = kxSigSlot_ctor(nullptr, true);
  kxTestMeddler::sender = sender;
  Pair p;
  kxSigSlot_connect(sender, "go", p.first, "echo", &kxTestMeddler::echo);
  kxTestMeddler::echoes = 1;
  kxSigSlot_emit(sender, "go");
  // With echoes at 1, echo emits once more from inside itself, so echo runs twice.
  EXPECT_EQ(heard, (std::vector<std::string>{"echo1", "echo1"}));

  heard.clear();
  kxTestMeddler::echoes = 1;
  kxTestMeddler::joiner = p.second;
  kxSigSlot_emit(sender, "go");  // the nested emission reaches the receiver connected just before it
  EXPECT_EQ(heard, (std::vector<std::string>{"echo1", "echo1", "ran2"}));
  heard.clear();
  kxSigSlot_emit(sender, "go");
  // No echoes are left, so there is one echo and then the record joined earlier.
  EXPECT_EQ(heard, (std::vector<std::string>{"echo1", "ran2"}));
  release({sender, p.first, p.second});
}

TEST_F(SigSlotEmission, ObjectArgumentsReachOnlyMatchingClasses) {
  struct Typed : kxSigSlot {
    static void takesSigSlot(Typed*, kxSigSlot* from) { heard.push_back(from ? "sigslot" : "null"); }
  };
  kxSigSlot* sender = kxSigSlot_ctor(nullptr, true);
  auto* r = static_cast<Typed*>(kxSigSlot_ctor(nullptr, true));
  kxSigSlot_connect(sender, "obj", r, "takesSigSlot", &Typed::takesSigSlot);
  kxSigSlot_emit(sender, "obj", sender);
  // An object passed as kxBaseClass still reaches the slot, since its class is kxSigSlot.
  kxSigSlot_emit(sender, "obj", static_cast<kxBaseClass*>(sender));
  kxString* text = kxString_ctor(nullptr, true);
  kxSigSlot_emit(sender, "obj", text);  // not a kxSigSlot: the slot does not run
  // A null typed as kxSigSlot is passed on, and the slot receives null.
  kxSigSlot_emit(sender, "obj", static_cast<kxSigSlot*>(nullptr));
  EXPECT_EQ(heard, (std::vector<std::string>{"sigslot", "sigslot", "null"}));
  kxOOP_release(text);
  release({sender, r});
}

// The count follows connections made, a receiver's death and a disconnection.
TEST_F(SigSlot, ConnectionCountFollowsConnectionsDeathsAndDisconnections) {
  kxSigSlot* sender = kxSigSlot_ctor(nullptr, true);
  kxTestListener* a = listener(1);
  kxTestListener* b = listener(2);
  EXPECT_EQ(kxSigSlot_connectionCount(sender, "value"), 0);
  // A null sender counts 0.
  EXPECT_EQ(kxSigSlot_connectionCount(nullptr, "value"), 0);
  kxSigSlot_connect(sender, "value", a, "slotInt", &kxTestListener::slotInt);
  kxSigSlot_connect(sender, "value", a, "slotOther", &kxTestListener::slotOther);
  kxSigSlot_connect(sender, "value", b, "slotInt", &kxTestListener::slotInt);
  EXPECT_EQ(kxSigSlot_connectionCount(sender, "value"), 3);
  kxOOP_release(a);
  // Releasing a removes both of its connections, leaving only b's.
  EXPECT_EQ(kxSigSlot_connectionCount(sender, "value"), 1);
  kxSigSlot_disconnectReceiver(sender, "value", b);
  EXPECT_EQ(kxSigSlot_connectionCount(sender, "value"), 0);
  release({sender, b});
}

namespace {

// Names an object by its uid, or "none" for null.
std::string who(kxSigSlot* object) { return object ? std::to_string(object->uid) : "none"; }

// Slots that emit again from inside their call: whom each receiver hears as its sender, and how
// deep emissions of one object nest.
struct kxTestRelay : kxSigSlot {
  static kxSigSlot* inner;
  static kxSigSlot* outer;
  static int depthLeft;
  static void around(kxTestRelay* self) {
    heard.push_back("before:" + who(kxSigSlot_getSender(self)));
    kxSigSlot_emit(inner, "inner");
    heard.push_back("after:" + who(kxSigSlot_getSender(self)));
  }
  static void nested(kxTestRelay* self) { heard.push_back(who(self) + " from " + who(kxSigSlot_getSender(self))); }
  static void askedElsewhere(kxTestRelay* self) {
    kxSigSlot* there = self;
    // The sender is asked from a new thread, which is joined before there is read.
    std::thread([&] { there = kxSigSlot_getSender(self); }).join();
    heard.push_back("here:" + who(kxSigSlot_getSender(self)) + " there:" + who(there));
  }
  // Emits "deep" on the outer object again until the depth is reached, then releases it.
  static void deepen(kxTestRelay*) {
    // Post-decrement: a depth of n gives n nested emits before the release, so outer is released
    // in the innermost call.
    if (depthLeft-- > 0) {
      kxSigSlot_emit(outer, "deep");
      return;
    }
    kxOOP_release(outer);
    heard.push_back("released");
  }
};
kxSigSlot* kxTestRelay::inner = nullptr;
kxSigSlot* kxTestRelay::outer = nullptr;
int kxTestRelay::depthLeft = 0;

kxTestRelay* relay(kxUid uid) {
  auto* made = static_cast<kxTestRelay*>(kxSigSlot_ctor(nullptr, true));
  made->uid = uid;
  return made;
}

}  // namespace

// A receiver hears the sender of its innermost slot call; once a nested call of the same receiver
// ends, it hears none until its next call, while another receiver's nested call leaves it alone.
TEST_F(SigSlotEmission, TheSenderOfNestedSlotCalls) {
  struct Case {
    bool sameReceiver;
    std::vector<std::string> expected;
  };
  // With the same receiver, first's nested call ends and first then sees no sender. With another
  // receiver, first still sees outer, uid 1.
  const Case cases[] = {{true, {"before:1", "3 from 2", "after:none"}}, {false, {"before:1", "4 from 2", "after:1"}}};
  for (const Case& c : cases) {
    heard.clear();
    kxTestRelay* outer = relay(1);
    kxTestRelay* inner = relay(2);
    kxTestRelay* first = relay(3);
    kxTestRelay* other = relay(4);
    kxTestRelay::inner = inner;
    kxSigSlot_connect(outer, "outer", first, "around", &kxTestRelay::around);
    kxSigSlot_connect(inner, "inner", c.sameReceiver ? first : other, "nested", &kxTestRelay::nested);
    kxSigSlot_emit(outer, "outer");
    EXPECT_EQ(heard, c.expected) << c.sameReceiver;
    // After the emission, first has no sender.
    EXPECT_EQ(kxSigSlot_getSender(first), nullptr);
    release({outer, inner, first, other});
  }
}

// The sender is told on the thread that runs the emission.
TEST_F(SigSlotEmission, AnotherThreadSeesNoSender) {
  kxTestRelay* sender = relay(1);
  kxTestRelay* receiver = relay(2);
  kxSigSlot_connect(sender, "go", receiver, "askedElsewhere", &kxTestRelay::askedElsewhere);
  kxSigSlot_emit(sender, "go");
  // The emitting thread sees sender 1, and the other thread sees none.
  EXPECT_EQ(heard, std::vector<std::string>{"here:1 there:none"});
  release({sender, receiver});
}

// An object's parts in emissions and its flags (dying; a copy's lack of signals at creation) share
// one word: a copy released while held, or in the deepest of nested emissions of its own, dies
// when the last of them ends, and tells its partners once.
TEST_F(SigSlotEmission, DeathWaitsForEveryHoldAndNestedEmission) {
  for (int depth : {0, 1, 3, 1000}) {
    heard.clear();
    kxSigSlot* source = kxSigSlot_ctor(nullptr, true);
    kxSigSlot* copy = kxSigSlot_newop();
    ASSERT_EQ(kxBaseClass_clone(source, copy), copy);
    // The clone carries the flag for having no signals at creation.
    ASSERT_TRUE(copy->signalState & kxSigSlotWithoutSignalsAtCreate);
    kxTestListener* watcher = listener(9);
    kxTestRelay* deepener = relay(8);
    kxSigSlot_connect(copy, "destroyed", watcher, "slotPlain", &kxTestListener::slotPlain);
    kxSigSlot_connect(copy, "deep", deepener, "deepen", &kxTestRelay::deepen);
    // Each hold keeps the copy alive past the release in deepen.
    for (int i = 0; i < depth; ++i) kxSigSlot_hold(copy);
    kxBaseClass_ref(copy);
    kxTestRelay::outer = copy;
    kxTestRelay::depthLeft = depth;
    kxSigSlot_emit(copy, "deep");  // released in the deepest call
    const std::vector<std::string> released{"released"};
    const std::vector<std::string> dead{"released", "plain:9"};
    // At depth 0 the copy dies as the only emission ends, and the watcher hears it. At any other
    // depth the holds keep it alive.
    EXPECT_EQ(heard, depth == 0 ? dead : released) << depth;
    for (int i = 0; i < depth; ++i) {
      EXPECT_EQ(heard, released) << depth;
      // While a hold remains, the copy is still alive and still flagged.
      EXPECT_TRUE(copy->signalState & kxSigSlotWithoutSignalsAtCreate);
      kxSigSlot_endHold(copy);
    }
    // Once the last endHold runs the copy has died, and the watcher heard it once.
    EXPECT_EQ(heard, dead) << depth;
    release({source, watcher, deepener});
  }
}
