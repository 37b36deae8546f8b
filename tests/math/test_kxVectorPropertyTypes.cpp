/*
 * Tests the property types for three- and two-component vectors: how they are registered, how
 * stored values are set, compared, signalled, streamed and read back, and how dynamic records are
 * made. The holder class has two stored properties and one property backed by a getter and setter.
 * The listener's slot appends each emitted pointer and its raw bytes to two file-scope vectors,
 * which SetUp empties before each test. Every test makes its holders with newHolder and releases
 * them at its end.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "kxTestMemoryStream.h"
#include "kxTestRecordValues.h"
#include "kxMathTypes.h"
#include "kxObject.h"
#include "kxProperty.h"
#include "kxmath.h"

using Bytes = kxTestBytes;

// Stored vector properties "v3" and "v2", and "pos", a kxVector3 property with a getter and a
// setter that counts its calls.
#define kxTestVectorHolder_METHODS(X, C) \
  X(C, OVERRIDE, create)                 \
  X(C, OVERRIDE, initProperties)

struct kxTestVectorHolder : kxObject {
  KX_MEMBERS(kxTestVectorHolder, kxObject)
  kxVector3 pos;
  // Incremented only by setPos, so tests can tell whether the property type went through the
  // setter, and how often.
  kxInt32 setterCalls;
  static void setPos(kxTestVectorHolder* self, const kxVector3* value);
  static const kxVector3* getPos(kxTestVectorHolder* self);
};
KX_CLASS(kxTestVectorHolder)

// Remembers the vectors the change signal carried.
#define kxTestVectorListener_METHODS(X, C)
struct kxTestVectorListener : kxSigSlot {
  KX_MEMBERS(kxTestVectorListener, kxSigSlot)
  static void heard(kxTestVectorListener* self, kxVector3* value);
};
KX_CLASS(kxTestVectorListener)

namespace {
// Addresses as emitted, so a test can check the signal carries the caller's own vector rather than
// a copy of it.
std::vector<const kxVector3*> heardPointers;
// Raw byte snapshots, so an emitted -0.0 stays distinguishable from 0.0, which compare equal as
// doubles.
std::vector<Bytes> heardValues;

}  // namespace

KX_DEFINE_CLASS(kxTestVectorHolder)

bool kxTestVectorHolder::create(kxTestVectorHolder* self) {
  // Starts pos at zero so tests can compare it with {0, 0, 0} before anything has been set.
  self->pos = {};
  self->setterCalls = 0;
  // Own fields are set first; the result of the base create is returned unchanged.
  return kxSuper<kxTestVectorHolder>()->create(self);
}

void kxTestVectorHolder::initProperties(kxClassRecord* record) {
  // No getter or setter, so the value lives in the object's record and the property reports
  // stored.
  kxObject_addProperty(record, "v3", "data", "kxVector3", {}, {}, 0, "kxTestVectorHolder", nullptr, nullptr, nullptr);
  kxObject_addProperty(record, "v2", "data", "kxVector2", {}, {}, 0, "kxTestVectorHolder", nullptr, nullptr, nullptr);
  // With a getter and a setter the property is not stored (pos->stored is false), and reads and
  // writes go through these two functions.
  kxObject_addProperty(record, "pos", "data", "kxVector3", kxPropertyGetterOf(&kxTestVectorHolder::getPos),
                       kxPropertySetterOf(&kxTestVectorHolder::setPos), 0, "kxTestVectorHolder", nullptr, nullptr,
                       nullptr);
}

void kxTestVectorHolder::setPos(kxTestVectorHolder* self, const kxVector3* value) {
  ++self->setterCalls;
  // Copies the whole vector; value must not be null.
  self->pos = *value;
}

// Returns the member's address, so getValue hands out a pointer into the holder itself.
const kxVector3* kxTestVectorHolder::getPos(kxTestVectorHolder* self) { return &self->pos; }

KX_DEFINE_CLASS(kxTestVectorListener)

void kxTestVectorListener::heard(kxTestVectorListener*, kxVector3* value) {
  heardPointers.push_back(value);
  heardValues.push_back(kxTestRawBytes(*value));
}

namespace {

kxTestVectorHolder* newHolder() { return kxTestVectorHolder_ctor(nullptr, true); }

class VectorPropertyTypes : public testing::Test {
  void SetUp() override {
    // Registers the math classes, which the property type lookups in the tests below depend on.
    kxmathClassInit();
    heardPointers.clear();
    heardValues.clear();
  }
};

TEST_F(VectorPropertyTypes, RegisteredUnderTheirNames) {
  struct Case {
    const char* typeClass;
    const char* reported;
  };
  // For each type class, the property registry and the class registry must yield the same record,
  // and that record must report the plain vector type name.
  for (const Case& c : {Case{"kxVector3PropertyType", "kxVector3"}, Case{"kxVector2PropertyType", "kxVector2"}}) {
    kxClassRecord* type = kxProperty_getPropertyTypeClass(c.typeClass);
    ASSERT_NE(type, nullptr) << c.typeClass;
    EXPECT_EQ(type, kxOOP_findClass(c.typeClass));
    EXPECT_STREQ(kxPropertyType_getType(type), c.reported);
  }
  kxTestVectorHolder* holder = newHolder();
  EXPECT_STREQ(kxProperty_getType(kxTestPropertyOf(holder, "v3")), "kxVector3");
  EXPECT_STREQ(kxProperty_getType(kxTestPropertyOf(holder, "v2")), "kxVector2");
  kxOOP_release(holder);
}

TEST_F(VectorPropertyTypes, StoredValuesSetGetAndCompareBitwise) {
  kxTestVectorHolder* holder = newHolder();
  kxProperty* v3 = kxTestPropertyOf(holder, "v3");
  ASSERT_TRUE(v3->stored);
  EXPECT_EQ(kxTestRecordBytes<kxVector3>(holder, "v3"), kxTestRawBytes(kxVector3{0, 0, 0}));

  kxVector3 value{1, 2, 3};
  // The record is still zero, so {1, 2, 3} compares as different.
  EXPECT_FALSE(kxPropertyType_compareValue(v3->type, v3, holder, &value));
  ASSERT_TRUE(kxObject_setProperty(holder, "v3", nullptr, &value));
  value.x = 9;  // the property keeps its own copy
  EXPECT_EQ(kxTestRecordBytes<kxVector3>(holder, "v3"), kxTestRawBytes(kxVector3{1, 2, 3}));

  kxVector3 negativeZero{1, 2, 3};
  kxVector3 same{1, 2, 3};
  // A value equal to the record compares true, but a null value compares false.
  EXPECT_TRUE(kxPropertyType_compareValue(v3->type, v3, holder, &same));
  EXPECT_FALSE(kxPropertyType_compareValue(v3->type, v3, holder, nullptr));
  EXPECT_TRUE(kxTestSetRecord(holder, "v3", kxVector3{0, 2, 3}));
  negativeZero.x = -0.0;
  // The record now holds x = 0; -0.0 differs from 0.0 only in its sign bit, so a bytewise compare
  // reports a difference.
  EXPECT_FALSE(kxPropertyType_compareValue(v3->type, v3, holder, &negativeZero));

  kxVector2 flat{4, 5};
  kxObject_setProperty(holder, "v2", nullptr, &flat);
  EXPECT_EQ(kxTestRecordBytes<kxVector2>(holder, "v2"), kxTestRawBytes(flat));
  kxOOP_release(holder);
}

TEST_F(VectorPropertyTypes, NegativeZeroOverZeroIsAChange) {
  kxTestVectorHolder* holder = newHolder();
  kxTestVectorListener* listener = kxTestVectorListener_ctor(nullptr, true);
  // Written before connecting, so this first write is never heard.
  EXPECT_TRUE(kxTestSetRecord(holder, "v3", kxVector3{0, 0, 0}));
  ASSERT_TRUE(kxSigSlot_connect(holder, "sigv3Changed", listener, "heard", &kxTestVectorListener::heard));

  // Writing the value the record already holds emits nothing.
  EXPECT_TRUE(kxTestSetRecord(holder, "v3", kxVector3{0, 0, 0}));
  EXPECT_TRUE(heardValues.empty());
  // -0.0 over 0 is a bytewise change, so one signal fires and carries the -0.0 bytes.
  EXPECT_TRUE(kxTestSetRecord(holder, "v3", kxVector3{0, -0.0, 0}));
  ASSERT_EQ(heardValues.size(), 1u);
  EXPECT_EQ(heardValues[0], kxTestRawBytes(kxVector3{0, -0.0, 0}));
  kxOOP_release(listener);
  kxOOP_release(holder);
}

TEST_F(VectorPropertyTypes, SetterIsCalledOnceAndTheTypeEmitsThePointer) {
  kxTestVectorHolder* holder = newHolder();
  kxTestVectorListener* listener = kxTestVectorListener_ctor(nullptr, true);
  kxProperty* pos = kxTestPropertyOf(holder, "pos");
  ASSERT_FALSE(pos->stored);
  ASSERT_TRUE(kxSigSlot_connect(holder, "sigposChanged", listener, "heard", &kxTestVectorListener::heard));

  kxVector3 value{1, 2, 3};
  // setValue calls the setter once and emits the caller's own pointer, not a copy.
  kxPropertyType_setValue(pos->type, pos, holder, &value);
  EXPECT_EQ(holder->setterCalls, 1);
  EXPECT_EQ(kxTestRawBytes(holder->pos), kxTestRawBytes(value));
  ASSERT_EQ(heardPointers.size(), 1u);
  EXPECT_EQ(heardPointers[0], &value);

  // With a null object nothing is emitted.
  kxPropertyType_setValue(pos->type, pos, nullptr, &value);
  EXPECT_EQ(heardPointers.size(), 1u);
  kxOOP_release(listener);
  kxOOP_release(holder);
}

TEST_F(VectorPropertyTypes, GetterPointerIsHandedOutAndCopyDoesNothing) {
  kxTestVectorHolder* holder = newHolder();
  kxProperty* pos = kxTestPropertyOf(holder, "pos");
  kxProperty* v3 = kxTestPropertyOf(holder, "v3");
  kxVector3* out = nullptr;
  kxProperty_getValue(pos, holder, &out);
  // The getter's pointer is passed out unchanged: out points at holder->pos.
  EXPECT_EQ(out, &holder->pos);

  EXPECT_TRUE(kxTestSetRecord(holder, "v3", kxVector3{7, 8, 9}));
  // Copying into a setter-backed property leaves pos zero and makes no setter call.
  kxProperty_copyProperty(pos, holder, v3);
  EXPECT_EQ(kxTestRawBytes(holder->pos), kxTestRawBytes(kxVector3{0, 0, 0}));
  EXPECT_EQ(holder->setterCalls, 0);

  holder->pos = {4, 5, 6};
  // Copying the other way works: v3 takes pos's {4, 5, 6} through the getter.
  kxProperty_copyProperty(v3, holder, pos);
  EXPECT_EQ(kxTestRecordBytes<kxVector3>(holder, "v3"), kxTestRawBytes(kxVector3{4, 5, 6}));

  kxTestVectorHolder* other = newHolder();
  // other is fresh, so both of its vectors are zero while holder's are {4, 5, 6}; both compares
  // are false until other is given the same values.
  EXPECT_FALSE(kxProperty_compareValueFromObjects(v3, holder, other));
  EXPECT_FALSE(kxProperty_compareValueFromObjects(pos, holder, other));
  EXPECT_TRUE(kxTestSetRecord(other, "v3", kxVector3{4, 5, 6}));
  other->pos = holder->pos;
  EXPECT_TRUE(kxProperty_compareValueFromObjects(v3, holder, other));
  EXPECT_TRUE(kxProperty_compareValueFromObjects(pos, holder, other));
  kxOOP_release(other);
  kxOOP_release(holder);
}

TEST_F(VectorPropertyTypes, ObjectStreamHoldsReversedBytesAndReadsBack) {
  kxTestVectorHolder* holder = newHolder();
  EXPECT_TRUE(kxTestSetRecord(holder, "v3", kxVector3{1, 2, 3}));
  EXPECT_TRUE(kxTestSetRecord(holder, "v2", kxVector2{-4.5, 6}));
  kxTestMemoryStream memory;
  ASSERT_TRUE(kxBaseClass_writeObject(holder, memory.stream));
  // Each vector is written as big-endian doubles in reverse component order, for example {1, 2, 3}
  // as 3, 2, 1, found exactly once.
  EXPECT_TRUE(kxTestHoldsOnce(memory.data(), kxTestBigEndianDoubles({3, 2, 1})));
  EXPECT_TRUE(kxTestHoldsOnce(memory.data(), kxTestBigEndianDoubles({6, -4.5})));

  kxTestVectorHolder* back = newHolder();
  // Rewinds, since writing left the position at the end.
  kxBaseStream_goToBegin(memory.stream);
  ASSERT_TRUE(kxBaseClass_readObject(back, memory.stream));
  EXPECT_EQ(kxTestRecordBytes<kxVector3>(back, "v3"), kxTestRawBytes(kxVector3{1, 2, 3}));
  EXPECT_EQ(kxTestRecordBytes<kxVector2>(back, "v2"), kxTestRawBytes(kxVector2{-4.5, 6}));
  kxOOP_release(back);
  kxOOP_release(holder);
}

TEST_F(VectorPropertyTypes, ShortReadFailsAndKeepsTheValue) {
  kxTestVectorHolder* holder = newHolder();
  kxProperty* v2 = kxTestPropertyOf(holder, "v2");
  EXPECT_TRUE(kxTestSetRecord(holder, "v2", kxVector2{1, 2}));
  // Ten bytes are fewer than the 16 two doubles need, so the read fails and {1, 2} stays.
  kxTestMemoryStream ten(Bytes(10, 0x40));
  EXPECT_FALSE(kxProperty_readValue(v2, ten.stream, holder));
  EXPECT_EQ(kxTestRecordBytes<kxVector2>(holder, "v2"), kxTestRawBytes(kxVector2{1, 2}));

  kxTestMemoryStream full(kxTestBigEndianDoubles({8, 7}));
  EXPECT_TRUE(kxProperty_readValue(v2, full.stream, holder));
  // Components come off the stream in reverse order: 8 then 7 gives {7, 8}.
  EXPECT_EQ(kxTestRecordBytes<kxVector2>(holder, "v2"), kxTestRawBytes(kxVector2{7, 8}));

  kxTestMemoryStream sink;
  kxProperty* pos = kxTestPropertyOf(holder, "pos");
  // The non-stored pos neither writes nor reads, and the source stream's position stays at 0.
  EXPECT_FALSE(kxProperty_writeValue(pos, sink.stream, holder));
  kxTestMemoryStream source(kxTestBigEndianDoubles({1, 1, 1}));
  EXPECT_FALSE(kxProperty_readValue(pos, source.stream, holder));
  EXPECT_EQ(source.pos(), 0);
  kxOOP_release(holder);
}

TEST_F(VectorPropertyTypes, DynamicRecordsStartZeroedOrCopied) {
  kxClassRecord* type3 = kxProperty_getPropertyTypeClass("kxVector3PropertyType");
  kxClassRecord* type2 = kxProperty_getPropertyTypeClass("kxVector2PropertyType");
  kxPropertyData record{};
  kxPropertyType_allocDynamicProperty(type3, &record, nullptr);
  // Three doubles of 8 bytes each make 24 bytes, all zero when no initial value is given.
  ASSERT_EQ(record.size, 24);
  EXPECT_EQ(Bytes(static_cast<kxUInt8*>(record.data), static_cast<kxUInt8*>(record.data) + 24), Bytes(24, 0));
  kxPropertyType_freeDynamicProperty(type3, &record);
  // Freeing clears both data and size.
  EXPECT_EQ(record.data, nullptr);
  EXPECT_EQ(record.size, 0);

  kxVector2 initial{3, 4};
  // Given an initial value, the 16-byte record starts as a copy of it.
  kxPropertyType_allocDynamicProperty(type2, &record, &initial);
  ASSERT_EQ(record.size, 16);
  EXPECT_EQ(std::memcmp(record.data, &initial, 16), 0);
  kxPropertyType_freeDynamicProperty(type2, &record);

  kxObject* object = kxObject_ctor(nullptr, true);
  // Giving a type name lets a plain kxObject take a new vector property named "extra".
  ASSERT_TRUE(kxObject_setProperty(object, "extra", "kxVector2", &initial));
  EXPECT_EQ(kxTestRecordBytes<kxVector2>(object, "extra"), kxTestRawBytes(initial));
  kxOOP_release(object);
}

}  // namespace
