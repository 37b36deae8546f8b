#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kxObject.h"
#include "kxTree.h"

// A sender whose signals carry declared argument types.
#define kxTypedSender_METHODS(X, C)       \
  X(C, SIGNAL, "toggled", bool)           \
  X(C, SIGNAL, "moved", kxInt32, kxInt32) \
  X(C, SIGNAL, "picked", kxObject*)       \
  X(C, SIGNAL, "ticked")
struct kxTypedSender : kxObject {
  KX_MEMBERS(kxTypedSender, kxObject)
};
KX_CLASS(kxTypedSender)
KX_DEFINE_CLASS(kxTypedSender)

// Records what its slots were called with.
#define kxTypedReceiver_METHODS(X, C)
struct kxTypedReceiver : kxObject {
  KX_MEMBERS(kxTypedReceiver, kxObject)
  kxInt32 calls;
  kxInt32 first;
  kxInt32 second;
};
KX_CLASS(kxTypedReceiver)
KX_DEFINE_CLASS(kxTypedReceiver)

namespace {

void onNothing(kxTypedReceiver* self) { ++self->calls; }
void onBool(kxTypedReceiver* self, bool value) { ++self->calls, self->first = value; }
void onInt(kxTypedReceiver* self, kxInt32 value) { ++self->calls, self->first = value; }
void onTwoInts(kxTypedReceiver* self, kxInt32 x, kxInt32 y) { ++self->calls, self->first = x, self->second = y; }
void onThreeInts(kxTypedReceiver* self, kxInt32, kxInt32, kxInt32) { ++self->calls; }
void onDouble(kxTypedReceiver* self, double) { ++self->calls; }
void onObject(kxTypedReceiver* self, kxObject* object) { ++self->calls, self->first = object != nullptr; }
void onTree(kxTypedReceiver* self, kxTree*) { ++self->calls; }

// Emits every declared signal once, through the checked form.
void emitAll(kxTypedSender* sender, kxObject* picked) {
  kxSigSlot_emit<"toggled">(sender, true);
  kxSigSlot_emit<"moved">(sender, kxInt32(3), kxInt32(4));
  kxSigSlot_emit<"picked">(sender, picked);
  kxSigSlot_emit<"ticked">(sender);
}

size_t occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

struct ConnectCase {
  const char* signal;
  kxSlotFunction slot;
  bool connects;
  kxInt32 calls;  // after one emission of each signal
  kxInt32 first;
  kxInt32 second;
};

}  // namespace

// Exact types connect and run; a slot of the leading arguments runs with them; any other slot is
// refused with one logged line instead of staying silently dead.
TEST(SignalTypes, ConnectChecksTheSlotAgainstTheDeclaredArguments) {
  const ConnectCase cases[] = {
      {"toggled", kxSlotFn(&onBool), true, 1, 1, 0},
      {"toggled", kxSlotFn(&onNothing), true, 1, 0, 0},
      {"toggled", kxSlotFn(&onInt), false, 0, 0, 0},
      {"moved", kxSlotFn(&onTwoInts), true, 1, 3, 4},
      {"moved", kxSlotFn(&onInt), true, 1, 3, 0},
      {"moved", kxSlotFn(&onNothing), true, 1, 0, 0},
      {"moved", kxSlotFn(&onThreeInts), false, 0, 0, 0},
      {"moved", kxSlotFn(&onDouble), false, 0, 0, 0},
      {"picked", kxSlotFn(&onObject), true, 1, 1, 0},
      {"picked", kxSlotFn(&onTree), true, 0, 0, 0},  // the picked object is no kxTree
      {"picked", kxSlotFn(&onBool), false, 0, 0, 0},
      {"ticked", kxSlotFn(&onNothing), true, 1, 0, 0},
      {"ticked", kxSlotFn(&onBool), false, 0, 0, 0},
  };
  kxObject* picked = kxObject_ctor(nullptr, true);
  for (const ConnectCase& c : cases) {
    kxTypedSender* sender = kxTypedSender_ctor(nullptr, true);
    kxTypedReceiver* receiver = kxTypedReceiver_ctor(nullptr, true);
    testing::internal::CaptureStdout();
    bool connected = kxSigSlot_connect(sender, c.signal, receiver, "slot", c.slot);
    std::string log = testing::internal::GetCapturedStdout();
    emitAll(sender, picked);
    SCOPED_TRACE(testing::Message() << c.signal << " case " << (&c - cases));
    EXPECT_EQ(connected, c.connects);
    EXPECT_EQ(occurrences(log, "cannot be connected"), c.connects ? 0u : 1u) << log;
    EXPECT_EQ(receiver->calls, c.calls);
    EXPECT_EQ(receiver->first, c.first);
    EXPECT_EQ(receiver->second, c.second);
    kxOOP_release(sender);
    kxOOP_release(receiver);
  }
  kxOOP_release(picked);
}

