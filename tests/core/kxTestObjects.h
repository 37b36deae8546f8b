// kxObject subclasses and a signal recorder for the tests of objects and properties.
#pragma once

#include <string>
#include <vector>

#include "kxObject.h"
#include "kxProperty.h"
#include "kxPropertyContainers.h"
#include "kxPropertyTypes.h"

// A kxObject with the int property "level" (getter, setter and bridge levelbridge); its setter
// counts its calls. The stored int property "weight" has no accessors; the bool property "shown"
// has plain functions as accessors, and so no bridge.
#define kxTestWidget_METHODS(X, C)         \
  X(C, OVERRIDE, create)                   \
  X(C, OVERRIDE, initProperties)           \
  X(C, NEW, void, setLevel, kxInt32 level) \
  X(C, NEW, kxInt32, getLevel)
struct kxTestWidget : kxObject {
  KX_MEMBERS(kxTestWidget, kxObject)
  kxInt32 level;
  kxInt32 setterCalls;
  bool shown;
  static void setShown(kxTestWidget* self, bool shown);
  static bool isShown(kxTestWidget* self);
};
KX_CLASS(kxTestWidget)
void levelbridge(kxTestWidget* self, kxInt32 level);

// Inherits everything of kxTestWidget, the bridge included.
#define kxTestGadget_METHODS(X, C)
struct kxTestGadget : kxTestWidget {
  KX_MEMBERS(kxTestGadget, kxTestWidget)
};
KX_CLASS(kxTestGadget)

// One level further down.
#define kxTestGizmo_METHODS(X, C)
struct kxTestGizmo : kxTestGadget {
  KX_MEMBERS(kxTestGizmo, kxTestGadget)
};
KX_CLASS(kxTestGizmo)

// Overrides setLevel with its own function, which therefore keeps its slot.
#define kxTestOverrider_METHODS(X, C) X(C, OVERRIDE, setLevel)
struct kxTestOverrider : kxTestWidget {
  KX_MEMBERS(kxTestOverrider, kxTestWidget)
};
KX_CLASS(kxTestOverrider)

// One stored property per core type, declared in the order of kxTestStoreProperties.
#define kxTestStore_METHODS(X, C) X(C, OVERRIDE, initProperties)
struct kxTestStore : kxObject {
  KX_MEMBERS(kxTestStore, kxObject)
};
KX_CLASS(kxTestStore)

// (property name, declared type name) of kxTestStore, in declaration order.
struct kxTestStoreProperty {
  const char* name;
  const char* typeName;
};
const std::vector<kxTestStoreProperty>& kxTestStoreProperties();

// Declares nothing of its own.
#define kxTestPlain_METHODS(X, C)
struct kxTestPlain : kxObject {
  KX_MEMBERS(kxTestPlain, kxObject)
};
KX_CLASS(kxTestPlain)

// Registers the fourteen core property types.
void kxTestObjects_registerTypes();

// A receiver that writes "<label>" and what it heard into kxTestLog.
#define kxTestRecorder_METHODS(X, C)
struct kxTestRecorder : kxSigSlot {
  KX_MEMBERS(kxTestRecorder, kxSigSlot)
  const char* label;
  static void heardInt(kxTestRecorder* self, kxInt32 value);
  static void heardString(kxTestRecorder* self, kxString* value);
  static void heardText(kxTestRecorder* self, const char* text);
  static void heardObject(kxTestRecorder* self, kxObject* object);
  static void heardProperty(kxTestRecorder* self, kxObject* object, kxProperty* property);
};
KX_CLASS(kxTestRecorder)

// A recorder of that label, owned by the caller.
kxTestRecorder* kxTestRecorder_new(const char* label);

// What the recorders and the widget setters heard, in order; cleared before each test.
std::vector<std::string>& kxTestLog();

// The bytes of a nested object as kxBaseClass_writeObject writes it.
std::vector<kxUInt8> kxTestObjectBytes(kxBaseClass* object);
