/*
 * Tests how signal and slot names are declared through the per-class method lists and how those
 * declarations govern lookup, blocking, connection and reporting. The two test classes form a
 * chain: kxSignalShouter inherits the speaker's declarations and adds one signal of its own. The
 * speaker supplies the sender and receiver objects for each test. Every object a test makes is
 * released at its end with kxOOP_release.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kxObject.h"
#include "kxSignal.h"

// Declares one signal made on its first connection and one it has from its creation.
#define kxSignalSpeaker_METHODS(X, C)       \
  X(C, NEW, void, slotHeard, kxInt32 value) \
  X(C, SIGNAL, "spoken", kxInt32)           \
  X(C, SIGNAL_AT_CREATE, "ready")
struct kxSignalSpeaker : kxObject {
  KX_MEMBERS(kxSignalSpeaker, kxObject)
  kxInt32 heard;
};
KX_CLASS(kxSignalSpeaker)
KX_DEFINE_CLASS(kxSignalSpeaker)
void kxSignalSpeaker::slotHeard(kxSignalSpeaker* self, kxInt32 value) { self->heard = value; }

// Adds a signal and overrides the slot; has a static slot outside its vtable.
#define kxSignalShouter_METHODS(X, C) \
  X(C, OVERRIDE, slotHeard)           \
  X(C, SIGNAL, "shouted")
struct kxSignalShouter : kxSignalSpeaker {
  KX_MEMBERS(kxSignalShouter, kxSignalSpeaker)
  static void slotCounted(kxSignalShouter* self, kxInt32 value);
};
KX_CLASS(kxSignalShouter)
KX_DEFINE_CLASS(kxSignalShouter)
void kxSignalShouter::slotHeard(kxSignalShouter* self, kxInt32 value) { self->heard = 2 * value; }
// This slot adds to heard rather than replacing it, so a test that seeds heard can tell that this
// slot ran rather than the doubling override.
void kxSignalShouter::slotCounted(kxSignalShouter* self, kxInt32 value) { self->heard += value; }

namespace {

std::string connectedSlotName(kxSigSlot* sender, const char* signalName, kxSigSlot* receiver) {
  // A null slot name becomes an empty string, so the test's EXPECT_EQ compares text rather than
  // pointers.
  const char* name = kxSigSlot_slotName(sender, signalName, receiver);
  return name ? name : "";
}

}  // namespace

TEST(SignalDeclarations, NamesAreDeclaredAlongTheClassChainAndByProperties) {
  kxSignalSpeaker* speaker = kxSignalSpeaker_ctor(nullptr, true);
  kxSignalShouter* shouter = kxSignalShouter_ctor(nullptr, true);
  // The last three names are declared nowhere in this file, so they must reach the shouter through
  // the kxObject chain.
  for (const char* name : {"spoken", "ready", "shouted", "destroyed", "sigPropertyChanged", "signameChanged"}) {
    EXPECT_TRUE(kxSigSlot_isDeclared(shouter, name)) << name;
  }
  EXPECT_FALSE(kxSigSlot_isDeclared(speaker, "shouted"));
  EXPECT_FALSE(kxSigSlot_isDeclared(speaker, "spokn"));
  // Both a null name and a null object are answered false rather than looked up.
  EXPECT_FALSE(kxSigSlot_isDeclared(speaker, nullptr));
  EXPECT_FALSE(kxSigSlot_isDeclared(nullptr, "spoken"));

  kxInt32 value = 1;
  // The int property type must be registered before "kxInt" can name it in setProperty.
  kxClassEngine<kxIntPropertyType>::ensureRegistered();
  ASSERT_TRUE(kxObject_setProperty(speaker, "depth", "kxInt", &value));
  EXPECT_TRUE(kxSigSlot_isDeclared(speaker, "sigdepthChanged"));
  EXPECT_TRUE(kxSigSlot_isDeclared(speaker, "sigdepthChanging"));
  // Setting the property declares its two signals on that speaker only; the shouter, though of a
  // subclass, gains neither.
  EXPECT_FALSE(kxSigSlot_isDeclared(shouter, "sigdepthChanged"));
  kxOOP_release(speaker);
  kxOOP_release(shouter);
}

// A signal at creation can be blocked before anything is connected; a declared one comes into
// being with its first connection, as an undeclared one does.
TEST(SignalDeclarations, SignalsAtCreationExistFromTheStartAndOthersFromTheirFirstConnection) {
  kxSignalShouter* shouter = kxSignalShouter_ctor(nullptr, true);
  ASSERT_NE(kxSigSlot_findSignal(shouter, "ready"), nullptr);
  EXPECT_FALSE(kxSigSlot_setSignalBlocked(shouter, "ready", true));
  EXPECT_TRUE(kxSigSlot_findSignal(shouter, "ready")->blocked);
  EXPECT_EQ(kxSigSlot_findSignal(shouter, "spoken"), nullptr);
  // Both calls return false, but only "ready" exists to take the flag; "spoken" is still not
  // created by the attempt.
  EXPECT_FALSE(kxSigSlot_setSignalBlocked(shouter, "spoken", true));
  EXPECT_EQ(kxSigSlot_findSignal(shouter, "spoken"), nullptr);

  auto* copy = static_cast<kxSignalShouter*>(kxOOP_copyObject(shouter));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(kxSigSlot_findSignal(copy, "ready"), nullptr);  // a copy has no signals
  kxOOP_release(copy);
  kxOOP_release(shouter);
}

// The slot is named once: its operation runs through the receiver's vtable, and the connection
// records the operation's name; a static member function outside the vtable is found as well.
TEST(SignalDeclarations, KxConnectTakesTheSlotByItsNameAlone) {
  kxSignalSpeaker* speaker = kxSignalSpeaker_ctor(nullptr, true);
  kxSignalShouter* shouter = kxSignalShouter_ctor(nullptr, true);
  kxSignalShouter* counter = kxSignalShouter_ctor(nullptr, true);
  EXPECT_TRUE(KX_CONNECT(speaker, "spoken", shouter, slotHeard));
  // The same receiver and slot a second time is refused.
  EXPECT_FALSE(KX_CONNECT(speaker, "spoken", shouter, slotHeard));
  EXPECT_TRUE(KX_CONNECT(speaker, "spoken", counter, slotCounted));
  // The counter is seeded with 1 so its added value is visible: emitting 5 gives the shouter 2*5 =
  // 10 through the override and the counter 1+5 = 6.
  counter->heard = 1;
  kxSigSlot_emit(speaker, "spoken", kxInt32(5));
  EXPECT_EQ(shouter->heard, 10);
  EXPECT_EQ(counter->heard, 6);
  EXPECT_EQ(connectedSlotName(speaker, "spoken", shouter), "slotHeard");
  EXPECT_EQ(connectedSlotName(speaker, "spoken", counter), "slotCounted");
  for (kxSigSlot* object : std::vector<kxSigSlot*>{speaker, shouter, counter}) kxOOP_release(object);
}

TEST(SignalDeclarations, AnUndeclaredNameIsReportedOncePerClass) {
  kxSignalSpeaker* speaker = kxSignalSpeaker_ctor(nullptr, true);
  testing::internal::CaptureStdout();
  // "spoken" is declared, so this call prints nothing.
  kxSigSlot_checkDeclared(speaker, "spoken", "connect");
  kxSigSlot_checkDeclared(speaker, "spokenTwice", "emit");
  kxSigSlot_checkDeclared(speaker, "spokenTwice", "connect");
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.find("\"spoken\""), std::string::npos);
  size_t first = out.find("\"spokenTwice\"");
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(out.find("kxSignalSpeaker"), std::string::npos);
  EXPECT_NE(out.find("emit"), std::string::npos);
  EXPECT_EQ(out.find("\"spokenTwice\"", first + 1), std::string::npos);
  kxOOP_release(speaker);
}
