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
struct kxTestWidget;
struct kxTestWidget_VT : kxObject_VT {
  void (*setLevel)(kxTestWidget* self, kxInt32 level);
  kxInt32 (*getLevel)(kxTestWidget* self);
};
struct kxTestWidget : kxObject {
  kxInt32 level;
  kxInt32 setterCalls;
  bool shown;
  static bool create(kxTestWidget* self);
  static void initProperties(kxClassRecord* record);
  static void setLevel(kxTestWidget* self, kxInt32 level);
  static kxInt32 getLevel(kxTestWidget* self);
  static void setShown(kxTestWidget* self, bool shown);
  static bool isShown(kxTestWidget* self);
};
KX_CLASS(kxTestWidget, kxObject, kxTestWidget_VT, kxClassFunctions)
KX_VIRTUAL(kxTestWidget, setLevel)
KX_VIRTUAL(kxTestWidget, getLevel)
void levelbridge(kxTestWidget* self, kxInt32 level);

// Inherits everything of kxTestWidget, the bridge included.
struct kxTestGadget : kxTestWidget {};
KX_CLASS_INHERIT(kxTestGadget, kxTestWidget)

// One level further down.
struct kxTestGizmo : kxTestGadget {};
KX_CLASS_INHERIT(kxTestGizmo, kxTestGadget)

// Overrides setLevel with its own function, which therefore keeps its slot.
struct kxTestOverrider : kxTestWidget {
  static void setLevel(kxTestOverrider* self, kxInt32 level);
};
KX_CLASS_INHERIT(kxTestOverrider, kxTestWidget)

// One stored property per core type, declared in the order of kxTestStoreProperties.
struct kxTestStore : kxObject {
  static void initProperties(kxClassRecord* record);
};
KX_CLASS_INHERIT(kxTestStore, kxObject)

// (property name, declared type name) of kxTestStore, in declaration order.
struct kxTestStoreProperty {
  const char* name;
  const char* typeName;
};
const std::vector<kxTestStoreProperty>& kxTestStoreProperties();

// Declares nothing of its own.
struct kxTestPlain : kxObject {};
KX_CLASS_INHERIT(kxTestPlain, kxObject)

// Registers the fourteen core property types.
void kxTestObjects_registerTypes();

// A receiver that writes "<label>" and what it heard into kxTestLog.
struct kxTestRecorder : kxSigSlot {
  const char* label;
  static void heardInt(kxTestRecorder* self, kxInt32 value);
  static void heardString(kxTestRecorder* self, kxString* value);
  static void heardText(kxTestRecorder* self, const char* text);
  static void heardObject(kxTestRecorder* self, kxObject* object);
  static void heardProperty(kxTestRecorder* self, kxObject* object, kxProperty* property);
};
KX_CLASS_INHERIT(kxTestRecorder, kxSigSlot)

// A recorder of that label, owned by the caller.
kxTestRecorder* kxTestRecorder_new(const char* label);

// What the recorders and the widget setters heard, in order; cleared before each test.
std::vector<std::string>& kxTestLog();

// The bytes of a nested object as kxBaseClass_writeObject writes it.
std::vector<kxUInt8> kxTestObjectBytes(kxBaseClass* object);
