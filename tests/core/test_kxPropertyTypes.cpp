/*
 * Checks each property type: the name it is declared and reported under, and how it gets, sets,
 * compares, copies, streams and signals values. Properties are either declared by kxTestStore and
 * kxTestWidget and found by name through the object's class record, or added to a plain kxObject
 * as dynamic properties. A stored value lives in a per-object record map that the first read
 * fills, so several tests count records to see whether a call created one. Plain values are
 * compared as raw bytes against their memory and stream forms. Object values are compared through
 * the object the property holds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "kxObserver.h"
#include "kxPropertyTypeKinds.h"
#include "kxReference.h"
#include "kxStringSequence.h"
#include "kxTestMemoryStream.h"
#include "kxTestObjects.h"

namespace {

// Copies the native in-memory bytes of value, so the result depends on the host's byte order and
// pointer width.
template <class T>
kxTestBytes bytesOfPropertyTypes(T value) {
  kxTestBytes out(sizeof value);
  std::memcpy(out.data(), &value, sizeof value);
  return out;
}

kxTestBytes reversed(kxTestBytes bytes) { return kxTestBytes(bytes.rbegin(), bytes.rend()); }

// Looks a property up by name through the object's own class record, which finds declared and
// dynamic properties alike; an unknown name gives null, as the "other" check relies on.
kxProperty* typedPropertyOf(kxObject* object, const char* name) {
  return kxObject_getPropertyItem(object->classRecord, object, name);
}

kxTestStore* newStore() { return kxTestStore_ctor(nullptr, true); }

// The value object a property holds for the object.
template <class C>
C* heldBy(kxObject* object, kxProperty* property) {
  // getValue of an object-valued property writes the pointer to the held object into its
  // destination, and that pointer is returned.
  C* held = nullptr;
  kxProperty_getValue(property, object, &held);
  return held;
}

kxInt32 recordCount(kxObject* object) {
  // An object that has no value map yet counts as holding zero records.
  kxPropertyDataMap* values = kxObject_values(object);
  return values ? kxContainer_getSize(values) : 0;
}

// Globals give the pointer cases addresses that stay valid through every test.
char someText[] = "some text";
int someTarget = 0;

// A plain type: a value in memory, what the stream holds and whether reading gives it back.
struct PlainCase {
  const char* property;
  const char* reported;
  kxTestBytes value;
  kxTestBytes stream;
  // False for the pointer types: reading their stream form leaves zeros, so the value does not
  // come back.
  bool readBack;
};

std::vector<PlainCase> plainCases() {
  char* text = someText;
  void* target = &someTarget;
  // Integers stream high byte first, e.g. kxInt 1 as 0,0,0,1; pointer types stream their native
  // bytes reversed, which is that same order on a little-endian host.
  return {
      {"i", "kxInt", bytesOfPropertyTypes<kxInt32>(1), {0, 0, 0, 1}, true},
      {"u", "kxUid", bytesOfPropertyTypes<kxUid>(0x01020304), {1, 2, 3, 4}, true},
      {"c", "kxChar", bytesOfPropertyTypes<char>('A'), {0x41}, true},
      {"b", "kxBool", bytesOfPropertyTypes<bool>(true), {1}, true},
      {"f", "kxFloat", bytesOfPropertyTypes<double>(1.5), {0x3F, 0xF8, 0, 0, 0, 0, 0, 0}, true},
      {"cp", "kxChar*", bytesOfPropertyTypes(text), reversed(bytesOfPropertyTypes(text)), false},
      {"vp", "kxVoid*", bytesOfPropertyTypes(target), reversed(bytesOfPropertyTypes(target)), false},
      {"fp", "kxFilePath", bytesOfPropertyTypes(text), reversed(bytesOfPropertyTypes(text)), false},
      {"dp", "kxDirPath", bytesOfPropertyTypes(text), reversed(bytesOfPropertyTypes(text)), false},
      {"t", "kxText", bytesOfPropertyTypes(text), reversed(bytesOfPropertyTypes(text)), false},
  };
}

kxTestBytes valueOfPropertyTypes(kxProperty* property, kxObject* object, size_t width) {
  // Pre-filled with a non-zero pattern, so an expected all-zero result shows getValue wrote every
  // byte itself.
  kxTestBytes out(width, 0xAA);
  kxProperty_getValue(property, object, out.data());
  return out;
}

kxTestBytes writtenValue(kxProperty* property, kxObject* object) {
  kxTestMemoryStream memory;
  EXPECT_TRUE(kxProperty_writeValue(property, memory.stream, object));
  return memory.data();
}

}  // namespace

class PropertyTypes : public testing::Test {
  void SetUp() override { kxTestObjects_registerTypes(); }
};

TEST_F(PropertyTypes, NamesDeclaredAndReported) {
  // A type is declared under one name, found through its type class, and reported under a third
  // name that, for the pointer types, differs from the declared one.
  struct Case {
    const char* declared;
    const char* typeClass;
    const char* reported;
  };
  const Case cases[] = {
      {"kxInt", "kxIntPropertyType", "kxInt"},
      {"kxUid", "kxUidPropertyType", "kxUid"},
      {"kxChar", "kxCharPropertyType", "kxChar"},
      {"kxBool", "kxBoolPropertyType", "kxBool"},
      {"kxFloat", "kxFloatPropertyType", "kxFloat"},
      {"kxString", "kxStringPropertyType", "kxString"},
      {"kxReference", "kxReferencePropertyType", "kxReference"},
      {"kxObserver", "kxObserverPropertyType", "kxObserver"},
      {"kxCharPtr", "kxCharPtrPropertyType", "kxChar*"},
      {"kxVoidPtr", "kxVoidPtrPropertyType", "kxVoid*"},
      {"kxStringSequence", "kxStringSequencePropertyType", "kxStringSequence"},
      {"kxFilePath", "kxFilePathPropertyType", "kxFilePath"},
      {"kxDirPath", "kxDirPathPropertyType", "kxDirPath"},
      {"kxText", "kxTextPropertyType", "kxText"},
  };
  kxObject* object = kxObject_ctor(nullptr, true);
  for (const Case& c : cases) {
    kxClassRecord* type = kxProperty_getPropertyTypeClass(c.typeClass);
    ASSERT_NE(type, nullptr) << c.typeClass;
    EXPECT_EQ(type, kxOOP_findClass(c.typeClass));
    EXPECT_STREQ(kxPropertyType_getType(type), c.reported);
    // Declaring a property by type name with a null value must succeed for every type listed.
    ASSERT_TRUE(kxObject_setProperty(object, c.declared, c.declared, nullptr)) << c.declared;
    EXPECT_STREQ(kxProperty_getType(typedPropertyOf(object, c.declared)), c.reported);
  }
  // The reported pointer names cannot be used to declare, nor can an unknown or empty name, and a
  // refused declaration adds no property.
  for (const char* unknown : {"kxChar*", "kxVoid*", "kxDouble", ""}) {
    EXPECT_FALSE(kxObject_setProperty(object, "other", unknown, nullptr)) << unknown;
  }
  EXPECT_EQ(typedPropertyOf(object, "other"), nullptr);
  // The base property type class, and a class that is no property type, report no name.
  EXPECT_EQ(kxPropertyType_getType(kxPropertyTypeClass_Instance()), nullptr);
  EXPECT_EQ(kxPropertyType_getType(kxStringClass_Instance()), nullptr);
  kxOOP_release(object);
}

TEST_F(PropertyTypes, PlainValuesGetSetCompareAndStream) {
  for (const PlainCase& c : plainCases()) {
    SCOPED_TRACE(c.property);
    kxTestStore* store = newStore();
    kxProperty* property = typedPropertyOf(store, c.property);
    ASSERT_NE(property, nullptr);
    EXPECT_STREQ(kxProperty_getType(property), c.reported);
    EXPECT_TRUE(property->stored);

    // The first read of a stored value adds one record, and that record reads as zeros.
    kxInt32 records = recordCount(store);
    EXPECT_EQ(valueOfPropertyTypes(property, store, c.value.size()), kxTestBytes(c.value.size(), 0));
    EXPECT_EQ(recordCount(store), records + 1);

    // Each case value has a non-zero byte, so it differs from the fresh record until it is set.
    EXPECT_FALSE(kxPropertyType_compareValue(property->type, property, store, c.value.data()));
    kxProperty_setValue(property, store, c.value.data());
    EXPECT_EQ(valueOfPropertyTypes(property, store, c.value.size()), c.value);
    EXPECT_TRUE(kxPropertyType_compareValue(property->type, property, store, c.value.data()));
    EXPECT_EQ(writtenValue(property, store), c.stream);

    kxTestStore* reader = newStore();
    kxTestMemoryStream memory(c.stream);
    // The read must consume exactly the stream form, leaving nothing behind.
    EXPECT_TRUE(kxProperty_readValue(property, memory.stream, reader));
    EXPECT_TRUE(kxBaseStream_isAtEnd(memory.stream));
    kxTestBytes expected = c.readBack ? c.value : kxTestBytes(c.value.size(), 0);
    EXPECT_EQ(valueOfPropertyTypes(property, reader, c.value.size()), expected);
    // The two stores compare equal only where the value came back from the stream.
    EXPECT_EQ(kxProperty_compareValueFromObjects(property, store, reader), c.readBack);

    kxOOP_release(reader);
    kxOOP_release(store);
  }
}

TEST_F(PropertyTypes, AShortReadChangesNothing) {
  kxTestStore* store = newStore();
  kxProperty* property = typedPropertyOf(store, "i");
  // Three bytes are one short of the four a kxInt needs.
  kxTestMemoryStream three(kxTestBytes{0, 0, 7});
  EXPECT_FALSE(kxProperty_readValue(property, three.stream, store));
  // A failed read on a fresh store creates no record.
  EXPECT_EQ(recordCount(store), 0);

  kxInt32 seven = 7;
  kxProperty_setValue(property, store, &seven);
  // Rewound so the same short stream is read again; the failed read keeps the 7 already set.
  kxBaseStream_goToBegin(three.stream);
  EXPECT_FALSE(kxProperty_readValue(property, three.stream, store));
  kxInt32 now = 0;
  kxProperty_getValue(property, store, &now);
  EXPECT_EQ(now, 7);
  kxOOP_release(store);
}

TEST_F(PropertyTypes, StoredBoolBytesReadAsTrueOrFalse) {
  kxTestStore* store = newStore();
  kxProperty* property = typedPropertyOf(store, "b");
  // Any non-zero byte reads as true, and true always writes back as the single byte 1.
  kxTestMemoryStream odd(kxTestBytes{0x7F});
  ASSERT_TRUE(kxProperty_readValue(property, odd.stream, store));
  bool value = false;
  kxProperty_getValue(property, store, &value);
  EXPECT_TRUE(value);
  EXPECT_EQ(writtenValue(property, store), kxTestBytes{1});
  kxOOP_release(store);
}

namespace {
struct kxTestDoubleSlot {
  static void heard(kxTestRecorder* self, double value) {
    // NaN is logged as ":nan" so the expected log can hold a fixed string.
    kxTestLog().push_back(std::string(self->label) + (std::isnan(value) ? ":nan" : ":" + std::to_string(value)));
  }
};
}  // namespace

// NaN never equals, so it always announces a change; -0.0 equals +0.0, so it never does.
TEST_F(PropertyTypes, FloatEqualityIsIeee) {
  kxTestStore* store = newStore();
  kxProperty* property = typedPropertyOf(store, "f");
  kxTestRecorder* heard = kxTestRecorder_new("changed");
  kxSigSlot_connect(store, "sigfChanged", heard, "heard", &kxTestDoubleSlot::heard);
  double nan = std::nan("");
  double minusZero = -0.0;
  // The fresh value is zero, which equals -0.0, so setting -0.0 sends no signal.
  EXPECT_TRUE(kxPropertyType_compareValue(property->type, property, store, &minusZero));
  kxProperty_setValue(property, store, &minusZero);
  EXPECT_TRUE(kxTestLog().empty());
  // Each NaN set differs from the NaN already stored, so both sets signal.
  kxProperty_setValue(property, store, &nan);
  kxProperty_setValue(property, store, &nan);
  EXPECT_FALSE(kxPropertyType_compareValue(property->type, property, store, &nan));
  EXPECT_EQ(kxTestLog(), (std::vector<std::string>{"changed:nan", "changed:nan"}));
  kxOOP_release(heard);
  kxOOP_release(store);
}

TEST_F(PropertyTypes, TextPointersCompareByAddress) {
  // Two arrays with the same content at different addresses.
  char first[] = "same";
  char second[] = "same";
  char* a = first;
  char* b = second;
  for (const char* name : {"cp", "fp", "dp", "t"}) {
    kxTestStore* store = newStore();
    kxProperty* property = typedPropertyOf(store, name);
    kxProperty_setValue(property, store, &a);
    // Equal text at another address compares unequal.
    EXPECT_FALSE(kxPropertyType_compareValue(property->type, property, store, &b)) << name;
    // Changing the text behind the stored pointer keeps it equal, since only the address counts;
    // the letter is restored for the next type.
    first[0] = 'S';
    EXPECT_TRUE(kxPropertyType_compareValue(property->type, property, store, &a)) << name;
    first[0] = 's';
    kxOOP_release(store);
  }
}

// copyProperty gives "to" the value of "from" on the same object, for every type.
TEST_F(PropertyTypes, CopyPropertyForEveryType) {
  kxInt32 i = 5;
  kxUid u = 9;
  char c = 'q';
  bool b = true;
  double f = -1.5;
  char* text = someText;
  void* pointer = &someTarget;
  // The test holds its own reference on target so it outlives the reference and observer aimed at
  // it; that reference is dropped last.
  kxBaseClass* target = kxBaseClass_ctor(nullptr, true);
  kxBaseClass_ref(target);
  kxReference* strong = kxReference_ctor(nullptr, true);
  kxReference_setPtr(strong, target);
  kxObserver* weak = kxObserver_ctor(nullptr, true);
  kxObserver_setPtr(weak, target);
  kxStringSequence* sequence = kxStringSequence_ctor(nullptr, true);
  kxStringSequence_setStringArray(sequence, kxStringArray_ctor(nullptr, true));
  kxStringSequence_setCurrentIndex(sequence, 0);
  struct Case {
    const char* type;
    const void* value;
    size_t width;  // 0 for object values
  };
  // The widths of the pointer types and the double assume 8-byte pointers and doubles.
  const Case cases[] = {{"kxInt", &i, 4},
                        {"kxUid", &u, 4},
                        {"kxChar", &c, 1},
                        {"kxBool", &b, 1},
                        {"kxFloat", &f, 8},
                        {"kxCharPtr", &text, 8},
                        {"kxVoidPtr", &pointer, 8},
                        {"kxFilePath", &text, 8},
                        {"kxDirPath", &text, 8},
                        {"kxText", &text, 8},
                        {"kxString", kxString_newString("copied"), 0},
                        {"kxReference", strong, 0},
                        {"kxObserver", weak, 0},
                        {"kxStringSequence", sequence, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.type);
    kxObject* object = kxObject_ctor(nullptr, true);
    ASSERT_TRUE(kxObject_setProperty(object, "from", k.type, k.value));
    ASSERT_TRUE(kxObject_setProperty(object, "to", k.type, nullptr));
    kxProperty* from = typedPropertyOf(object, "from");
    kxProperty* to = typedPropertyOf(object, "to");
    // The fresh "to" differs from each source value, so equality after the copy shows the copy
    // took place.
    EXPECT_FALSE(kxPropertyType_compareValue(to->type, to, object, k.value));
    kxProperty_copyProperty(to, object, from);
    EXPECT_TRUE(kxPropertyType_compareValue(to->type, to, object, k.value));
    if (k.width > 0) {
      kxTestBytes copied(k.width, 0);
      kxProperty_getValue(to, object, copied.data());
      EXPECT_EQ(std::memcmp(copied.data(), k.value, k.width), 0);
    } else {
      // For object types the two properties still hold distinct objects, so the copy does not
      // share the source object.
      EXPECT_NE(heldBy<kxBaseClass>(object, to), heldBy<kxBaseClass>(object, from));
    }
    kxOOP_release(object);
  }
  kxOOP_release(sequence);
  kxOOP_release(weak);
  kxOOP_release(strong);
  kxBaseClass_unRef(target);
}

TEST_F(PropertyTypes, CopyPropertyRefusesAnotherType) {
  kxObject* object = kxObject_ctor(nullptr, true);
  kxInt32 nine = 9;
  ASSERT_TRUE(kxObject_setProperty(object, "to", "kxInt", &nine));
  ASSERT_TRUE(kxObject_setProperty(object, "text", "kxString", kxString_newString("t")));
  kxProperty* to = typedPropertyOf(object, "to");
  // Copying from a property of another type, or from null, leaves "to" at 9.
  kxProperty_copyProperty(to, object, typedPropertyOf(object, "text"));
  kxProperty_copyProperty(to, object, nullptr);
  kxInt32 now = 0;
  kxProperty_getValue(to, object, &now);
  EXPECT_EQ(now, 9);
  kxOOP_release(object);
}

TEST_F(PropertyTypes, NullObjectValuesEqualOnlyNull) {
  kxString* text = kxString_newString("x");
  // Object values equal by content, not identity; null equals only null.
  EXPECT_TRUE(kxObjectPropertyKind<kxString>::equal(nullptr, nullptr));
  EXPECT_FALSE(kxObjectPropertyKind<kxString>::equal(text, nullptr));
  EXPECT_FALSE(kxObjectPropertyKind<kxString>::equal(nullptr, text));
  EXPECT_TRUE(kxObjectPropertyKind<kxString>::equal(text, kxString_newString("x")));
}

TEST_F(PropertyTypes, ObjectValuesChangeInPlace) {
  kxTestStore* store = newStore();
  kxProperty* property = typedPropertyOf(store, "s");
  // The first read creates the record with an empty string, counted as one record.
  kxString* held = heldBy<kxString>(store, property);
  ASSERT_NE(held, nullptr);
  EXPECT_STREQ(kxString_get(held), "");
  EXPECT_EQ(recordCount(store), 1);

  // Setting copies into the object already held instead of replacing it, so the held pointer stays
  // the same.
  kxProperty_setValue(property, store, kxString_newString("hello"));
  EXPECT_EQ(heldBy<kxString>(store, property), held);
  EXPECT_STREQ(kxString_get(held), "hello");

  // A null value is ignored, and equals only null.
  kxPropertyType_setValue(property->type, property, store, nullptr);
  EXPECT_STREQ(kxString_get(held), "hello");
  EXPECT_FALSE(kxPropertyType_compareValue(property->type, property, store, nullptr));
  EXPECT_TRUE(kxPropertyType_compareValue(property->type, property, store, kxString_newString("hello")));

  // A value of another class is neither taken nor equal.
  kxReference* stranger = kxReference_ctor(nullptr, true);
  // A kxReference is no kxString, so the held string keeps "hello".
  kxPropertyType_setValue(property->type, property, store, stranger);
  EXPECT_FALSE(kxPropertyType_compareValue(property->type, property, store, stranger));
  EXPECT_STREQ(kxString_get(held), "hello");
  kxOOP_release(stranger);
  kxOOP_release(store);
}

TEST_F(PropertyTypes, ReferencesAndObserversCompareByTarget) {
  // The test keeps a reference of its own on both targets.
  kxBaseClass* target = kxBaseClass_ctor(nullptr, true);
  kxBaseClass* other = kxBaseClass_ctor(nullptr, true);
  kxBaseClass_ref(target);
  kxBaseClass_ref(other);
  kxReference* strong = kxReference_ctor(nullptr, true);
  kxObserver* weak = kxObserver_ctor(nullptr, true);
  kxReference_setPtr(strong, target);
  kxObserver_setPtr(weak, target);
  kxTestStore* store = newStore();
  kxProperty* r = typedPropertyOf(store, "r");
  kxProperty* o = typedPropertyOf(store, "o");
  kxProperty_setValue(r, store, strong);
  kxProperty_setValue(o, store, weak);
  // The store holds its own reference object, distinct from the one set, aimed at the same target.
  kxReference* heldRef = heldBy<kxReference>(store, r);
  kxObserver* heldObs = heldBy<kxObserver>(store, o);
  EXPECT_NE(heldRef, strong);
  EXPECT_EQ(kxReference_getPtr(heldRef), target);
  EXPECT_EQ(kxObserver_getPtr(heldObs), target);
  // References compare by target: aiming the source at another object makes them unequal.
  EXPECT_TRUE(kxPropertyType_compareValue(r->type, r, store, strong));
  kxReference_setPtr(strong, other);
  EXPECT_FALSE(kxPropertyType_compareValue(r->type, r, store, strong));

  // The stream form is a nested record that carries no target.
  kxTestMemoryStream memory;
  ASSERT_TRUE(kxProperty_writeValue(r, memory.stream, store));
  // The written bytes are those of the held reference written as an object record.
  EXPECT_EQ(memory.data(), kxTestObjectBytes(heldRef));
  kxTestStore* reader = newStore();
  kxBaseStream_goToBegin(memory.stream);
  // Reading that record into a fresh store succeeds.
  EXPECT_TRUE(kxProperty_readValue(r, memory.stream, reader));

  kxOOP_release(store);
  kxOOP_release(reader);
  kxOOP_release(strong);
  kxOOP_release(weak);
  kxBaseClass_unRef(target);
  kxBaseClass_unRef(other);
}

TEST_F(PropertyTypes, AStringSequenceEqualsTheObjectItHolds) {
  kxTestStore* store = newStore();
  kxProperty* property = typedPropertyOf(store, "q");
  kxStringSequence* held = heldBy<kxStringSequence>(store, property);
  ASSERT_NE(held, nullptr);
  // Compared with the very object it holds, the sequence is equal whatever its index.
  kxStringSequence_setCurrentIndex(held, 3);
  EXPECT_TRUE(kxPropertyType_compareValue(property->type, property, store, held));

  kxTestRecorder* heard = kxTestRecorder_new("changed");
  struct Slot {
    static void heard(kxTestRecorder* self, kxStringSequence*) { kxTestLog().push_back(self->label); }
  };
  kxSigSlot_connect(store, "sigqChanged", heard, "heard", &Slot::heard);
  // Setting an equal value sends no signal; with forceSet on, the same set signals once.
  kxProperty_setValue(property, store, held);
  EXPECT_TRUE(kxTestLog().empty());
  kxProperty_setForceSet(property, true);
  kxProperty_setValue(property, store, held);
  EXPECT_EQ(kxTestLog(), std::vector<std::string>{"changed"});

  kxStringSequence* copy = kxStringSequence_ctor(nullptr, true);
  // A copy made by assign in another store compares equal, so sequences compare by content, not
  // identity.
  kxBaseClass_assign(copy, held);
  kxTestStore* other = newStore();
  kxProperty_setValue(property, other, copy);
  EXPECT_TRUE(kxProperty_compareValueFromObjects(property, store, other));
  kxOOP_release(copy);
  kxOOP_release(other);
  kxOOP_release(heard);
  kxOOP_release(store);
}

TEST_F(PropertyTypes, EveryTypeAsADynamicProperty) {
  kxObject* object = kxObject_ctor(nullptr, true);
  kxInt32 i = -3;
  kxUid u = 0xFFFFFFF0u;
  char c = 'z';
  bool b = true;
  double f = 2.25;
  char* text = someText;
  void* pointer = &someTarget;
  kxString* string = kxString_newString("s");
  struct Case {
    const char* name;
    const char* type;
    const void* value;
    size_t width;
  };
  const Case plain[] = {{"i", "kxInt", &i, 4},
                        {"u", "kxUid", &u, 4},
                        {"c", "kxChar", &c, 1},
                        {"b", "kxBool", &b, 1},
                        {"f", "kxFloat", &f, 8},
                        {"cp", "kxCharPtr", &text, 8},
                        {"vp", "kxVoidPtr", &pointer, 8},
                        {"fp", "kxFilePath", &text, 8},
                        {"t", "kxText", &text, 8}};
  for (const Case& p : plain) {
    ASSERT_TRUE(kxObject_setProperty(object, p.name, p.type, p.value)) << p.name;
    kxTestBytes out(p.width, 0);
    // A null type name is passed here, and the raw value still comes back.
    EXPECT_TRUE(kxObject_getProperty(object, p.name, nullptr, out.data()));
    EXPECT_EQ(std::memcmp(out.data(), p.value, p.width), 0) << p.name;
    EXPECT_TRUE(kxProperty_isDynamic(typedPropertyOf(object, p.name))) << p.name;
  }
  ASSERT_TRUE(kxObject_setProperty(object, "s", "kxString", string));
  kxString* held = nullptr;
  EXPECT_TRUE(kxObject_getProperty(object, "s", nullptr, &held));
  // The dynamic string property holds its own string, a copy of the one given.
  EXPECT_NE(held, string);
  EXPECT_STREQ(kxString_get(held), "s");
  // Dynamic values are kept outside the record map, which stays empty after all ten properties.
  EXPECT_EQ(recordCount(object), 0);
  kxOOP_release(object);
}

TEST_F(PropertyTypes, SignalsOfTheTypeItself) {
  kxTestWidget* widget = kxTestWidget_ctor(nullptr, true);
  kxProperty* level = typedPropertyOf(widget, "level");
  kxTestRecorder* heard = kxTestRecorder_new("changed");
  kxSigSlot_connect(widget, "siglevelChanged", heard, "heard", &kxTestRecorder::heardInt);

  kxInt32 four = 4;
  // Setting goes through the widget's setter, which logs "setter:4", and then emits
  // siglevelChanged with the new value.
  kxPropertyType_setValue(level->type, level, widget, &four);
  EXPECT_EQ(kxTestLog(), (std::vector<std::string>{"setter:4", "changed:4"}));

  kxTestLog().clear();
  // A null object, a signal name never added, or a null value each sends nothing, and looking a
  // signal up by name does not create it.
  kxPropertyType_callObjectSignalByName(level->type, nullptr, "siglevelChanged", &four);
  kxPropertyType_callObjectSignalByName(level->type, widget, "neverAdded", &four);
  kxPropertyType_callObjectSignalByName(level->type, widget, "siglevelChanged", nullptr);
  EXPECT_TRUE(kxTestLog().empty());
  EXPECT_EQ(kxSigSlot_findSignal(widget, "neverAdded"), nullptr);

  // The property has a getter, so it is not stored: nothing is written or read.
  kxTestMemoryStream memory;
  EXPECT_FALSE(kxPropertyType_writeValue(level->type, level, widget, memory.stream));
  EXPECT_TRUE(memory.data().empty());
  kxOOP_release(heard);
  kxOOP_release(widget);
}

// Accessors of any small integer type; slots hear chars and bools widened to 32 bits.
TEST_F(PropertyTypes, CharsAndBoolsPassWidened) {
  kxTestWidget* widget = kxTestWidget_ctor(nullptr, true);
  kxProperty* shown = typedPropertyOf(widget, "shown");
  EXPECT_EQ(shown->ownData.size, -1);
  kxTestRecorder* heard = kxTestRecorder_new("shown");
  kxSigSlot_connect(widget, "sigshownChanged", heard, "heard", &kxTestRecorder::heardInt);
  bool yes = true;
  kxProperty_setValue(shown, widget, &yes);
  // The set goes through the widget's own bool member, and the get reads it back from there.
  EXPECT_TRUE(widget->shown);
  bool now = false;
  kxProperty_getValue(shown, widget, &now);
  EXPECT_TRUE(now);
  EXPECT_TRUE(kxPropertyType_compareValue(shown->type, shown, widget, &yes));
  EXPECT_EQ(kxTestLog(), (std::vector<std::string>{"shown:1", "shown:1"}));

  kxTestStore* store = newStore();
  kxTestRecorder* chars = kxTestRecorder_new("c");
  kxSigSlot_connect(store, "sigcChanged", chars, "heard", &kxTestRecorder::heardInt);
  // Where char is signed, 0xFF widens to -1 on its way to the 32-bit slot.
  char high = static_cast<char>(0xFF);
  kxProperty_setValue(typedPropertyOf(store, "c"), store, &high);
  EXPECT_EQ(kxTestLog().back(), "c:-1");
  for (kxSigSlot* s : std::initializer_list<kxSigSlot*>{widget, heard, store, chars}) kxOOP_release(s);
}

// Operations reached with the wrong type, a foreign class record or null parts answer failure.
TEST_F(PropertyTypes, MismatchedCallsAnswerFailure) {
  kxTestStore* store = newStore();
  kxProperty* i = typedPropertyOf(store, "i");
  kxClassRecord* floatType = kxProperty_getPropertyTypeClass("kxFloatPropertyType");
  double out = 1.0;
  // Reaching the int property through the float type writes nothing, so out keeps 1.0.
  kxPropertyType_getValue(floatType, i, store, &out);
  EXPECT_EQ(out, 1.0);
  EXPECT_EQ(kxPropertyType_getPropertyData(floatType, i, store), nullptr);
  EXPECT_EQ(kxPropertyType_getPropertyData(i->type, nullptr, store), nullptr);
  // A class record that is no property type, or a null value, compares unequal.
  EXPECT_FALSE(kxPropertyType_compareValue(kxStringClass_Instance(), i, store, &out));
  EXPECT_FALSE(kxPropertyType_compareValue(i->type, i, store, nullptr));
  kxPropertyType_setValue(i->type, i, store, nullptr);
  // All-null arguments must return without effect.
  kxPropertyType_allocDynamicProperty(nullptr, nullptr, nullptr);
  // None of the mismatched calls above created a record.
  EXPECT_EQ(recordCount(store), 0);
  kxOOP_release(store);
}
