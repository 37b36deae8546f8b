/*
 * Checks that the entries of a class's method list, such as PROPERTY and STORED_PROPERTY, produce
 * the same property records a hand-written declaration would. kxDeclaredGauge declares "level"
 * with a getter, a setter and a generated set bridge, and "note" as a stored property;
 * kxDeclaredGaugeChild declares nothing and inherits both. The first test reads the records
 * through the class record, and the second calls the setter on both classes to show the bridge
 * runs the change sequence and skips equal values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kxProperty.h"
#include "kxPropertyContainers.h"
#include "kxTestObjects.h"

// A property with accessors and a stored one, declared by their entries alone.
#define kxDeclaredGauge_METHODS(X, C)                      \
  X(C, OVERRIDE, create)                                   \
  X(C, NEW, void, setLevel, kxInt32 level)                 \
  X(C, NEW, kxInt32, getLevel)                             \
  X(C, PROPERTY, kxInt, level, layout, getLevel, setLevel) \
  X(C, STORED_PROPERTY, kxString, note, data)
struct kxDeclaredGauge : kxObject {
  KX_MEMBERS(kxDeclaredGauge, kxObject)
  kxInt32 level;
  // Counts only the real setter's runs, so tests can see that an equal value never reached it.
  kxInt32 setterCalls;
};
KX_CLASS(kxDeclaredGauge)
KX_DEFINE_CLASS(kxDeclaredGauge)
bool kxDeclaredGauge::create(kxDeclaredGauge* self) {
  // Fields are zeroed before the superclass's create runs.
  self->level = 0;
  self->setterCalls = 0;
  return kxSuper<kxDeclaredGauge>()->create(self);
}
void kxDeclaredGauge::setLevel(kxDeclaredGauge* self, kxInt32 level) {
  ++self->setterCalls;
  self->level = level;
}
kxInt32 kxDeclaredGauge::getLevel(kxDeclaredGauge* self) { return self->level; }

// Inherits the properties and the bridge.
#define kxDeclaredGaugeChild_METHODS(X, C)
// An empty method list: no properties of its own, but the bridge in the setter's slot is
// inherited.
struct kxDeclaredGaugeChild : kxDeclaredGauge {
  KX_MEMBERS(kxDeclaredGaugeChild, kxDeclaredGauge)
};
KX_CLASS(kxDeclaredGaugeChild)
KX_DEFINE_CLASS(kxDeclaredGaugeChild)

namespace {

kxProperty* declaredProperty(kxClassRecord* record, const char* name) {
  // With a null object the lookup sees only the class's declared (static) properties.
  return kxObject_getPropertyItem(record, nullptr, name);
}

std::vector<std::string> declaredNames(kxClassRecord* record) {
  // Collects the class's static properties into a temporary array, copies their names, then
  // releases the array.
  kxPropertyPtrArray* list = kxPropertyPtrArray_ctor(nullptr, true);
  kxObject_getStaticProperties(record, list);
  std::vector<std::string> names;
  for (kxInt32 i = 0; i < kxContainer_getSize(list); ++i) {
    names.emplace_back(kxString_get(static_cast<kxProperty*>(kxArray_getAt(list, i))->name));
  }
  kxOOP_release(list);
  return names;
}

}  // namespace

// The entries give the records a hand-written declaration with the same names would give.
TEST(PropertyDeclarations, EntriesMakeTheRecordsOfTheirDeclarations) {
  kxClassRecord* gauge = kxClassEngine<kxDeclaredGauge>::registered();
  EXPECT_EQ(declaredNames(gauge), (std::vector<std::string>{"level", "note"}));
  kxProperty* level = declaredProperty(gauge, "level");
  ASSERT_NE(level, nullptr);
  EXPECT_STREQ(kxString_get(level->category), "layout");
  EXPECT_EQ(level->type, kxIntPropertyTypeClass_Instance());
  EXPECT_STREQ(level->className, "kxDeclaredGauge");
  // The bridge name joins the property name, the category and "setbridge": "level" + "layout"
  // gives "levellayoutsetbridge", a function whose address is stored as setBridge.
  EXPECT_STREQ(level->bridgeName, "levellayoutsetbridge");
  EXPECT_EQ(level->setBridge, reinterpret_cast<kxFuncPtr>(&levellayoutsetbridge));
  EXPECT_EQ(level->getter.function, reinterpret_cast<kxFuncPtr>(&kxDeclaredGauge::getLevel));
  EXPECT_EQ(level->setter.function, reinterpret_cast<kxFuncPtr>(&kxDeclaredGauge::setLevel));
  EXPECT_STREQ(kxString_get(level->changedSignal), "siglevelChanged");
  // The accessor property is not stored; the stored "note" has no bridge and an ownData size of
  // -1.
  EXPECT_FALSE(level->stored);

  kxProperty* note = declaredProperty(gauge, "note");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->type, kxStringPropertyTypeClass_Instance());
  EXPECT_TRUE(note->stored);
  EXPECT_EQ(note->bridgeName, nullptr);
  EXPECT_EQ(note->ownData.size, -1);

  // kxObject's own "name" property follows the same naming, giving "namegeneralsetbridge".
  kxProperty* name = declaredProperty(kxObjectClass_Instance(), "name");
  ASSERT_NE(name, nullptr);
  EXPECT_STREQ(kxString_get(name->category), "general");
  EXPECT_STREQ(name->className, "kxObject");
  EXPECT_STREQ(name->bridgeName, "namegeneralsetbridge");
  EXPECT_EQ(name->setBridge, reinterpret_cast<kxFuncPtr>(&namegeneralsetbridge));
  // The child declares nothing itself, so its static property list is empty.
  EXPECT_TRUE(declaredNames(kxClassEngine<kxDeclaredGaugeChild>::registered()).empty());
}

// The bridge sits in the setter's slot of the class and of its subclasses: a plain call of the
// setter runs the change sequence, and an equal value sets nothing.
TEST(PropertyDeclarations, CallingTheSetterRunsTheChangeSequence) {
  // The same checks run on the base class and on the child, which only inherits the bridge.
  for (kxDeclaredGauge* gauge : {static_cast<kxDeclaredGauge*>(kxDeclaredGauge_ctor(nullptr, true)),
                                 static_cast<kxDeclaredGauge*>(kxDeclaredGaugeChild_ctor(nullptr, true))}) {
    kxTestRecorder* heard = kxTestRecorder_new("heard");
    kxSigSlot_connect(gauge, "siglevelChanged", heard, "heardInt", &kxTestRecorder::heardInt);
    kxTestLog().clear();
    kxDeclaredGauge_setLevel(gauge, 4);
    // The second call with the equal value 4 skips the setter, so setterCalls stays at 1.
    kxDeclaredGauge_setLevel(gauge, 4);
    EXPECT_EQ(gauge->level, 4);
    EXPECT_EQ(gauge->setterCalls, 1);
    EXPECT_EQ(kxTestLog(), (std::vector<std::string>{"heard:4", "heard:4"}));  // from the setter's type and the sequence
    kxOOP_release(gauge);
    kxOOP_release(heard);
  }
}
