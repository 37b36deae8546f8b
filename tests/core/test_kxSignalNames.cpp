#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "kxObject.h"
#include "kxSignalNames.h"
#include "kxSlot.h"
#include "kxTestObjects.h"

namespace {

using NameLog = std::vector<std::string>;

std::string slotNameOf(kxSigSlot* sender, const char* signalName, kxSigSlot* receiver) {
  const char* name = kxSigSlot_slotName(sender, signalName, receiver);
  return name ? name : "<null>";
}

std::string textOfName(kxString* name) { return name ? kxString_get(name) : "<null>"; }

}  // namespace

class SignalNames : public testing::Test {
  void SetUp() override { kxTestLog().clear(); }
};

// A literal name is one string for every signal and slot bearing it, kept for the process; any
// other name is a string of the signal's or slot's own. Both read the same.
TEST_F(SignalNames, ALiteralNameIsSharedAndAnyOtherIsOwn) {
  kxSigSlot* a = kxSigSlot_ctor(nullptr, true);
  kxSigSlot* b = kxSigSlot_ctor(nullptr, true);
  kxTestRecorder* heard = kxTestRecorder_new("heard");
  char formatted[16];
  std::snprintf(formatted, sizeof formatted, "%s", "tick");
  ASSERT_TRUE(kxSigSlot_connect(a, "tick", heard, "heardInt", &kxTestRecorder::heardInt));
  ASSERT_TRUE(kxSigSlot_connect(b, formatted, heard, formatted, &kxTestRecorder::heardInt));

  kxSignal* literal = kxSigSlot_findSignal(a, "tick");
  kxSignal* own = kxSigSlot_findSignal(b, "tick");
  ASSERT_NE(literal, nullptr);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(literal->name, kxSignalNames_shared("tick"));
  EXPECT_TRUE(kxOOP_isKeptForever(literal->name));
  EXPECT_FALSE(kxOOP_isKeptForever(own->name));
  EXPECT_EQ(kxSignalNames_shared(formatted), nullptr);
  EXPECT_EQ(textOfName(literal->name), "tick");
  EXPECT_EQ(textOfName(own->name), "tick");
  EXPECT_TRUE(kxBaseClass_isEqual(literal->name, own->name));
  EXPECT_EQ(slotNameOf(a, "tick", heard), "heardInt");
  EXPECT_EQ(slotNameOf(b, "tick", heard), "tick");
  EXPECT_EQ(kxSigSlot_slotName(a, "destroyed", heard), kxSigSlot_slotName(heard, "destroyed", a));
  EXPECT_EQ(slotNameOf(heard, "destroyed", a), "destroyed");

  kxSigSlot_emit(a, "tick", kxInt32(1));
  kxSigSlot_emit(b, formatted, kxInt32(2));
  EXPECT_EQ(kxTestLog(), (NameLog{"heard:1", "heard:2"}));
  for (kxSigSlot* s : std::initializer_list<kxSigSlot*>{a, b, heard}) kxOOP_release(s);
  EXPECT_EQ(textOfName(kxSignalNames_shared("tick")), "tick");
}

// Nothing releases an object kept for the process, from any holder.
TEST_F(SignalNames, AnObjectKeptForeverOutlivesItsHolders) {
  kxString* kept = kxString_ctor(nullptr, true);
  kxString_set(kept, "kept");
  kxOOP_keepForever(kept);
  kxBaseClass_ref(kept);
  kxOOP_release(kept);
  kxOOP_release(kept);
  kxBaseClass_unRef(kept);
  kxBaseClass_dealloc(kept);
  EXPECT_EQ(kxBaseClass_getRefCount(kept), kxOOP_keptForever);
  EXPECT_STREQ(kxString_get(kept), "kept");
  kept->refCount = 0;  // only the test may end what it kept
  kxOOP_release(kept);
}

