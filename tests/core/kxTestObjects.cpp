/*
 * Defines the object test classes and the shared test log. kxTestWidget declares an
 * accessor-backed int "level" with a bridge, a stored int "weight" and a bool "shown". The
 * recorder slots and the widget setters append entries to a single log, which a listener clears at
 * the start of every test. kxTestStore adds one stored property per entry of a fixed list, after
 * registering all fourteen core property types that list needs.
 */
#include "kxTestObjects.h"

#include <gtest/gtest.h>

#include "kxTestMemoryStream.h"

KX_DEFINE_CLASS(kxTestWidget)
bool kxTestWidget::create(kxTestWidget* self) {
  self->level = 0;
  self->setterCalls = 0;
  self->shown = false;
  return kxSuper<kxTestWidget>()->create(self);
}

void kxTestWidget::initProperties(kxClassRecord* record) {
  // Each property type is registered before any property that names it is added.
  kxClassEngine<kxIntPropertyType>::ensureRegistered();
  // "level" gets its getter, setter and the bridge levelbridge, registered under the name
  // "levelbridge".
  kxObject_addProperty(record, "level", "layout", "kxInt", kxPropertyGetterOf(&kxTestWidget::getLevel),
                       kxPropertySetterOf(&kxTestWidget::setLevel), 0, "kxTestWidget", "levelbridge",
                       kxPropertyBridgeOf(&kxTestWidget::setLevel, &levelbridge), nullptr);
  // Empty accessors make "weight" a stored value in the object's own record.
  kxObject_addProperty(record, "weight", "layout", "kxInt", {}, {}, 0, "kxTestWidget", nullptr, nullptr, nullptr);
  kxClassEngine<kxBoolPropertyType>::ensureRegistered();
  kxObject_addProperty(record, "shown", "layout", "kxBool", kxPropertyGetterOf(&kxTestWidget::isShown),
                       kxPropertySetterOf(&kxTestWidget::setShown), 0, "kxTestWidget", nullptr, nullptr, nullptr);
}

void kxTestWidget::setShown(kxTestWidget* self, bool shown) { self->shown = shown; }

bool kxTestWidget::isShown(kxTestWidget* self) { return self->shown; }

void kxTestWidget::setLevel(kxTestWidget* self, kxInt32 level) {
  ++self->setterCalls;
  self->level = level;
  // The log entry lets tests see the order in which setters and signal receivers ran.
  kxTestLog().push_back("setter:" + std::to_string(level));
}

kxInt32 kxTestWidget::getLevel(kxTestWidget* self) { return self->level; }

// Forwards to kxProperty_bridge by the method name "setLevel", together with the new value.
void levelbridge(kxTestWidget* self, kxInt32 level) { kxProperty_bridge("setLevel", self, level); }

KX_DEFINE_CLASS(kxTestGadget)
KX_DEFINE_CLASS(kxTestGizmo)
KX_DEFINE_CLASS(kxTestOverrider)
void kxTestOverrider::setLevel(kxTestOverrider* self, kxInt32 level) {
  // Unlike kxTestWidget::setLevel, this version leaves setterCalls alone and logs "own setter:"
  // instead.
  self->level = level;
  kxTestLog().push_back("own setter:" + std::to_string(level));
}

const std::vector<kxTestStoreProperty>& kxTestStoreProperties() {
  // Built once on first use. kxTestStore::initProperties adds the properties in this order.
  static const std::vector<kxTestStoreProperty> properties{
      {"i", "kxInt"},      {"u", "kxUid"},      {"c", "kxChar"},           {"b", "kxBool"},
      {"f", "kxFloat"},    {"s", "kxString"},   {"r", "kxReference"},      {"o", "kxObserver"},
      {"cp", "kxCharPtr"}, {"vp", "kxVoidPtr"}, {"q", "kxStringSequence"}, {"fp", "kxFilePath"},
      {"dp", "kxDirPath"}, {"t", "kxText"}};
  return properties;
}

