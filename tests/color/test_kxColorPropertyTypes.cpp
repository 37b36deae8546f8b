/*
 * Tests the two colour property types: their registration, streaming of stored colour properties,
 * change signals driven by bitwise comparison, setter and copy behaviour, zeroed dynamic records,
 * and a record property declared through a PROPERTY entry. Three helper classes serve these tests.
 * kxTestColorHolder holds stored "fill" and "ink" plus the accessor-backed "tint".
 * kxTestColorListener counts the change signals it receives. kxTestInkedObject routes setInk
 * through the property bridge. The fixture registers the colour module before every test.
 */
#include <gtest/gtest.h>

#include <limits>

#include "kxTestFreshProcess.h"
#include "kxTestMemoryStream.h"
#include "kxTestRecordValues.h"
#include "kxByteColor.h"
#include "kxByteColorPropertyType.h"
#include "kxFloatColor.h"
#include "kxObject.h"
#include "kxProperty.h"
#include "kxcolor.h"

using Bytes = kxTestBytes;

// Stored colour properties "fill" (kxFloatColor) and "ink" (kxByteColor), and "tint", a
// kxFloatColor property whose setter counts its calls.
#define kxTestColorHolder_METHODS(X, C) \
  X(C, OVERRIDE, create)                \
  X(C, OVERRIDE, initProperties)

struct kxTestColorHolder : kxObject {
  KX_MEMBERS(kxTestColorHolder, kxObject)
  kxFloatColor tint;
  // Bumped only by setTint; create resets it to zero.
  kxInt32 setterCalls;
  static void setTint(kxTestColorHolder* self, const kxFloatColor* value);
  static const kxFloatColor* getTint(kxTestColorHolder* self);
};
KX_CLASS(kxTestColorHolder)

// Counts the change signals and keeps the last pointer each kind carried.
#define kxTestColorListener_METHODS(X, C)
struct kxTestColorListener : kxSigSlot {
  KX_MEMBERS(kxTestColorListener, kxSigSlot)
  kxInt32 heardCount;
  // The pointer the signal carried, not a copy of the colour, so tests can compare it with the
  // caller's own address.
  const void* lastHeard;
  static void heardFloat(kxTestColorListener* self, kxFloatColor* value);
  static void heardByte(kxTestColorListener* self, kxByteColor* value);
};
KX_CLASS(kxTestColorListener)

// "ink" declared by a PROPERTY entry of its list: a plain call of setInk goes through the
// property's set bridge, which then calls the class's own setInk.
#define kxTestInkedObject_METHODS(X, C)           \
  X(C, OVERRIDE, create)                          \
  X(C, NEW, void, setInk, const kxByteColor* ink) \
  X(C, NEW, const kxByteColor*, getInk)           \
  X(C, PROPERTY, kxByteColor, ink, look, getInk, setInk)

struct kxTestInkedObject : kxObject {
  KX_MEMBERS(kxTestInkedObject, kxObject)
  kxByteColor ink;
};
KX_CLASS(kxTestInkedObject)

KX_DEFINE_CLASS(kxTestInkedObject)

bool kxTestInkedObject::create(kxTestInkedObject* self) {
  // The record is zeroed before the superclass create runs.
  self->ink = {};
  return kxSuper<kxTestInkedObject>()->create(self);
}

// Copies the whole four-byte record from the caller.
void kxTestInkedObject::setInk(kxTestInkedObject* self, const kxByteColor* ink) { self->ink = *ink; }

const kxByteColor* kxTestInkedObject::getInk(kxTestInkedObject* self) { return &self->ink; }

KX_DEFINE_CLASS(kxTestColorHolder)

bool kxTestColorHolder::create(kxTestColorHolder* self) {
  self->tint = {};
  self->setterCalls = 0;
  return kxSuper<kxTestColorHolder>()->create(self);
}

void kxTestColorHolder::initProperties(kxClassRecord* record) {
  // Passing empty getter and setter makes the property store its value in the object's own record.
  // "fill" and "ink" work this way and start as all zero.
  kxObject_addProperty(record, "fill", "look", "kxFloatColor", {}, {}, 0, "kxTestColorHolder", nullptr, nullptr,
                       nullptr);
  kxObject_addProperty(record, "ink", "look", "kxByteColor", {}, {}, 0, "kxTestColorHolder", nullptr, nullptr, nullptr);
  // "tint" instead reads and writes the member through these accessors, so setTint sees every set
  // made through the property type.
  kxObject_addProperty(record, "tint", "look", "kxFloatColor", kxPropertyGetterOf(&kxTestColorHolder::getTint),
                       kxPropertySetterOf(&kxTestColorHolder::setTint), 0, "kxTestColorHolder", nullptr, nullptr,
                       nullptr);
}