// New signals and slots hold the shared empty name until they are named; copying a slot onto one
// whose name is shared gives it a name of its own and leaves the shared one as it was.
TEST_F(SignalNames, CopiesNeverWriteToASharedName) {
  kxSlot* fresh = kxSlot_ctor(nullptr, true);
  kxSignal* signal = kxSignal_ctor(nullptr, true);
  EXPECT_EQ(fresh->name, kxSignalNames_unnamed());
  EXPECT_EQ(signal->name, kxSignalNames_unnamed());
  EXPECT_EQ(kxString_length(fresh->name), 0);

  kxSlot* named = kxSlot_ctor(nullptr, true);
  ASSERT_TRUE(kxSignalNames_give(&named->name, "slotNamed"));
  ASSERT_TRUE(kxBaseClass_assign(fresh, named));
  EXPECT_NE(fresh->name, kxSignalNames_unnamed());
  EXPECT_EQ(textOfName(fresh->name), "slotNamed");
  EXPECT_EQ(kxString_length(kxSignalNames_unnamed()), 0);
  EXPECT_TRUE(kxBaseClass_isEqual(fresh, named));

  kxSlot* copy = kxSlot_newop();
  ASSERT_EQ(kxBaseClass_clone(named, copy), copy);
  EXPECT_NE(copy->name, named->name);
  EXPECT_FALSE(kxOOP_isKeptForever(copy->name));
  EXPECT_EQ(textOfName(copy->name), "slotNamed");
  for (kxBaseClass* o : std::initializer_list<kxBaseClass*>{fresh, signal, named, copy}) kxOOP_release(o);
  EXPECT_EQ(textOfName(kxSignalNames_shared("slotNamed")), "slotNamed");
}

// Lookups walk the signal table by the names' bytes; they find what the table's own search finds,
// for names that share prefixes, differ in case or hold bytes above 127.
TEST_F(SignalNames, LookupsFindWhatTheTableFinds) {
  const std::vector<std::string> names = {"a", "ab", "abc", "b", "B", "sigValueChanged", "sigValue", "\xc3\xa9t\xc3\xa9", "z"};
  const std::vector<std::string> probes = {"a",  "ab", "abc", "abcd", "", "A",   "b",  "B",
                                           "sigValueChanged", "sigValue", "sigValueChange", "\xc3\xa9t\xc3\xa9", "\xc3\xa9", "z", "zz"};
  kxSigSlot* object = kxSigSlot_ctor(nullptr, true);
  for (const std::string& name : names) ASSERT_NE(kxSigSlot_addSignal(object, name.c_str()), nullptr) << name;
  for (const std::string& probe : probes) {
    std::string copy = probe;  // a fresh address each time, so the lookup reads the texts
    kxSignal* found = kxSigSlot_findSignal(object, copy.c_str());
    bool known = std::find(names.begin(), names.end(), probe) != names.end();
    ASSERT_EQ(found != nullptr, known) << probe;
    if (found) {
      EXPECT_EQ(textOfName(found->name), probe);
      EXPECT_EQ(found, kxSigSlot_addSignal(object, probe.c_str())) << probe;
    }
  }
  kxOOP_release(object);
}

// A literal name looked up before its signal existed finds the signal once it is added under the
// same text from another address.
TEST_F(SignalNames, AnAbsenceRememberedEndsWhenTheSignalIsAdded) {
  kxSigSlot* sender = kxSigSlot_ctor(nullptr, true);
  kxTestRecorder* heard = kxTestRecorder_new("heard");
  kxSigSlot_emit(sender, "sigLater", kxInt32(1));
  char formatted[16];
  std::snprintf(formatted, sizeof formatted, "sig%s", "Later");
  ASSERT_TRUE(kxSigSlot_connect(sender, formatted, heard, "heardInt", &kxTestRecorder::heardInt));
  kxSigSlot_emit(sender, "sigLater", kxInt32(2));
  EXPECT_EQ(kxTestLog(), NameLog{"heard:2"});
  for (kxSigSlot* s : std::initializer_list<kxSigSlot*>{sender, heard}) kxOOP_release(s);
}

// An object's signals at creation are made one by one, each at its first lookup; an object that
// has looked them all up holds what one that made them at once would: each unblocked, without
// connections.
TEST_F(SignalNames, SignalsAtCreationAreMadeOneByOne) {
  kxObject* object = kxObject_ctor(nullptr, true);
  EXPECT_EQ(object->store, nullptr);
  ASSERT_NE(kxSigSlot_findSignal(object, "signameChanging"), nullptr);
  ASSERT_NE(object->store, nullptr);
  EXPECT_EQ(object->store->signalCount, 1);
  ASSERT_NE(kxSigSlot_findSignal(object, "signameChanged"), nullptr);
  EXPECT_EQ(object->store->signalCount, 2);
  for (const char* name : {"signameChanged", "signameChanging"}) {
    kxSignal* signal = kxSigSlot_findSignal(object, name);
    EXPECT_FALSE(signal->blocked) << name;
    EXPECT_EQ(kxSigSlot_connectionCount(object, name, nullptr), 0) << name;
  }
  EXPECT_EQ(object->store->signalCount, 2);
  kxOOP_release(object);
}