// A slot of the leading arguments is connected once, like any other, and is found by its own
// function.
TEST(SignalTypes, ASlotOfLeadingArgumentsIsAnOrdinaryConnection) {
  kxTypedSender* sender = kxTypedSender_ctor(nullptr, true);
  kxTypedReceiver* receiver = kxTypedReceiver_ctor(nullptr, true);
  EXPECT_TRUE(kxSigSlot_connect(sender, "moved", receiver, "onInt", &onInt));
  EXPECT_FALSE(kxSigSlot_connect(sender, "moved", receiver, "onInt", &onInt));
  EXPECT_TRUE(kxSigSlot_connectionExist(sender, "moved", receiver, &onInt));
  kxSigSlot_emit<"moved">(sender, kxInt32(7), kxInt32(8));
  EXPECT_EQ(receiver->calls, 1);
  EXPECT_EQ(receiver->first, 7);
  kxOOP_release(sender);
  kxOOP_release(receiver);
}

// A name the class chain does not declare can still be connected, and its emission reaches the
// slot; the name is logged once for the class.
TEST(SignalTypes, AnUndeclaredNameConnectsAndIsLoggedOnce) {
  kxTypedSender* sender = kxTypedSender_ctor(nullptr, true);
  kxTypedReceiver* receiver = kxTypedReceiver_ctor(nullptr, true);
  testing::internal::CaptureStdout();
  EXPECT_TRUE(kxSigSlot_connect(sender, "toggeldOnce", receiver, "onBool", &onBool));
  EXPECT_TRUE(kxSigSlot_connect(sender, "toggeldOnce", receiver, "onNothing", &onNothing));
  std::string log = testing::internal::GetCapturedStdout();
  EXPECT_EQ(occurrences(log, "\"toggeldOnce\""), 1u) << log;
  EXPECT_NE(log.find("kxTypedSender"), std::string::npos);
  kxSigSlot_emit(sender, "toggeldOnce", true);
  EXPECT_EQ(receiver->calls, 1);
  kxOOP_release(sender);
  kxOOP_release(receiver);
}

// A property's change signals count as declared; an object whose class declares no signals of
// its own uses names freely.
TEST(SignalTypes, PropertySignalsAndClassesWithoutSignalsAreNotLogged) {
  kxTypedSender* sender = kxTypedSender_ctor(nullptr, true);
  kxObject* plain = kxObject_ctor(nullptr, true);
  kxTypedReceiver* receiver = kxTypedReceiver_ctor(nullptr, true);
  kxInt32 value = 1;
  kxClassEngine<kxIntPropertyType>::ensureRegistered();
  ASSERT_TRUE(kxObject_setProperty(sender, "depthTyped", "kxInt", &value));
  testing::internal::CaptureStdout();
  EXPECT_TRUE(kxSigSlot_connect(sender, "sigdepthTypedChanged", receiver, "onInt", &onInt));
  EXPECT_TRUE(kxSigSlot_connect(plain, "anyNameTyped", receiver, "onInt", &onInt));
  std::string log = testing::internal::GetCapturedStdout();
  EXPECT_EQ(log, "");
  for (kxObject* object : std::vector<kxObject*>{sender, plain, receiver}) kxOOP_release(object);
}