void kxTestColorHolder::setTint(kxTestColorHolder* self, const kxFloatColor* value) {
  // The count lets tests check that one property set calls the setter exactly once.
  ++self->setterCalls;
  self->tint = *value;
}

// Returns the member's address, which the getValue test compares against &holder->tint.
const kxFloatColor* kxTestColorHolder::getTint(kxTestColorHolder* self) { return &self->tint; }

KX_DEFINE_CLASS(kxTestColorListener)

void kxTestColorListener::heardFloat(kxTestColorListener* self, kxFloatColor* value) {
  // Both slots share one counter, so the count covers "fill" and "ink" signals together.
  ++self->heardCount;
  self->lastHeard = value;
}

void kxTestColorListener::heardByte(kxTestColorListener* self, kxByteColor* value) {
  ++self->heardCount;
  self->lastHeard = value;
}

namespace {

kxTestColorHolder* newHolder() { return kxTestColorHolder_ctor(nullptr, true); }
kxTestColorListener* newListener() {
  // The listener declares no create, so the fields are cleared here right after construction.
  kxTestColorListener* made = kxTestColorListener_ctor(nullptr, true);
  made->heardCount = 0;
  made->lastHeard = nullptr;
  return made;
}

class ColorPropertyTypes : public testing::Test {
  // Each test starts with both colour property types available.
  void SetUp() override { kxcolorClassInit(); }
};

TEST_F(ColorPropertyTypes, RegisteredInModuleOrderUnderTheirNames) {
  // Module registration can be undone only once per process, so a rerun in a fresh process skips
  // this test.
  if (kxTest_ranInFreshProcess()) return;  // the module's classes go for good
  struct Case {
    const char* typeClass;
    const char* reported;
  };
  for (const Case& c :
       {Case{"kxFloatColorPropertyType", "kxFloatColor"}, Case{"kxByteColorPropertyType", "kxByteColor"}}) {
    // Each type is looked up by its class name and must report the value type it handles.
    kxClassRecord* type = kxProperty_getPropertyTypeClass(c.typeClass);
    ASSERT_NE(type, nullptr) << c.typeClass;
    EXPECT_STREQ(kxPropertyType_getType(type), c.reported);
  }
  // Freeing the module unregisters both property type classes.
  kxcolorClassFree();
  EXPECT_FALSE(kxOOP_isClassRegistered("kxFloatColorPropertyType"));
  EXPECT_FALSE(kxOOP_isClassRegistered("kxByteColorPropertyType"));
}

TEST_F(ColorPropertyTypes, StoredColoursStreamAlphaFirstAndReadBack) {
  kxTestColorHolder* holder = newHolder();
  EXPECT_TRUE(kxTestSetRecord(holder, "ink", kxByteColor{255, 128, 0, 200}));
  EXPECT_TRUE(kxTestSetRecord(holder, "fill", kxFloatColor{1, 0.5, 0, 1}));
  kxTestMemoryStream memory;
  ASSERT_TRUE(kxBaseClass_writeObject(holder, memory.stream));
  // The byte colour streams in reverse order, alpha first: 255,128,0,200 is written as
  // 200,0,128,255.
  EXPECT_TRUE(kxTestHoldsOnce(memory.data(), Bytes{200, 0, 128, 255}));
  // The float colour also streams with its components reversed and each as a big-endian double:
  // 1,0.5,0,1 becomes 1,0,0.5,1. kxTestHoldsOnce requires each byte pattern to occur exactly once.
  EXPECT_TRUE(kxTestHoldsOnce(memory.data(), kxTestBigEndianDoubles({1, 0, 0.5, 1})));

  kxTestColorHolder* back = newHolder();
  // Reading starts from the beginning of the same memory stream.
  kxBaseStream_goToBegin(memory.stream);
  ASSERT_TRUE(kxBaseClass_readObject(back, memory.stream));
  // Reading reverses the order again, so the record comes back as 255,128,0,200.
  EXPECT_EQ(kxTestRecordBytes<kxByteColor>(back, "ink"), (Bytes{255, 128, 0, 200}));
  EXPECT_EQ(kxTestRecordBytes<kxFloatColor>(back, "fill"), kxTestRawBytes(kxFloatColor{1, 0.5, 0, 1}));
  for (const char* name : {"ink", "fill"}) {
    EXPECT_TRUE(kxProperty_compareValueFromObjects(kxTestPropertyOf(holder, name), holder, back)) << name;
  }
  kxOOP_release(back);
  kxOOP_release(holder);
}

TEST_F(ColorPropertyTypes, ChangesAreBitwise) {
  kxTestColorHolder* holder = newHolder();
  kxTestColorListener* listener = newListener();
  ASSERT_TRUE(kxSigSlot_connect(holder, "sigfillChanged", listener, "heardFloat", &kxTestColorListener::heardFloat));
  ASSERT_TRUE(kxSigSlot_connect(holder, "siginkChanged", listener, "heardByte", &kxTestColorListener::heardByte));

  // A fresh holder's records are already zero, so setting zero changes nothing and emits no
  // signal.
  EXPECT_TRUE(kxTestSetRecord(holder, "fill", kxFloatColor{0, 0, 0, 0}));
  EXPECT_TRUE(kxTestSetRecord(holder, "ink", kxByteColor{0, 0, 0, 0}));
  EXPECT_EQ(listener->heardCount, 0);
  // -0.0 differs from 0.0 in its bits, so this counts as a change, signals once and is stored
  // exactly.
  EXPECT_TRUE(kxTestSetRecord(holder, "fill", kxFloatColor{0, -0.0, 0, 0}));
  EXPECT_EQ(listener->heardCount, 1);
  EXPECT_EQ(kxTestRecordBytes<kxFloatColor>(holder, "fill"), kxTestRawBytes(kxFloatColor{0, -0.0, 0, 0}));
  EXPECT_TRUE(kxTestSetRecord(holder, "ink", kxByteColor{0, 0, 0, 1}));
  EXPECT_EQ(listener->heardCount, 2);
  // The same not-a-number bits are the same colour.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(kxTestSetRecord(holder, "fill", kxFloatColor{nan, 0, 0, 1}));
  // The first NaN set differs from the previous -0.0 colour and signals. The second carries
  // identical bits and does not, so the total is 3.
  EXPECT_TRUE(kxTestSetRecord(holder, "fill", kxFloatColor{nan, 0, 0, 1}));
  EXPECT_EQ(listener->heardCount, 3);

  kxProperty* fill = kxTestPropertyOf(holder, "fill");
  kxFloatColor copy{nan, 0, 0, 1};
  EXPECT_TRUE(kxPropertyType_compareValue(fill->type, fill, holder, &copy));
  // Comparing against a null value reports not equal.
  EXPECT_FALSE(kxPropertyType_compareValue(fill->type, fill, holder, nullptr));
  kxOOP_release(listener);
  kxOOP_release(holder);
}

TEST_F(ColorPropertyTypes, SetterIsCalledOnceAndCopyLeavesAGetterAlone) {
  kxTestColorHolder* holder = newHolder();
  kxTestColorListener* listener = newListener();
  kxProperty* tint = kxTestPropertyOf(holder, "tint");
  ASSERT_TRUE(kxSigSlot_connect(holder, "sigtintChanged", listener, "heardFloat", &kxTestColorListener::heardFloat));

  kxFloatColor red{1, 0, 0, 1};
  // The set goes through the setter exactly once, and one change signal follows it.
  kxPropertyType_setValue(tint->type, tint, holder, &red);
  EXPECT_EQ(holder->setterCalls, 1);
  EXPECT_EQ(listener->heardCount, 1);
  // The signal carries the caller's pointer, not a copy of the colour.
  EXPECT_EQ(listener->lastHeard, &red);
  kxFloatColor* out = nullptr;
  // getValue hands back the pointer the getter returned.
  kxProperty_getValue(tint, holder, &out);
  EXPECT_EQ(out, &holder->tint);

  EXPECT_TRUE(kxTestSetRecord(holder, "fill", kxFloatColor{0, 1, 0, 1}));
  kxProperty_copyProperty(tint, holder, kxTestPropertyOf(holder, "fill"));
  // After the copy between "tint" and "fill", tint still holds red rather than green.
  EXPECT_EQ(kxTestRawBytes(holder->tint), kxTestRawBytes(red));
  kxProperty_copyProperty(kxTestPropertyOf(holder, "fill"), holder, tint);
  // After the second copy, the stored "fill" record holds red.
  EXPECT_EQ(kxTestRecordBytes<kxFloatColor>(holder, "fill"), kxTestRawBytes(red));
  kxOOP_release(listener);
  kxOOP_release(holder);
}

TEST_F(ColorPropertyTypes, ShortReadKeepsThePreviousColour) {
  kxTestColorHolder* holder = newHolder();
  kxProperty* ink = kxTestPropertyOf(holder, "ink");
  EXPECT_TRUE(kxTestSetRecord(holder, "ink", kxByteColor{1, 2, 3, 4}));
  kxTestMemoryStream three(Bytes{9, 9, 9});
  // Four bytes are needed, so a three-byte read fails and the stored colour stays 1,2,3,4.
  EXPECT_FALSE(kxProperty_readValue(ink, three.stream, holder));
  EXPECT_EQ(kxTestRecordBytes<kxByteColor>(holder, "ink"), (Bytes{1, 2, 3, 4}));

  kxTestMemoryStream source(Bytes{1, 1, 1, 1});
  EXPECT_FALSE(kxProperty_readValue(kxTestPropertyOf(holder, "tint"), source.stream, holder));
  // Reading the accessor-backed "tint" fails without consuming any bytes from the stream.
  EXPECT_EQ(source.pos(), 0);
  kxOOP_release(holder);
}

TEST_F(ColorPropertyTypes, DynamicRecordsAreTransparentBlackOrCopies) {
  struct Case {
    const char* typeClass;
    kxInt32 size;
  };
  kxFloatColor initial{0.25, 0.5, 0.75, 1};
  for (const Case& c : {Case{"kxFloatColorPropertyType", 32}, Case{"kxByteColorPropertyType", 4}}) {
    SCOPED_TRACE(c.typeClass);
    kxClassRecord* type = kxProperty_getPropertyTypeClass(c.typeClass);
    kxPropertyData record{};
    // A dynamic record is allocated at the value's full size (32 or 4 bytes) and filled with
    // zeros, meaning transparent black.
    kxPropertyType_allocDynamicProperty(type, &record, nullptr);
    ASSERT_EQ(record.size, c.size);
    auto* first = static_cast<kxUInt8*>(record.data);
    EXPECT_EQ(Bytes(first, first + c.size), Bytes(c.size, 0));
    // Freeing the record clears both its data pointer and its size.
    kxPropertyType_freeDynamicProperty(type, &record);
    EXPECT_EQ(record.data, nullptr);
    EXPECT_EQ(record.size, 0);
  }
  kxObject* object = kxObject_ctor(nullptr, true);
  // Setting an undeclared property on a plain kxObject creates a dynamic record holding a byte
  // copy of the value passed.
  ASSERT_TRUE(kxObject_setProperty(object, "shade", "kxFloatColor", &initial));
  EXPECT_EQ(kxTestRecordBytes<kxFloatColor>(object, "shade"), kxTestRawBytes(initial));
  kxOOP_release(object);
}

// The bridge once handed the record property the address of the setter's pointer, so the setter
// and the change signal got the pointer's own bytes as the colour.
TEST_F(ColorPropertyTypes, ARecordPropertysSetterReachesItsClassThroughTheBridgeWithTheRecord) {
  kxTestInkedObject* object = kxTestInkedObject_ctor(nullptr, true);
  kxTestColorListener* listener = newListener();
  ASSERT_TRUE(kxSigSlot_connect(object, "siginkChanged", listener, "heardByte", &kxTestColorListener::heardByte));
  const kxByteColor teal{0, 128, 128, 255};
  // The generated setInk goes through the property's bridge before reaching the class's own
  // setInk.
  kxTestInkedObject_setInk(object, &teal);
  EXPECT_EQ(kxTestRawBytes(object->ink), kxTestRawBytes(teal));
  ASSERT_GT(listener->heardCount, 0);
  // The signal must carry the colour itself: its bytes are compared with teal, not with the
  // pointer's own bytes.
  EXPECT_EQ(kxTestRawBytes(*static_cast<const kxByteColor*>(listener->lastHeard)), kxTestRawBytes(teal));
  // Setting the record directly writes the same storage that setInk and getInk use.
  EXPECT_TRUE(kxTestSetRecord(object, "ink", kxByteColor{10, 20, 30, 40}));
  EXPECT_EQ(kxTestRecordBytes<kxByteColor>(object, "ink"), (Bytes{10, 20, 30, 40}));
  kxOOP_release(listener);
  kxOOP_release(object);
}

}  // namespace
