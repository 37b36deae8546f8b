/*
 * Tests the change sequence of properties and the functions around it. Setting a value, either
 * through kxProperty_setValue or by calling the class's setter, emits the changing signals on the
 * object and the property, runs the setter, and then emits the changed signals; an equal value
 * emits nothing unless forceSet is on. Listening connects a kxTestRecorder to each signal of that
 * sequence, each recorder appends "label:argument" to kxTestLog, and the tests compare that log
 * with the expected list. Further tests cover bridge inheritance, setter override pairs, type
 * registration, flags, writing, cloning and null input. Property records belong to the class and
 * are shared between tests, so any test that changes one restores it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "kxTestFreshProcess.h"
#include "kxTestMemoryStream.h"
#include "kxTestObjects.h"

namespace {

using PropertyLog = std::vector<std::string>;

// Passing the object as well as its class record lets the lookup also find dynamic properties
// added to this one object, such as "address" below.
kxProperty* namedPropertyOf(kxObject* object, const char* name) {
  return kxObject_getPropertyItem(object->classRecord, object, name);
}

// Recorders on every signal of the change sequence of one int property; released by the
// destructor.
class Listening {
 public:
  // Signal names are built from the property name, so "level" gives "siglevelChanging" and
  // "siglevelChanged" on the object; the property has its own fixed signals.
  Listening(kxObject* object, kxProperty* property) {
    std::string name = kxString_get(property->name);
    listen(object, "sig" + name + "Changing", "changing", &kxTestRecorder::heardInt);
    listen(property, "sigPropertyChanging", "propertyChanging", &kxTestRecorder::heardProperty);
    listen(object, "sig" + name + "Changed", "changed", &kxTestRecorder::heardInt);
    listen(object, "sigPropertyChanged", "objectPropertyChanged", &kxTestRecorder::heardText);
    listen(property, "sigPropertyChanged", "propertyChanged", &kxTestRecorder::heardProperty);
    listen(property, "sigChanged", "sigChanged", &kxTestRecorder::heardObject);
  }
  ~Listening() {
    for (kxTestRecorder* r : recorders_) kxOOP_release(r);
  }
  Listening(const Listening&) = delete;
  Listening& operator=(const Listening&) = delete;

 private:
  template <class... A>
  void listen(kxSigSlot* sender, const std::string& signal, const char* label, void (*slot)(kxTestRecorder*, A...)) {
    // Each recorder uses its label as the prefix of its log entries, e.g. "changing:5".
    kxTestRecorder* recorder = kxTestRecorder_new(label);
    recorders_.push_back(recorder);
    // EXPECT_TRUE turns a signal that cannot be connected into a test failure instead of a
    // recorder that stays silent.
    EXPECT_TRUE(kxSigSlot_connect(sender, signal.c_str(), recorder, label, slot));
  }
  std::vector<kxTestRecorder*> recorders_;
};

void name(kxObject* object, const char* text) { kxString_set(kxObject_getName(object), text); }

// A widget named "w".
kxTestWidget* newWidget() {
  kxTestWidget* widget = kxTestWidget_ctor(nullptr, true);
  name(widget, "w");
  return widget;
}

// What the recorders of Listening and the setter hear when "level" of the widget "w" changes.
PropertyLog levelSequence(kxInt32 value) {
  std::string v = std::to_string(value);
  // The expected order for "level": the changing signals, the setter, the changed signals (the
  // object's "changed" is heard twice), and last the property's own signals naming "w.level".
  return {"changing:" + v,
          "propertyChanging:w.level",
          "setter:" + v,
          "changed:" + v,
          "changed:" + v,
          "objectPropertyChanged:level",
          "propertyChanged:w.level",
          "sigChanged:w"};
}

}  // namespace

class Property : public testing::Test {
  // Registers the test classes before each test, so the class records and their properties exist.
  void SetUp() override { kxTestObjects_registerTypes(); }
};

TEST_F(Property, TheSequenceOfAPropertyWithASetter) {
  kxTestWidget* widget = newWidget();
  kxProperty* level = namedPropertyOf(widget, "level");
  Listening listening(widget, level);
  kxInt32 five = 5;
  // setValue returns 1, and the log holds the whole sequence, including the setter's entry.
  EXPECT_EQ(kxProperty_setValue(level, widget, &five), 1);
  EXPECT_EQ(kxTestLog(), levelSequence(5));

  kxTestLog().clear();
  // Setting the same value again still returns 1 but emits nothing, and the setter is not run.
  EXPECT_EQ(kxProperty_setValue(level, widget, &five), 1);
  EXPECT_TRUE(kxTestLog().empty());

  kxProperty_setForceSet(level, true);
  EXPECT_TRUE(kxProperty_getForceSet(level));
  // With forceSet on, an equal value runs the whole sequence again.
  kxProperty_setValue(level, widget, &five);
  EXPECT_EQ(kxTestLog(), levelSequence(5));
  kxProperty_setForceSet(level, false);  // the property belongs to the class, shared with other tests
  kxOOP_release(widget);
}

TEST_F(Property, TheSequenceOfAStoredProperty) {
  kxTestWidget* widget = newWidget();
  kxProperty* weight = namedPropertyOf(widget, "weight");
  Listening listening(widget, weight);
  kxInt32 two = 2;
  // A stored property has no setter, so its sequence is the same list without the "setter" entry.
  kxProperty_setValue(weight, widget, &two);
  EXPECT_EQ(kxTestLog(), (PropertyLog{"changing:2", "propertyChanging:w.weight", "changed:2", "objectPropertyChanged:weight",
                              "propertyChanged:w.weight", "sigChanged:w"}));
  kxOOP_release(widget);
}

TEST_F(Property, CallingTheSetterRunsTheSequenceThroughTheBridge) {
  kxTestWidget* widget = newWidget();
  Listening listening(widget, namedPropertyOf(widget, "level"));
  // A plain call of the setter goes through the bridge: the value is stored, the real setter runs
  // once and the full sequence is logged.
  kxTestWidget_setLevel(widget, 7);
  EXPECT_EQ(widget->level, 7);
  EXPECT_EQ(widget->setterCalls, 1);
  EXPECT_EQ(kxTestLog(), levelSequence(7));

  // An equal value never reaches the setter.
  kxTestLog().clear();
  kxTestWidget_setLevel(widget, 7);
  EXPECT_EQ(widget->setterCalls, 1);
  EXPECT_TRUE(kxTestLog().empty());
  kxOOP_release(widget);
}

TEST_F(Property, SubclassesInheritTheBridgeUnlessTheyOverrideTheSetter) {
  kxTestGadget* gadget = kxTestGadget_ctor(nullptr, true);
  kxTestGizmo* gizmo = kxTestGizmo_ctor(nullptr, true);
  kxTestOverrider* overrider = kxTestOverrider_ctor(nullptr, true);
  // Both subclasses inherit the bridge; only the changing signal is connected, so the log shows
  // that signal firing before the setter.
  for (kxTestWidget* w : std::initializer_list<kxTestWidget*>{gadget, gizmo}) {
    kxTestRecorder* heard = kxTestRecorder_new("changing");
    kxSigSlot_connect(w, "siglevelChanging", heard, "heard", &kxTestRecorder::heardInt);
    kxTestLog().clear();
    kxTestWidget_setLevel(w, 3);
    EXPECT_EQ(kxTestLog(), (PropertyLog{"changing:3", "setter:3"})) << w->classRecord->name;
    kxOOP_release(heard);
  }
  // Gadget has a static table but no entries of its own; "level" comes from kxTestWidget.
  EXPECT_EQ(kxObject_staticTable(kxTestGadgetClass_Instance()) != nullptr, true);
  EXPECT_EQ(kxContainer_getSize(kxObject_staticTable(kxTestGadgetClass_Instance())), 0);

  kxTestLog().clear();
  // The overrider's own setter replaces the bridge: only its own entry is logged, and the changing
  // signal is never created on that object.
  kxTestWidget_setLevel(overrider, 4);
  EXPECT_EQ(kxTestLog(), PropertyLog{"own setter:4"});
  EXPECT_EQ(kxSigSlot_findSignal(overrider, "siglevelChanging"), nullptr);
  for (kxObject* o : std::initializer_list<kxObject*>{gadget, gizmo, overrider}) kxOOP_release(o);
}

TEST_F(Property, ReceiversHearWhatTheyExpect) {
  kxObject* object = kxObject_ctor(nullptr, true);
  name(object, "obj");
  kxString* text = kxString_newString("v1");
  // Adds a dynamic "label" property of type "kxString" to this one object.
  ASSERT_TRUE(kxObject_setProperty(object, "label", "kxString", text));
  kxProperty* label = namedPropertyOf(object, "label");
  kxTestRecorder* changed = kxTestRecorder_new("changed");
  kxSigSlot_connect(object, "siglabelChanged", changed, "heard", &kxTestRecorder::heardString);
  kxTestRecorder* named = kxTestRecorder_new("name");
  kxSigSlot_connect(object, "sigPropertyChanged", named, "heard", &kxTestRecorder::heardText);
  kxTestRecorder* both = kxTestRecorder_new("both");
  kxSigSlot_connect(label, "sigPropertyChanged", both, "heard", &kxTestRecorder::heardProperty);
  kxTestRecorder* sender = kxTestRecorder_new("sender");
  kxSigSlot_connect(label, "sigChanged", sender, "heard", &kxTestRecorder::heardObject);

  kxProperty_setValue(label, object, kxString_newString("v2"));
  // Each slot kind logs its own argument: the new string, the property name, object and property
  // as "obj.label", and the sending object's name.
  EXPECT_EQ(kxTestLog(), (PropertyLog{"changed:v2", "name:label", "both:obj.label", "sender:obj"}));
  for (kxSigSlot* s : std::initializer_list<kxSigSlot*>{changed, named, both, sender, object}) kxOOP_release(s);
}

TEST_F(Property, BridgesChooseTheFirstPropertyOfTheObjectsChain) {
  kxClassRecord* intType = kxProperty_getPropertyTypeClass("kxIntPropertyType");
  auto bridged = [&](const char* className) {
    // Builds properties by hand that are tied to a class by className, with their own int storage
    // so they can be read later without an object.
    kxProperty* made = kxProperty_ctor(nullptr, true);
    kxString_set(made->name, className);
    kxString_set(made->changedSignal, className);
    made->type = intType;
    std::snprintf(made->className, sizeof made->className, "%s", className);
    kxPropertyType_allocDynamicProperty(intType, &made->ownData, nullptr);
    return made;
  };
  kxProperty* forGadget = bridged("kxTestGadget");
  kxProperty* forWidget = bridged("kxTestWidget");
  kxProperty_addSetPropertyOverridePair("setShared", forGadget);
  kxProperty_addSetPropertyOverridePair("setShared", forWidget);
  // A second registration of the same pair must be harmless; the expected values below would not
  // change if it added an entry.
  kxProperty_addSetPropertyOverridePair("setShared", forWidget);

  kxTestWidget* widget = kxTestWidget_ctor(nullptr, true);
  kxTestGizmo* gizmo = kxTestGizmo_ctor(nullptr, true);
  kxInt32 one = 1;
  kxInt32 two = 2;
  kxProperty_setFunctionOverride("setShared", widget, &one);
  // Each object's class chain picks the first class that has a pair: the widget writes 1 into
  // forWidget, while for the gizmo kxTestGadget comes first, so 2 lands in forGadget.
  kxProperty_setFunctionOverride("setShared", gizmo, &two);
  // A setter name with no pairs is ignored.
  kxProperty_setFunctionOverride("unknownSetter", gizmo, &one);
  kxInt32 gadgetValue = 0;
  kxInt32 widgetValue = 0;
  kxProperty_getValue(forGadget, nullptr, &gadgetValue);
  kxProperty_getValue(forWidget, nullptr, &widgetValue);
  EXPECT_EQ(gadgetValue, 2);
  EXPECT_EQ(widgetValue, 1);

  for (kxProperty* p : {forGadget, forWidget}) {
    // The pairs are removed before release, so the later override call at the end finds no
    // properties and touches none of the freed ones.
    kxProperty_forgetSetPropertyOverrides(p);
    kxOOP_release(p);
  }
  kxProperty_setFunctionOverride("setShared", gizmo, &one);
  kxOOP_release(widget);
  kxOOP_release(gizmo);
}

TEST_F(Property, RegisteringTypes) {
  if (kxTest_ranInFreshProcess()) return;  // needs a class that no test has registered yet
  // The built-in int type is already registered, so registering it again returns false, and the
  // lookup returns its class record.
  EXPECT_FALSE(kxProperty_registerNewType("kxIntPropertyType"));
  EXPECT_EQ(kxProperty_getPropertyTypeClass("kxIntPropertyType"), kxIntPropertyTypeClass_Instance());

  // A class that is not registered is refused and nothing is stored: it can be registered later.
  EXPECT_FALSE(kxProperty_registerNewType("kxTestPlain"));
  EXPECT_EQ(kxProperty_getPropertyTypeClass("kxTestPlain"), nullptr);
  kxClassEngine<kxTestPlain>::ensureRegistered();
  EXPECT_TRUE(kxProperty_registerNewType("kxTestPlain"));
  // A second registration of the same class is refused, and the class stays registered once.
  EXPECT_FALSE(kxProperty_registerNewType("kxTestPlain"));
  EXPECT_EQ(kxProperty_getPropertyTypeClass("kxTestPlain"), kxTestPlainClass_Instance());
  EXPECT_FALSE(kxProperty_registerNewType(nullptr));
  EXPECT_EQ(kxProperty_getPropertyTypeClass(nullptr), nullptr);
}

TEST_F(Property, FlagsNamesAndTypes) {
  kxTestWidget* widget = kxTestWidget_ctor(nullptr, true);
  char text[] = "x";
  char* pointer = text;
  // The value is passed as the address of a char pointer; the property reports its type as
  // "kxChar*".
  ASSERT_TRUE(kxObject_setProperty(widget, "address", "kxCharPtr", &pointer));
  kxProperty* address = namedPropertyOf(widget, "address");
  kxProperty* level = namedPropertyOf(widget, "level");
  EXPECT_STREQ(kxProperty_getType(address), "kxChar*");
  EXPECT_TRUE(kxProperty_isDynamic(address));
  // A property added to one object is dynamic and marked perObject; the declared "level" and
  // "weight" are neither.
  EXPECT_TRUE(address->perObject);
  EXPECT_FALSE(kxProperty_isDynamic(level));
  EXPECT_FALSE(kxProperty_isDynamic(namedPropertyOf(widget, "weight")));
  // The name match is case-sensitive, and a null name never matches.
  EXPECT_TRUE(kxProperty_isProperty(level, "level"));
  EXPECT_FALSE(kxProperty_isProperty(level, "Level"));
  EXPECT_FALSE(kxProperty_isProperty(level, nullptr));
  EXPECT_STREQ(kxString_get(kxProperty_getName(level)), "level");
  EXPECT_STREQ(kxString_get(level->category), "layout");
  // The signal names derive from the property name: "sig" + "level" + "Changing" or "Changed".
  EXPECT_STREQ(kxString_get(level->changingSignal), "siglevelChanging");
  EXPECT_STREQ(kxString_get(level->changedSignal), "siglevelChanged");
  EXPECT_STREQ(level->className, "kxTestWidget");
  EXPECT_STREQ(address->className, "kxTestWidget");
  kxOOP_release(widget);
}

TEST_F(Property, WritingAddsTheChangeSignalsEvenWhenNothingIsWritten) {
  kxTestWidget* widget = kxTestWidget_ctor(nullptr, true);
  kxProperty* level = namedPropertyOf(widget, "level");
  EXPECT_EQ(kxSigSlot_findSignal(widget, "siglevelChanged"), nullptr);
  kxTestMemoryStream memory;
  // "level" writes nothing here and returns false, yet the call still creates both change signals
  // on the widget, which did not exist before.
  EXPECT_FALSE(kxProperty_writeValue(level, memory.stream, widget));
  EXPECT_TRUE(memory.data().empty());
  EXPECT_NE(kxSigSlot_findSignal(widget, "siglevelChanged"), nullptr);
  EXPECT_NE(kxSigSlot_findSignal(widget, "siglevelChanging"), nullptr);
  kxOOP_release(widget);
}

TEST_F(Property, ACloneKeepsItsValueWhenTheSourceDies) {
  kxObject* object = kxObject_ctor(nullptr, true);
  ASSERT_TRUE(kxObject_setProperty(object, "title", "kxString", kxString_newString("kept")));
  kxInt32 six = 6;
  ASSERT_TRUE(kxObject_setProperty(object, "count", "kxInt", &six));
  auto* title = static_cast<kxProperty*>(kxBaseClass_clone(namedPropertyOf(object, "title"), kxProperty_newop()));
  auto* count = static_cast<kxProperty*>(kxBaseClass_clone(namedPropertyOf(object, "count"), kxProperty_newop()));
  // The clones are taken before the source object is released, and they still read "kept" and 6
  // afterwards, so each clone keeps its own value.
  kxOOP_release(object);

  kxString* value = nullptr;
  kxProperty_getValue(title, nullptr, &value);
  EXPECT_STREQ(kxString_get(value), "kept");
  kxInt32 number = 0;
  kxProperty_getValue(count, nullptr, &number);
  EXPECT_EQ(number, 6);
  EXPECT_STREQ(kxString_get(title->changedSignal), "sigtitleChanged");
  kxOOP_release(title);
  kxOOP_release(count);
}

TEST_F(Property, NullObjectsAndMissingTypesAreHarmless) {
  kxProperty* bare = kxProperty_ctor(nullptr, true);
  kxInt32 value = 1;
  // A property with no type still returns 1 from setValue and getValue, reports a null type, and
  // fails compare, write and read; override calls with null input do nothing.
  EXPECT_EQ(kxProperty_setValue(bare, nullptr, &value), 1);
  EXPECT_EQ(kxProperty_getValue(bare, nullptr, &value), 1);
  EXPECT_EQ(kxProperty_getType(bare), nullptr);
  EXPECT_FALSE(kxProperty_compareValueFromObjects(bare, nullptr, nullptr));
  kxTestMemoryStream memory;
  EXPECT_FALSE(kxProperty_writeValue(bare, memory.stream, nullptr));
  EXPECT_FALSE(kxProperty_readValue(bare, memory.stream, nullptr));
  kxProperty_setFunctionOverride(nullptr, nullptr, nullptr);
  kxProperty_addSetPropertyOverridePair(nullptr, bare);
  kxOOP_release(bare);
}
