/*
 * Tests kxObject's default names, name signals, dynamic properties added per object, static
 * properties declared per class, per-object property information and stored property values, and
 * how each survives clone and a stream write and read. The helpers build expected stream bytes by
 * hand: intBytes writes a big-endian 32-bit integer, textEntry a length that counts the
 * terminating zero followed by the text and the zero, stringRecord the whole record of a kxString
 * with uid 0, and entryObject one stored property entry. blockOf and readBlockObject call
 * kxObject's own write and read through its class vtable, so only kxObject's block is made or
 * consumed. Tests that change classes for good are guarded by kxTest_ranInFreshProcess.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kxOOPStartup.h"
#include "kxObserver.h"
#include "kxPropertyInfo.h"
#include "kxReference.h"
#include "kxStringSequence.h"
#include "kxTestFreshProcess.h"
#include "kxTestMemoryStream.h"
#include "kxTestObjects.h"

namespace {

using Log = std::vector<std::string>;

// Passing the object, not only its class record, lets the lookup find that object's dynamic
// properties too; with a null object they are missed, as DynamicProperties shows.
kxProperty* propertyOf(kxObject* object, const char* name) {
  return kxObject_getPropertyItem(object->classRecord, object, name);
}

std::string nameOf(kxObject* object) { return kxString_get(kxObject_getName(object)); }

std::vector<std::string> namesInObject(kxPropertyPtrArray* list) {
  std::vector<std::string> names;
  for (kxInt32 i = 0; i < kxContainer_getSize(list); ++i) {
    names.emplace_back(kxString_get(static_cast<kxProperty*>(kxArray_getAt(list, i))->name));
  }
  return names;
}

kxTestBytes objectBytes(std::initializer_list<kxTestBytes> parts) {
  kxTestBytes out;
  for (const kxTestBytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

kxTestBytes intBytes(kxInt32 value) {
  // Most significant byte first: 1 gives 00 00 00 01 and -1 gives four 0xff bytes.
  auto u = static_cast<kxUInt32>(value);
  return {kxUInt8(u >> 24), kxUInt8(u >> 16), kxUInt8(u >> 8), kxUInt8(u)};
}

kxTestBytes textEntry(const std::string& text) {
  // The length counts the terminating zero: "ab" gives 3, then 'a', 'b', 0.
  kxTestBytes out = intBytes(static_cast<kxInt32>(text.size() + 1));
  out.insert(out.end(), text.begin(), text.end());
  out.push_back(0);
  return out;
}

// The object record of a kxString with uid 0.
kxTestBytes stringRecord(const std::string& text) {
  kxTestBytes block = textEntry(text);
  // The record names kxString, lists its class chain from kxString up to kxBaseClass, carries the
  // text entry's byte size and ends with that entry.
  return objectBytes({textEntry("kxString"), intBytes(2), textEntry("kxString"), textEntry("kxBaseClass"), intBytes(4),
                      intBytes(static_cast<kxInt32>(block.size())), intBytes(1), intBytes(0), intBytes(1), block});
}

// kxObject's block of the object (subclasses without blocks of their own inherit none).
kxTestBytes blockOf(kxObject* object) {
  // A fresh stream makes the returned bytes hold this block and nothing else.
  kxTestMemoryStream memory;
  EXPECT_TRUE(kxObjectClass_Instance()->vtable->write(object, memory.stream));
  return memory.data();
}

bool readBlockObject(kxObject* object, const kxTestBytes& bytes) {
  kxTestMemoryStream memory(bytes);
  // A read that succeeds but leaves bytes unread still fails the test through the end-of-stream
  // check.
  bool read = kxObjectClass_Instance()->vtable->read(object, memory.stream, 1);
  EXPECT_TRUE(!read || kxBaseStream_isAtEnd(memory.stream));
  return read;
}

// One kxTestStore entry: name record, size, value bytes.
kxTestBytes entryObject(const std::string& name, const kxTestBytes& value) {
  // The size ahead of the value bytes lets a reader skip an entry for a property it does not have.
  return objectBytes({stringRecord(name), intBytes(static_cast<kxInt32>(value.size())), value});
}

}  // namespace

class Object : public testing::Test {
  // The object class's own property table is asked for before any object is made.
  void SetUp() override {
    // Test types are registered first, then kxObject's class, so the class table exists before any
    // object is made.
    kxTestObjects_registerTypes();
    kxClassEngine<kxObject>::ensureRegistered();
  }
};

// kxTestLate declares no methods of its own; it only receives properties added at run time.
#define kxTestLate_METHODS(X, C)
struct kxTestLate : kxObject {
  KX_MEMBERS(kxTestLate, kxObject)
};
KX_CLASS(kxTestLate)
KX_DEFINE_CLASS(kxTestLate)

// A stored property declared after objects of the class were written is in the next block.
TEST_F(Object, APropertyDeclaredLateIsWrittenNextTime) {
  if (kxTest_ranInFreshProcess()) return;  // the class keeps the property for good
  kxTestLate* object = kxTestLate_ctor(nullptr, true);
  kxString_set(kxObject_getName(object), "ab");
  // Before any stored property exists, the block is the name record alone.
  EXPECT_EQ(blockOf(object), stringRecord("ab"));
  ASSERT_TRUE(kxObject_addProperty(kxTestLateClass_Instance(), "late", "general", "kxInt", kxPropertyGetterOf(nullptr),
                                   kxPropertySetterOf(nullptr), 0, "kxTestLate", nullptr, nullptr, nullptr));
  // After the first stored property is added, the block carries a count of 1 and an entry holding
  // 0, a value the object never set.
  EXPECT_EQ(blockOf(object), objectBytes({stringRecord("ab"), intBytes(1), entryObject("late", intBytes(0))}));
  // A class that has stored properties already gets the next one too.
  ASSERT_TRUE(kxObject_addProperty(kxTestLateClass_Instance(), "later", "general", "kxInt", kxPropertyGetterOf(nullptr),
                                   kxPropertySetterOf(nullptr), 0, "kxTestLate", nullptr, nullptr, nullptr));
  // The second addition gives a count of 2 with the entries in declaration order.
  EXPECT_EQ(blockOf(object), objectBytes({stringRecord("ab"), intBytes(2), entryObject("late", intBytes(0)),
                                          entryObject("later", intBytes(0))}));
  kxOOP_release(object);
}

// The test runs in a process of its own, so the first object made here is the first of the
// process.
TEST(ObjectNames, DefaultNamesCountAcrossClasses) {
  if (kxTest_ranInFreshProcess()) return;
  kxObject* first = kxObject_ctor(nullptr, true);
  // One counter serves every class: 0, 1, 2 across kxObject and kxTestPlain, and the alias
  // replaces the class name in the prefix.
  EXPECT_EQ(nameOf(first), "kxObject_0");
  kxTestPlain* second = kxTestPlain_ctor(nullptr, true);
  EXPECT_EQ(nameOf(second), "kxTestPlain_1");
  kxOOP_setClassAlias("kxTestPlain", "Plain");
  kxTestPlain* third = kxTestPlain_ctor(nullptr, true);
  EXPECT_EQ(nameOf(third), "Plain_2");
  // Each object has a nonzero uid of its own.
  EXPECT_NE(first->uid, 0u);
  EXPECT_NE(first->uid, second->uid);
  for (kxObject* o : std::initializer_list<kxObject*>{first, second, third}) kxOOP_release(o);
}

TEST_F(Object, RenamingRunsTheSequenceOfName) {
  kxObject* object = kxObject_ctor(nullptr, true);
  kxTestRecorder* changing = kxTestRecorder_new("changing");
  kxTestRecorder* changed = kxTestRecorder_new("changed");
  struct Slot {
    static void changing(kxTestRecorder* self, kxString* value) {
      kxTestLog().push_back(std::string(self->label) + ":" + (value ? kxString_get(value) : "null") + " over " +
                            nameOf(static_cast<kxObject*>(kxSigSlot_getSender(self))));
    }
  };
  // Both signals go to the same slot, which logs the recorder's label, the new name and the
  // sender's name at that moment.
  kxSigSlot_connect(object, "signameChanging", changing, "heard", &Slot::changing);
  kxSigSlot_connect(object, "signameChanged", changed, "heard", &Slot::changing);
  const std::string givenName = nameOf(object);
  kxString* name = kxString_newString("renamed");
  kxObject_setName(object, name);
  // The changing entry shows the old default name, so it fires before the rename; the changed
  // entries show the new name.
  EXPECT_EQ(kxTestLog(), (Log{"changing:renamed over " + givenName, "changed:renamed over renamed",
                              "changed:renamed over renamed"}));
  EXPECT_EQ(nameOf(object), "renamed");

  kxTestLog().clear();
  // Setting the same text again fires nothing, and a null name is ignored, keeping "renamed".
  kxObject_setName(object, kxString_newString("renamed"));
  EXPECT_TRUE(kxTestLog().empty());
  kxObject_setName(object, nullptr);
  EXPECT_EQ(nameOf(object), "renamed");
  for (kxSigSlot* s : std::initializer_list<kxSigSlot*>{object, changing, changed}) kxOOP_release(s);
}

// A new object's name signals are made when first looked up; until then it behaves as if it had
// them: they are found, can be blocked, and connections to them are heard.
TEST_F(Object, NameSignalsOfANewObjectBehaveAsMade) {
  kxObject* object = kxObject_ctor(nullptr, true);
  for (const char* name : {"signameChanged", "signameChanging"}) {
    // Both name signals are found unblocked with no connections although the object never made
    // them; other signal names are not found.
    kxSignal* signal = kxSigSlot_findSignal(object, name);
    ASSERT_NE(signal, nullptr) << name;
    EXPECT_FALSE(signal->blocked);
    EXPECT_EQ(kxSigSlot_connectionCount(object, name, nullptr), 0);
  }
  EXPECT_EQ(kxSigSlot_findSignal(object, "sigOtherChanged"), nullptr);

  kxObject* blocked = kxObject_ctor(nullptr, true);
  // Blocking works before the signal was ever looked up: after the rename only the changing
  // connection is heard.
  EXPECT_FALSE(kxSigSlot_setSignalBlocked(blocked, "signameChanged", true));
  kxTestRecorder* heard = kxTestRecorder_new("heard");
  kxSigSlot_connect(blocked, "signameChanged", heard, "heard", &kxTestRecorder::heardString);
  kxSigSlot_connect(blocked, "signameChanging", heard, "heard", &kxTestRecorder::heardString);
  kxObject_setName(blocked, kxString_newString("renamed"));
  EXPECT_EQ(kxTestLog(), Log{"heard:renamed"});  // the changing signal only
  for (kxSigSlot* s : std::initializer_list<kxSigSlot*>{object, blocked, heard}) kxOOP_release(s);
}

// Renaming an object that nobody listens to leaves its name signals as they were at creation:
// they are found, blocked and heard afterwards as on a new object.
TEST_F(Object, NameSignalsAfterAQuietRenameBehaveAsMade) {
  kxObject* object = kxObject_ctor(nullptr, true);
  kxObject_setName(object, kxString_newString("first"));
  for (const char* name : {"signameChanged", "signameChanging"}) {
    kxSignal* signal = kxSigSlot_findSignal(object, name);
    ASSERT_NE(signal, nullptr) << name;
    EXPECT_FALSE(signal->blocked);
  }
  // The quiet rename left the signals as on a new object, so blocking still takes effect on the
  // next rename.
  EXPECT_FALSE(kxSigSlot_setSignalBlocked(object, "signameChanged", true));
  kxTestRecorder* heard = kxTestRecorder_new("heard");
  kxSigSlot_connect(object, "signameChanged", heard, "heard", &kxTestRecorder::heardString);
  kxSigSlot_connect(object, "signameChanging", heard, "heard", &kxTestRecorder::heardString);
  kxObject_setName(object, kxString_newString("second"));
  EXPECT_EQ(kxTestLog(), Log{"heard:second"});
  // Unblocking lets signameChanged reach the recorder again on the third rename.
  kxSigSlot_setSignalBlocked(object, "signameChanged", false);
  kxObject_setName(object, kxString_newString("third"));
  EXPECT_EQ(kxTestLog(), (Log{"heard:second", "heard:third", "heard:third", "heard:third"}));
  for (kxSigSlot* s : std::initializer_list<kxSigSlot*>{object, heard}) kxOOP_release(s);
}

// Receivers of the name property's signals hear every new object get its name.
TEST_F(Object, NamePropertyReceiversHearNewObjects) {
  // With a null object the class's static "name" property is returned; its signal is shared by
  // every object.
  kxProperty* name = kxObject_getPropertyItem(kxObjectClass_Instance(), nullptr, "name");
  kxTestRecorder* heard = kxTestRecorder_new("heard");
  kxSigSlot_connect(name, "sigPropertyChanged", heard, "heard", &kxTestRecorder::heardProperty);
  kxObject* object = kxObject_ctor(nullptr, true);
  // Constructing an object emits the name property's sigPropertyChanged, logged as the default
  // name followed by ".name".
  EXPECT_EQ(kxTestLog(), Log{"heard:" + nameOf(object) + ".name"});
  kxSigSlot_setSignalBlocked(name, "sigPropertyChanged", true);
  // With that signal blocked, an object is made silently yet still has its own name signals.
  kxObject* quiet = kxObject_ctor(nullptr, true);
  EXPECT_EQ(kxTestLog().size(), 1u);
  EXPECT_NE(kxSigSlot_findSignal(quiet, "signameChanged"), nullptr);
  kxSigSlot_setSignalBlocked(name, "sigPropertyChanged", false);
  // Unblocking and disconnecting restore the class-wide property so objects made in later tests
  // don't reach this recorder.
  kxSigSlot_disconnectSignal(name, "sigPropertyChanged");
  for (kxSigSlot* s : std::initializer_list<kxSigSlot*>{object, quiet, heard}) kxOOP_release(s);
}

// The dynamic properties and the object's own property information are made on first use, in a
// new object as in a copy of one that had none.
// The text of a default name is made when the name is first used; it is the one of the number
// drawn at creation, also in a copy or a block made before anyone read it.
TEST_F(Object, ADefaultNameUsedLateIsTheOneOfItsCreation) {
  kxObject* first = kxObject_ctor(nullptr, true);
  kxObject* second = kxObject_ctor(nullptr, true);
  kxObject* copy = kxObject_newop();
  kxBaseClass_clone(first, copy);
  kxTestBytes block = blockOf(second);
  std::string secondName = nameOf(second);
  std::string firstName = nameOf(first);
  ASSERT_EQ(firstName.rfind("kxObject_", 0), 0u);
  // The number is the text after the 9-character "kxObject_" prefix: if first is kxObject_7,
  // second must be kxObject_8.
  EXPECT_EQ(secondName, "kxObject_" + std::to_string(std::stoi(firstName.substr(9)) + 1));
  EXPECT_EQ(nameOf(copy), firstName);
  // The block, made before the name was ever read, already records second's number.
  EXPECT_EQ(block, stringRecord(secondName));
  for (kxObject* o : {first, second, copy}) kxOOP_release(o);
}

TEST_F(Object, TablesMadeOnFirstUse) {
  kxObject* source = kxObject_ctor(nullptr, true);
  kxObject* copy = kxObject_newop();
  kxBaseClass_clone(source, copy);
  for (kxObject* object : {source, copy}) {
    kxPropertyPtrArray* list = kxPropertyPtrArray_ctor(nullptr, true);
    kxObject_getDynamicProperties(object, list);
    EXPECT_EQ(kxContainer_getSize(list), 0);
    // The "name" property information is available without anything set up first.
    EXPECT_FALSE(kxPropertyInfo_isNull(kxObject_getObjectPropertyInfo(object, "name")));
    kxInt32 two = 2;
    // Setting an unknown name with a known type creates the dynamic property "count".
    ASSERT_TRUE(kxObject_setProperty(object, "count", "kxInt", &two));
    kxObject_getDynamicProperties(object, list);
    EXPECT_EQ(namesInObject(list), std::vector<std::string>{"count"});
    EXPECT_TRUE(kxObject_setObjectPropertyInfo(object, "count", "Count", nullptr, nullptr, nullptr, nullptr));
    EXPECT_STREQ(kxString_get(kxPropertyInfo_getAlias(kxObject_getObjectPropertyInfo(object, "count"))), "Count");
    kxOOP_release(list);
  }
  kxOOP_release(source);
  kxOOP_release(copy);
}

// What most objects never use costs them one pointer: the stored values, the dynamic properties
// and the object's own property information wait in one side table made by the first of them.
TEST_F(Object, AnObjectCarriesOnlyItsCore) {
  // Fixes the layout: kxSigSlot is 40 bytes and kxObject adds at most 56 - 40 = 16.
  EXPECT_EQ(sizeof(kxSigSlot), 40u);
  EXPECT_LE(sizeof(kxObject), 56u);
}

// Whichever part comes first and whichever the object never uses, each keeps its value in the
// object, in a copy of it and (the name and stored values) through its stream.
TEST_F(Object, PartsMadeOnFirstUseInAnyOrderStayTheObjects) {
  enum Use { ReadName, SetName, Dynamic, Info, Stored };
  // Each order applies some uses to a fresh kxTestStore before cloning and streaming it; the empty
  // order checks an untouched object.
  const std::vector<std::vector<Use>> orders = {{},
                                                {ReadName},
                                                {SetName},
                                                {Dynamic},
                                                {Info},
                                                {Stored},
                                                {Dynamic, ReadName},
                                                {Info, SetName},
                                                {Stored, Info, ReadName},
                                                {SetName, Dynamic, Stored, Info}};
  for (const std::vector<Use>& order : orders) {
    kxTestStore* object = kxTestStore_ctor(nullptr, true);
    // The expected default name is built from the class alias and the number drawn at creation.
    std::string name = std::string(kxOOP_getClassAlias("kxTestStore")) + "_" + std::to_string(object->nameNumber);
    bool dynamic = false;
    bool info = false;
    kxInt32 stored = 0;
    for (Use use : order) {
      kxInt32 value = 5;
      if (use == ReadName) {
        EXPECT_EQ(nameOf(object), name);
      }
      // SetName also changes the expected name to "named".
      if (use == SetName) kxObject_setName(object, kxStringKey((name = "named").c_str()).get());
      if (use == Dynamic) dynamic = kxObject_setProperty(object, "count", "kxInt", &value);
      if (use == Info) info = kxObject_setObjectPropertyInfo(object, "i", "Alias", nullptr, nullptr, nullptr, nullptr);
      // stored keeps 5 only when setValue succeeds; otherwise the expected value stays 0.
      if (use == Stored) stored = kxProperty_setValue(propertyOf(object, "i"), object, &value) ? value : 0;
    }
    auto* copy = static_cast<kxTestStore*>(kxBaseClass_clone(object, kxTestStore_newop()));
    kxTestMemoryStream memory;
    ASSERT_TRUE(kxBaseClass_writeObject(object, memory.stream));
    kxTestStore* read = kxTestStore_ctor(nullptr, true);
    // The stream is rewound so the read starts from the first byte written.
    kxBaseStream_goToBegin(memory.stream);
    ASSERT_TRUE(kxBaseClass_readObject(read, memory.stream));
    for (kxTestStore* each : {object, copy, read}) {
      SCOPED_TRACE(testing::Message() << order.size() << " uses, " << (each == object ? "object" : each == copy ? "copy" : "read"));
      EXPECT_EQ(nameOf(each), name);
      kxInt32 value = -1;
      EXPECT_TRUE(kxObject_getProperty(each, "i", nullptr, &value));
      EXPECT_EQ(value, stored);
      // Dynamic properties and property information are compared only on the object and its copy,
      // not on the object read back.
      if (each == read) continue;
      EXPECT_EQ(propertyOf(each, "count") != nullptr, dynamic);
      EXPECT_EQ(std::string(kxString_get(kxPropertyInfo_getAlias(kxObject_getObjectPropertyInfo(each, "i")))) == "Alias",
                info);
    }
    for (kxObject* o : std::initializer_list<kxObject*>{object, copy, read}) kxOOP_release(o);
  }
}

// New objects have no table of stored values until they store one.
TEST_F(Object, StoredValuesStayEachObjectsOwn) {
  kxTestStore* first = kxTestStore_ctor(nullptr, true);
  kxTestStore* second = kxTestStore_ctor(nullptr, true);
  kxTestStore* copy = kxTestStore_newop();
  // The copy is cloned from second before any value is set, so setting the copy's value must leave
  // second at 0.
  kxBaseClass_clone(second, copy);
  const kxInt32 values[] = {7, 9};
  kxProperty_setValue(propertyOf(first, "i"), first, &values[0]);
  kxProperty_setValue(propertyOf(copy, "i"), copy, &values[1]);
  const std::pair<kxTestStore*, kxInt32> expected[] = {{first, 7}, {second, 0}, {copy, 9}};
  for (const auto& [store, value] : expected) {
    kxInt32 read = -1;
    EXPECT_TRUE(kxObject_getProperty(store, "i", nullptr, &read));
    EXPECT_EQ(read, value);
  }
  for (kxObject* o : std::initializer_list<kxObject*>{first, second, copy}) kxOOP_release(o);
}

TEST_F(Object, DynamicProperties) {
  kxObject* object = kxObject_ctor(nullptr, true);
  kxTestRecorder* heard = kxTestRecorder_new("heard");
  kxSigSlot_connect(object, "sigPropertyChanged", heard, "heard", &kxTestRecorder::heardText);
  kxInt32 one = 1;
  // Creating a dynamic property fires nothing; only a later change of its value does.
  ASSERT_TRUE(kxObject_setProperty(object, "count", "kxInt", &one));
  EXPECT_TRUE(kxTestLog().empty());
  kxInt32 value = 0;
  // The type text passed to getProperty is not checked here, so "ignored" still reads the value.
  EXPECT_TRUE(kxObject_getProperty(object, "count", "ignored", &value));
  EXPECT_EQ(value, 1);

  kxTestRecorder* changing = kxTestRecorder_new("changing");
  kxTestRecorder* changed = kxTestRecorder_new("changed");
  kxSigSlot_connect(object, "sigcountChanging", changing, "heard", &kxTestRecorder::heardInt);
  kxSigSlot_connect(object, "sigcountChanged", changed, "heard", &kxTestRecorder::heardInt);
  kxInt32 two = 2;
  ASSERT_TRUE(kxObject_setProperty(object, "count", "kxInt", &two));
  // A change fires the property's changing and changed signals with the new value, then
  // sigPropertyChanged with the property name.
  EXPECT_EQ(kxTestLog(), (Log{"changing:2", "changed:2", "heard:count"}));

  // haveProperty checks only the class's static properties, so the dynamic "count" is not found
  // there.
  EXPECT_FALSE(kxObject_haveProperty(object->classRecord, "count"));
  EXPECT_TRUE(kxObject_haveProperty(object->classRecord, "name"));
  EXPECT_NE(kxObject_getPropertyItem(object->classRecord, object, "count"), nullptr);
  EXPECT_EQ(kxObject_getPropertyItem(object->classRecord, nullptr, "count"), nullptr);
  EXPECT_FALSE(kxObject_getProperty(object, "missing", nullptr, &value));

  // An unknown type, a null type or a null name all fail and create nothing.
  EXPECT_FALSE(kxObject_setProperty(object, "other", "kxNothing", &one));
  EXPECT_FALSE(kxObject_setProperty(object, "other", nullptr, &one));
  EXPECT_FALSE(kxObject_setProperty(object, nullptr, "kxInt", &one));
  EXPECT_EQ(propertyOf(object, "other"), nullptr);
  for (kxSigSlot* s : std::initializer_list<kxSigSlot*>{object, heard, changing, changed}) kxOOP_release(s);
}

// A caller may hand a temporary to an operation that first makes objects (a dialog built around
// a folder it is given): making, naming, cloning and looking up properties must not advance the
// ring, or the temporary is overwritten before it is read.
TEST_F(Object, MakingObjectsAndReadingPropertiesLeavesTheRingAlone) {
  kxString* held = kxString_newString("/a/folder/");
  std::vector<kxObject*> made;
  // 300 rounds would lap the 256-slot ring of temporaries if any of these calls drew a new one.
  for (int i = 0; i < 300; ++i) {
    kxTestGizmo* gizmo = kxTestGizmo_ctor(nullptr, true);
    made.push_back(gizmo);
    kxInt32 value = i;
    ASSERT_TRUE(kxObject_setProperty(gizmo, "__path", "kxString", held));
    ASSERT_TRUE(kxObject_setProperty(gizmo, "count", "kxInt", &value));
    EXPECT_TRUE(kxObject_getProperty(gizmo, "count", "kxInt", &value));
    // Renaming an object to its own name is included among the calls that must draw no temporary.
    kxObject_setName(gizmo, kxObject_getName(gizmo));
    auto* copy = static_cast<kxObject*>(kxBaseClass_clone(gizmo, kxTestGizmo_newop()));
    if (copy) made.push_back(copy);
  }
  EXPECT_STREQ(kxString_get(held), "/a/folder/");
  kxString* path = nullptr;
  EXPECT_TRUE(kxObject_getProperty(made.back(), "__path", "kxString", &path));
  EXPECT_STREQ(kxString_get(path), "/a/folder/");
  // Only the caller's own temporaries move the ring: the 256th from here is the held one again.
  for (int i = 1; i < 256; ++i) kxString_newString("x");
  // held was drawn, then 255 more, so the next one is slot 256 back at held, proving nothing above
  // moved the ring.
  EXPECT_EQ(kxString_newString("again"), held);
  for (kxObject* object : made) kxOOP_release(object);
}

TEST_F(Object, AStaticPropertyHidesADynamicOne) {
  kxTestWidget* widget = kxTestWidget_ctor(nullptr, true);
  kxInt32 three = 3;
  // The static "level" takes the value and writes widget->level; no dynamic property is made.
  EXPECT_TRUE(kxObject_setProperty(widget, "level", "kxString", &three));
  EXPECT_EQ(widget->level, 3);
  EXPECT_FALSE(kxProperty_isDynamic(propertyOf(widget, "level")));
  kxPropertyPtrArray* list = kxPropertyPtrArray_ctor(nullptr, true);
  kxObject_getDynamicProperties(widget, list);
  EXPECT_EQ(kxContainer_getSize(list), 0);
  kxOOP_release(list);
  kxOOP_release(widget);
}

TEST_F(Object, PropertyListsAreInDeclarationOrder) {
  kxTestPlain* plain = kxTestPlain_ctor(nullptr, true);
  kxInt32 zero = 0;
  for (const char* name : {"zeta", "alpha", "mid"}) ASSERT_TRUE(kxObject_setProperty(plain, name, "kxInt", &zero));
  kxPropertyPtrArray* list = kxPropertyPtrArray_ctor(nullptr, true);
  kxObject_getProperties(plain, list);
  // Dynamic properties are listed in creation order, not sorted by name.
  EXPECT_EQ(namesInObject(list), (std::vector<std::string>{"zeta", "alpha", "mid"}));
  kxObject_getDynamicProperties(plain, list);
  EXPECT_EQ(namesInObject(list), (std::vector<std::string>{"zeta", "alpha", "mid"}));

  kxTestStore* store = kxTestStore_ctor(nullptr, true);
  ASSERT_TRUE(kxObject_setProperty(store, "extra", "kxInt", &zero));
  EXPECT_EQ(propertyOf(store, "extra")->index, 14);
  kxObject_getStaticProperties(store->classRecord, list);
  std::vector<std::string> declared;
  for (const kxTestStoreProperty& p : kxTestStoreProperties()) declared.emplace_back(p.name);
  EXPECT_EQ(namesInObject(list), declared);
  // getProperties lists the declared properties in declaration order, then the dynamic one.
  kxObject_getProperties(store, list);
  declared.emplace_back("extra");
  EXPECT_EQ(namesInObject(list), declared);

  kxObject_getStaticProperties(kxObjectClass_Instance(), list);
  EXPECT_EQ(namesInObject(list), std::vector<std::string>{"name"});
  kxObject_getStaticProperties(kxStringClass_Instance(), list);
  // kxString lists only "name" among its static properties, as kxObject does.
  EXPECT_EQ(namesInObject(list), std::vector<std::string>{"name"});
  kxOOP_release(list);
  kxOOP_release(store);
  kxOOP_release(plain);
}

TEST_F(Object, Declarations) {
  if (kxTest_ranInFreshProcess()) return;  // declares properties on a shared test class for good
  kxTestPlain* plain = kxTestPlain_ctor(nullptr, true);
  kxClassRecord* record = plain->classRecord;
  auto declare = [&](const std::string& name, const char* type, const char* className) {
    // Declares on kxTestPlain's record with empty getter and setter, so only the checks on name,
    // type and owner class decide the result.
    return kxObject_addProperty(record, name.c_str(), "c", type, {}, {}, 0, className, nullptr, nullptr, nullptr);
  };
  EXPECT_TRUE(declare("fine", "kxInt", "kxTestPlain"));
  // A second declaration of the same name fails, as does reusing the inherited "name".
  EXPECT_FALSE(declare("fine", "kxInt", "kxTestPlain"));
  EXPECT_FALSE(declare("name", "kxString", "kxTestPlain"));
  EXPECT_FALSE(declare("x", "kxNothing", "kxTestPlain"));
  EXPECT_FALSE(declare("x", "kxChar*", "kxTestPlain"));
  EXPECT_FALSE(declare("x", "kxInt", "kxNoSuchClass"));
  EXPECT_FALSE(kxObject_addProperty(kxStringClass_Instance(), "x", "c", "kxInt", {}, {}, 0, "kxTestPlain", nullptr,
                                    nullptr, nullptr));

  // Signal names are formed in 128 bytes: a name of 116 bytes fits, 117 does not.
  EXPECT_TRUE(declare(std::string(116, 'n'), "kxInt", "kxTestPlain"));
  EXPECT_FALSE(declare(std::string(117, 'm'), "kxInt", "kxTestPlain"));
  // Overlong type and class names are refused as well.
  EXPECT_FALSE(declare("y", std::string(244, 't').c_str(), "kxTestPlain"));
  EXPECT_FALSE(declare("y", "kxInt", std::string(256, 'k').c_str()));
  kxProperty* longest = propertyOf(plain, std::string(116, 'n').c_str());
  ASSERT_NE(longest, nullptr);
  EXPECT_EQ(std::string(kxString_get(longest->changingSignal)), "sig" + std::string(116, 'n') + "Changing");

  kxInt32 zero = 0;
  EXPECT_TRUE(kxObject_setProperty(plain, std::string(116, 'd').c_str(), "kxInt", &zero));
  // Dynamic properties keep the same 116-byte name limit, and an overlong type fails.
  EXPECT_FALSE(kxObject_setProperty(plain, std::string(117, 'd').c_str(), "kxInt", &zero));
  EXPECT_FALSE(kxObject_setProperty(plain, "d", std::string(300, 't').c_str(), &zero));
  kxOOP_release(plain);
}

TEST_F(Object, AClonesHasTheSameNameAndPropertiesAndNoConnections) {
  kxTestStore* store = kxTestStore_ctor(nullptr, true);
  kxString_set(kxObject_getName(store), "source");
  kxInt32 seven = 7;
  kxProperty_setValue(propertyOf(store, "i"), store, &seven);
  kxProperty_setValue(propertyOf(store, "s"), store, kxString_newString("text"));
  ASSERT_TRUE(kxObject_setProperty(store, "dyn", "kxString", kxString_newString("d")));
  kxObject_setObjectPropertyInfo(store, "dyn", "Dyn", nullptr, nullptr, nullptr, nullptr);
  kxTestRecorder* heard = kxTestRecorder_new("heard");
  kxSigSlot_connect(store, "sigiChanged", heard, "heard", &kxTestRecorder::heardInt);

  auto* copy = static_cast<kxTestStore*>(kxBaseClass_clone(store, kxTestStore_newop()));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(nameOf(copy), "source");
  // The copy has its own name string with the same text.
  EXPECT_NE(kxObject_getName(copy), kxObject_getName(store));
  kxInt32 value = 0;
  kxString* text = nullptr;
  EXPECT_TRUE(kxObject_getProperty(copy, "i", nullptr, &value));
  EXPECT_EQ(value, 7);
  EXPECT_TRUE(kxObject_getProperty(copy, "s", nullptr, &text));
  EXPECT_STREQ(kxString_get(text), "text");
  kxString* original = nullptr;
  kxObject_getProperty(store, "s", nullptr, &original);
  // The copy's string property is a distinct kxString holding the same text.
  EXPECT_NE(text, original);
  EXPECT_TRUE(kxObject_getProperty(copy, "dyn", nullptr, &text));
  EXPECT_STREQ(kxString_get(text), "d");
  EXPECT_STREQ(kxString_get(kxPropertyInfo_getAlias(kxObject_getObjectPropertyInfo(copy, "dyn"))), "Dyn");

  kxInt32 eight = 8;
  kxProperty_setValue(propertyOf(copy, "i"), copy, &eight);
  // The clone has no connections, so changing its "i" logs nothing, and the source keeps 7.
  EXPECT_TRUE(kxTestLog().empty());
  kxObject_getProperty(store, "i", nullptr, &value);
  EXPECT_EQ(value, 7);
  kxOOP_release(store);
  kxOOP_release(copy);
  kxOOP_release(heard);
}

TEST_F(Object, TheBlockOfAKxObjectIsItsName) {
  kxObject* object = kxObject_ctor(nullptr, true);
  kxString_set(kxObject_getName(object), "ab");
  kxTestBytes expected = stringRecord("ab");
  // stringRecord("ab") must equal this literal, so a change to the helper cannot mask a change in
  // the format.
  EXPECT_EQ(expected,
            (kxTestBytes{0,   0,   0,   9,   'k', 'x', 'S', 't', 'r', 'i', 'n', 'g', 0, 0,   0,   0,   2,   0,   0,
                         0,   9,   'k', 'x', 'S', 't', 'r', 'i', 'n', 'g', 0,   0,   0, 0,   12,  'k', 'x', 'B', 'a',
                         's', 'e', 'C', 'l', 'a', 's', 's', 0,   0,   0,   0,   4,   0, 0,   0,   7,   0,   0,   0,
                         1,   0,   0,   0,   0,   0,   0,   0,   1,   0,   0,   0,   3, 'a', 'b', 0}));
  EXPECT_EQ(blockOf(object), expected);

  kxObject* reader = kxObject_ctor(nullptr, true);
  // Reading the block into another object gives it the name "ab".
  ASSERT_TRUE(readBlockObject(reader, expected));
  EXPECT_EQ(nameOf(reader), "ab");
  kxOOP_release(reader);
  kxOOP_release(object);
}

TEST_F(Object, StoredPropertiesRoundTrip) {
  kxTestStore* store = kxTestStore_ctor(nullptr, true);
  kxString_set(kxObject_getName(store), "s1");
  kxInt32 i = -5;
  double f = 0.25;
  bool b = true;
  kxProperty_setValue(propertyOf(store, "i"), store, &i);
  kxProperty_setValue(propertyOf(store, "f"), store, &f);
  kxProperty_setValue(propertyOf(store, "b"), store, &b);
  kxProperty_setValue(propertyOf(store, "s"), store, kxString_newString("stored"));
  kxStringSequence* choice = kxStringSequence_ctor(nullptr, true);
  kxStringArray* options = kxStringArray_ctor(nullptr, true);
  kxArray_pushBack(options, kxString_newString("a"));
  kxArray_pushBack(options, kxString_newString("b"));
  kxStringSequence_setStringArray(choice, options);
  // Index 1 selects "b", which must survive the round trip.
  kxStringSequence_setCurrentIndex(choice, 1);
  kxProperty_setValue(propertyOf(store, "q"), store, choice);

  kxTestMemoryStream memory;
  ASSERT_TRUE(kxBaseClass_writeObject(store, memory.stream));
  auto* back = static_cast<kxTestStore*>(kxOOP_newFromName("kxTestStore"));
  kxBaseStream_goToBegin(memory.stream);
  ASSERT_TRUE(kxBaseClass_readObject(back, memory.stream));
  // Reading must consume every byte written.
  EXPECT_TRUE(kxBaseStream_isAtEnd(memory.stream));
  EXPECT_EQ(nameOf(back), "s1");
  // "u" and "c" are never set and are compared at their defaults; "q" is checked through its
  // current string.
  for (const char* name : {"i", "u", "c", "b", "f", "s"}) {
    EXPECT_TRUE(kxProperty_compareValueFromObjects(propertyOf(store, name), store, back)) << name;
  }
  kxStringSequence* read = nullptr;
  kxObject_getProperty(back, "q", nullptr, &read);
  kxString* chosen = kxString_newString("");
  EXPECT_TRUE(kxStringSequence_getCurrentString(read, chosen));
  EXPECT_STREQ(kxString_get(chosen), "b");

  // The block: the name, then kxTestStore's count and its entries in declaration order.
  kxTestBytes block = blockOf(store);
  // The block starts with the name, a count of 14 and "i" as the first entry holding -5.
  kxTestBytes head = objectBytes({stringRecord("s1"), intBytes(14), entryObject("i", intBytes(-5))});
  ASSERT_GE(block.size(), head.size());
  EXPECT_EQ(kxTestBytes(block.begin(), block.begin() + static_cast<long>(head.size())), head);
  kxOOP_release(choice);
  kxOOP_release(store);
  kxOOP_release(back);
}

TEST_F(Object, EntriesTheReaderLacksAreSkippedBySize) {
  kxTestStore* reader = kxTestStore_ctor(nullptr, true);
  kxTestBytes block = objectBytes(
      {stringRecord("n"), intBytes(2), entryObject("unknown", {1, 2, 3, 4, 5}), entryObject("i", intBytes(42))});
  ASSERT_TRUE(readBlockObject(reader, block));
  kxInt32 value = 0;
  kxObject_getProperty(reader, "i", nullptr, &value);
  EXPECT_EQ(value, 42);
  EXPECT_EQ(nameOf(reader), "n");
  kxOOP_release(reader);
}

// Bad counts and sizes fail the read; the object stays whole and usable.
TEST_F(Object, BadPropertyStreamsFailCleanly) {
  const kxTestBytes name = stringRecord("n");
  // The cases cover a negative and a huge count, sizes -4, 3 and 9 for the int "i", an unknown
  // entry whose size runs past the data, a value cut short, a missing size and a name record cut
  // by two bytes.
  const kxTestBytes cases[] = {
      objectBytes({name, intBytes(-1)}),
      objectBytes({name, intBytes(1000000)}),
      objectBytes({name, intBytes(1), stringRecord("i"), intBytes(-4), intBytes(1)}),
      objectBytes({name, intBytes(1), stringRecord("i"), intBytes(3), intBytes(1)}),
      objectBytes({name, intBytes(1), stringRecord("i"), intBytes(9), intBytes(1), intBytes(2), {0}}),
      objectBytes({name, intBytes(1), stringRecord("zz"), intBytes(100), intBytes(1)}),
      objectBytes({name, intBytes(1), stringRecord("i"), intBytes(4), {0, 0}}),
      objectBytes({name, intBytes(1), stringRecord("i")}),
      kxTestBytes(name.begin(), name.end() - 2),
  };
  for (const kxTestBytes& bytes : cases) {
    kxTestStore* reader = kxTestStore_ctor(nullptr, true);
    EXPECT_FALSE(readBlockObject(reader, bytes)) << bytes.size();
    kxInt32 five = 5;
    // After a failed read the object still takes a value and a name, and still writes.
    kxProperty_setValue(propertyOf(reader, "i"), reader, &five);
    kxObject_setName(reader, kxString_newString("usable"));
    EXPECT_EQ(nameOf(reader), "usable");
    kxTestMemoryStream again;
    EXPECT_TRUE(kxBaseClass_writeObject(reader, again.stream));
    kxOOP_release(reader);
  }
}

TEST_F(Object, AFreedClassStaysConstructible) {
  if (kxTest_ranInFreshProcess()) return;  // a freed class is never registered again
  kxTestGadget* before = kxTestGadget_ctor(nullptr, true);
  kxOOP_release(before);
  // A freed class is no longer registered, yet constructing, setting and naming still work.
  kxFreeClass("kxTestGadget");
  EXPECT_FALSE(kxOOP_isClassRegistered("kxTestGadget"));
  kxTestGadget* after = kxTestGadget_ctor(nullptr, true);
  ASSERT_NE(after, nullptr);
  kxTestWidget_setLevel(after, 2);
  kxObject_setName(after, kxString_newString("still"));
  EXPECT_EQ(nameOf(after), "still");
  kxOOP_release(after);

  kxFreeClass("kxTestWidget");
  kxTestWidget* widget = kxTestWidget_ctor(nullptr, true);
  kxTestWidget_setLevel(widget, 2);
  // After kxTestWidget is freed its "level" property can no longer be looked up, though its setter
  // still runs.
  EXPECT_EQ(kxObject_getPropertyItem(widget->classRecord, widget, "level"), nullptr);
  kxOOP_release(widget);
}

TEST_F(Object, NullSetIgnoresItsValue) {
  kxObject* object = kxObject_ctor(nullptr, true);
  kxObject_nullSet(object);
  kxPropertySetter setter = kxPropertySetterOf(&kxObject::nullSet);
  // A setter made from nullSet has a null tag; calling it with a value must simply return.
  EXPECT_EQ(setter.tag, nullptr);
  kxInt32 value = 3;
  setter.call(setter.function, object, &value);
  kxOOP_release(object);
}

// Freeing every class releases the static tables, the information tables and both registries
// (the leak check at exit sees the rest).
TEST_F(Object, FreeingEveryClassReleasesWhatTheClassesHold) {
  if (kxTest_ranInFreshProcess()) return;  // every class goes for good
  kxTestGizmo* gizmo = kxTestGizmo_ctor(nullptr, true);
  kxTestStore* store = kxTestStore_ctor(nullptr, true);
  kxInt32 one = 1;
  kxObject_setProperty(gizmo, "extra", "kxString", kxString_newString("e"));
  kxProperty_setValue(propertyOf(store, "s"), store, kxString_newString("v"));
  kxProperty_setValue(propertyOf(store, "i"), store, &one);
  // Each of these calls makes one of the tables so there is something for freeing to release.
  kxObject_getPropertyInfo("kxTestGizmo", "level");
  kxObject_getObjectPropertyInfo(gizmo, "extra");
  kxPropertyInfo_getNull();
  kxOOP_release(gizmo);
  kxOOP_release(store);

  // Freeing every class leaves no property information table, no static table for kxObject and no
  // int property type.
  kxOOP_freeAllClasses();
  EXPECT_EQ(kxObject_classPropertyInfoTable(), nullptr);
  EXPECT_EQ(kxObject_staticTable(kxObjectClass_Instance()), nullptr);
  EXPECT_EQ(kxProperty_getPropertyTypeClass("kxIntPropertyType"), nullptr);
}