KX_DEFINE_CLASS(kxTestStore)
void kxTestStore::initProperties(kxClassRecord* record) {
  // All fourteen types must be registered before the loop names them.
  kxTestObjects_registerTypes();
  for (const kxTestStoreProperty& p : kxTestStoreProperties()) {
    kxObject_addProperty(record, p.name, "data", p.typeName, {}, {}, 0, "kxTestStore", nullptr, nullptr, nullptr);
  }
}

KX_DEFINE_CLASS(kxTestPlain)
void kxTestObjects_registerTypes() {
  kxClassEngine<kxIntPropertyType>::ensureRegistered();
  kxClassEngine<kxUidPropertyType>::ensureRegistered();
  kxClassEngine<kxCharPropertyType>::ensureRegistered();
  kxClassEngine<kxBoolPropertyType>::ensureRegistered();
  kxClassEngine<kxFloatPropertyType>::ensureRegistered();
  kxClassEngine<kxStringPropertyType>::ensureRegistered();
  kxClassEngine<kxReferencePropertyType>::ensureRegistered();
  kxClassEngine<kxObserverPropertyType>::ensureRegistered();
  kxClassEngine<kxCharPtrPropertyType>::ensureRegistered();
  kxClassEngine<kxVoidPtrPropertyType>::ensureRegistered();
  kxClassEngine<kxStringSequencePropertyType>::ensureRegistered();
  kxClassEngine<kxFilePathPropertyType>::ensureRegistered();
  kxClassEngine<kxDirPathPropertyType>::ensureRegistered();
  kxClassEngine<kxTextPropertyType>::ensureRegistered();
}

KX_DEFINE_CLASS(kxTestRecorder)
void kxTestRecorder::heardInt(kxTestRecorder* self, kxInt32 value) {
  // Entries have the form "<label>:<value>".
  kxTestLog().push_back(std::string(self->label) + ":" + std::to_string(value));
}

void kxTestRecorder::heardString(kxTestRecorder* self, kxString* value) {
  // A null string is logged as "null".
  kxTestLog().push_back(std::string(self->label) + ":" + (value ? kxString_get(value) : "null"));
}

void kxTestRecorder::heardText(kxTestRecorder* self, const char* text) {
  kxTestLog().push_back(std::string(self->label) + ":" + text);
}

void kxTestRecorder::heardObject(kxTestRecorder* self, kxObject* object) {
  // The entry holds the name of the object that was heard.
  kxTestLog().push_back(std::string(self->label) + ":" + kxString_get(kxObject_getName(object)));
}

void kxTestRecorder::heardProperty(kxTestRecorder* self, kxObject* object, kxProperty* property) {
  kxTestLog().push_back(std::string(self->label) + ":" + kxString_get(kxObject_getName(object)) + "." +
                        kxString_get(property->name));
}

kxTestRecorder* kxTestRecorder_new(const char* label) {
  kxTestRecorder* recorder = kxTestRecorder_ctor(nullptr, true);
  // Only the pointer is kept, so the label text must outlive the recorder.
  recorder->label = label;
  return recorder;
}

std::vector<std::string>& kxTestLog() {
  // A function-local static shared by all recorders and setters.
  static std::vector<std::string> log;
  return log;
}

std::vector<kxUInt8> kxTestObjectBytes(kxBaseClass* object) {
  kxTestMemoryStream memory;
  // EXPECT rather than ASSERT, so the bytes are returned even when the write fails.
  EXPECT_TRUE(kxBaseClass_writeObject(object, memory.stream));
  return memory.data();
}

namespace {
class ClearLog : public testing::EmptyTestEventListener {
  // Every test starts with an empty log.
  void OnTestStart(const testing::TestInfo&) override { kxTestLog().clear(); }
};
const bool testClassesInstalled = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new ClearLog);
  return true;
}();
}  // namespace
