/*
 * Defines node classes whose properties cover each editor type, helpers that read property values
 * by name, and the inspector fixture. SetUp builds on kxViewsTest's manager and root: it sets a
 * default font, fills a model with three nodes, shows a property view 600 by 1400 and attaches the
 * model. Tests then select nodes, click into rows, type keys and run frames, and they find rows by
 * property name through the view's containers. TearDown detaches the model from the view before
 * releasing it, then runs the base teardown and clears the default font.
 */
#include "kxInspectorTestKit.h"

#include "kxFloatColorPropertyType.h"
#include "kxGuiDefaults.h"
#include "kxKeyEvent.h"
#include "kxKeys.h"
#include "kxLabel.h"
#include "kxPalette.h"
#include "kxPropertyContainers.h"
#include "kxPropertyInfo.h"
#include "kxPropertyTypes.h"
#include "kxPropertyViewGridItem.h"
#include "kxPropertyViewItem.h"
#include "kxPropertyViewItemContainer.h"
#include "kxPropertyViewItemContainerArray.h"
#include "kxString.h"
#include "kxStringArray.h"
#include "kxStringSequence.h"
#include "kxGuiTestFonts.h"
#include "kxVector2PropertyType.h"
#include "kxVector3PropertyType.h"
#include "kxcore.h"
#include "kxgui.h"
#include "kxmodels.h"

KX_DEFINE_CLASS(kxInspTestBase)
KX_DEFINE_CLASS(kxInspTestA)
KX_DEFINE_CLASS(kxInspTestB)
KX_DEFINE_CLASS(kxInspTestListener)

namespace {

// Declares a property with no getter or setter and no flags, owned by the named class.
void declare(kxClassRecord* record, const char* name, const char* category, const char* type, const char* owner) {
  kxObject_addProperty(record, name, category, type, {}, {}, 0, owner, nullptr, nullptr, nullptr);
}

// A null string is ignored, and null text is stored as an empty string; for example,
// setNotes(self, nullptr) leaves notes "".
void keep(kxString* own, const char* text) {
  if (own) kxString_set(own, text ? text : "");
}

}  // namespace

// Allocates the three strings before the base create, so the accessors of notes, file and dir
// always have a string to read and write.
bool kxInspTestBase::create(kxInspTestBase* self) {
  self->notes = kxString_ctor(nullptr, true);
  self->file = kxString_ctor(nullptr, true);
  self->dir = kxString_ctor(nullptr, true);
  return kxSuper<kxInspTestBase>()->create(self);
}

// Releases the strings before the base destroy runs.
void kxInspTestBase::destroy(kxInspTestBase* self) {
  kxOOP_release(self->notes);
  kxOOP_release(self->file);
  kxOOP_release(self->dir);
  kxSuper<kxInspTestBase>()->destroy(self);
}

// Registers the class of each property type first, so each type name used in the declarations
// below has its class registered.
void kxInspTestBase::initProperties(kxClassRecord* record) {
  kxClassEngine<kxIntPropertyType>::ensureRegistered();
  kxClassEngine<kxFloatPropertyType>::ensureRegistered();
  kxClassEngine<kxBoolPropertyType>::ensureRegistered();
  kxClassEngine<kxStringPropertyType>::ensureRegistered();
  kxClassEngine<kxTextPropertyType>::ensureRegistered();
  kxClassEngine<kxStringSequencePropertyType>::ensureRegistered();
  kxClassEngine<kxFilePathPropertyType>::ensureRegistered();
  kxClassEngine<kxDirPathPropertyType>::ensureRegistered();
  kxClassEngine<kxVector2PropertyType>::ensureRegistered();
  kxClassEngine<kxVector3PropertyType>::ensureRegistered();
  kxClassEngine<kxFloatColorPropertyType>::ensureRegistered();
  kxClassEngine<kxUidPropertyType>::ensureRegistered();
  const char* owner = "kxInspTestBase";
  declare(record, "count", "numbers", "kxInt", owner);
  declare(record, "width", "numbers", "kxFloat", owner);
  declare(record, "on", "flags", "kxBool", owner);
  declare(record, "label", "texts", "kxString", owner);
  // Only notes, file and dir have accessors; they go through the strings made in create.
  kxObject_addProperty(record, "notes", "texts", "kxText", kxPropertyGetterOf(&kxInspTestBase::getNotes),
                       kxPropertySetterOf(&kxInspTestBase::setNotes), 0, owner, nullptr, nullptr, nullptr);
  declare(record, "mode", "texts", "kxStringSequence", owner);
  kxObject_addProperty(record, "file", "paths", "kxFilePath", kxPropertyGetterOf(&kxInspTestBase::getFile),
                       kxPropertySetterOf(&kxInspTestBase::setFile), 0, owner, nullptr, nullptr, nullptr);
  kxObject_addProperty(record, "dir", "paths", "kxDirPath", kxPropertyGetterOf(&kxInspTestBase::getDir),
                       kxPropertySetterOf(&kxInspTestBase::setDir), 0, owner, nullptr, nullptr, nullptr);
  declare(record, "pos2", "geometry", "kxVector2", owner);
  declare(record, "pos3", "geometry", "kxVector3", owner);
  declare(record, "tint", "geometry", "kxFloatColor", owner);
  declare(record, "id", "geometry", "kxUid", owner);
  // Width gets display texts and the unit "length:mm"; count gets display texts and no unit.
  kxObject_setPropertyInfo(owner, "width", "Width", "Numbers", "How wide", "", "length:mm");
  kxObject_setPropertyInfo(owner, "count", "Count", "Numbers", "How many", "", "");
}

const char* kxInspTestBase::getNotes(kxInspTestBase* self) { return kxString_get(self->notes); }
void kxInspTestBase::setNotes(kxInspTestBase* self, const char* text) { keep(self->notes, text); }
const char* kxInspTestBase::getFile(kxInspTestBase* self) { return kxString_get(self->file); }
void kxInspTestBase::setFile(kxInspTestBase* self, const char* text) { keep(self->file, text); }
const char* kxInspTestBase::getDir(kxInspTestBase* self) { return kxString_get(self->dir); }
void kxInspTestBase::setDir(kxInspTestBase* self, const char* text) { keep(self->dir, text); }

// Class A declares only alpha, in category "a"; class B below does the same with beta, in "b".
void kxInspTestA::initProperties(kxClassRecord* record) { declare(record, "alpha", "a", "kxInt", "kxInspTestA"); }

void kxInspTestB::initProperties(kxClassRecord* record) { declare(record, "beta", "b", "kxInt", "kxInspTestB"); }

// Each handler only increments its counter; the property argument is ignored.
void kxInspTestListener::begin(kxInspTestListener* self, kxProperty*) { ++self->begins; }
void kxInspTestListener::end(kxInspTestListener* self, kxProperty*) { ++self->ends; }
void kxInspTestListener::heardObject(kxInspTestListener* self, kxBaseClass*) { ++self->objects; }

// value starts at 0 and is returned as it is when the getter writes nothing, which gives 0 for a
// missing property.
kxInt32 kxInspInt(kxObject* object, const char* name) {
  kxInt32 value = 0;
  kxObject_getProperty(object, name, "kxInt", &value);
  return value;
}

double kxInspFloat(kxObject* object, const char* name) {
  double value = 0;
  kxObject_getProperty(object, name, "kxFloat", &value);
  return value;
}

// Returns "(none)" when there is no such property. A kxString property is read as a string object,
// and every other type is read as a C string, so "label" takes the first branch and "notes" the
// second. A null result becomes "".
std::string kxInspText(kxObject* object, const char* name) {
  kxProperty* property = kxObject_getPropertyItem(kxOOP_getClass(object), object, name);
  if (!property) return "(none)";
  if (std::string(kxProperty_getType(property)) == "kxString") {
    kxString* text = nullptr;
    kxProperty_getValue(property, object, &text);
    return text ? kxString_get(text) : "";
  }
  const char* text = nullptr;
  kxProperty_getValue(property, object, &text);
  return text ? text : "";
}

// Copies the vector the getter points to, or returns a zero vector when it gives none.
kxVector3 kxInspVector3(kxObject* object, const char* name) {
  kxVector3* value = nullptr;
  kxObject_getProperty(object, name, "kxVector3", &value);
  return value ? *value : kxVector3{};
}

// The base SetUp must run first, because it makes the manager and the root used below. The fonts
// are loaded and the default font set before the view is built.
void kxInspectorTest::SetUp() {
  kxViewsTest::SetUp();
  kxTestFonts_load();
  kxGuiDefaults_setFont(kxTestFonts_sans14());
  kxcoreMain();  // the standard unit types
  kxguiMain();
  model = kxModel_ctor(nullptr, true);
  kxBaseClass_ref(model);
  a1 = kxInspTestA_ctor(nullptr, true);
  a2 = kxInspTestA_ctor(nullptr, true);
  b1 = kxInspTestB_ctor(nullptr, true);
  for (kxModelNode* node :
       {static_cast<kxModelNode*>(a1), static_cast<kxModelNode*>(a2), static_cast<kxModelNode*>(b1)}) {
    kxBaseModel_addObject(model, node, true);
  }
  view = kxPropertyView_ctor(nullptr, true);
  kxRect tall{0, 0, 600, 1400};  // every row in sight, the text area's included
  // The root is enlarged past the base 400 by 300 so the view's rect fits inside it.
  kxWidget_setRect(root, &tall);
  show(view, tall);
  // The model is attached only after the view is shown.
  kxBaseView_setViewModel(view, model);
}

void kxInspectorTest::TearDown() {
  // Detaching first means the view holds no model when the model is released.
  kxBaseView_setViewModel(view, nullptr);
  kxOOP_release(model);
  kxViewsTest::TearDown();
  kxGuiDefaults_setFont(nullptr);  // the other defaults stay the application's
}

// Blocks the selection signal while clearing and adding, so listeners see one emission instead of
// one per step. It then restores the earlier blocked state rather than forcing it off. For
// example, select({a1, b1}) clears, adds two nodes, emits once and runs a frame.
void kxInspectorTest::select(std::initializer_list<kxModelNode*> nodes) {
  bool blocked = kxSigSlot_setSignalBlocked(model, "sigObjectsSelectionChanged", true);
  kxBaseModel_clearObjectSelection(model);
  for (kxModelNode* node : nodes) kxBaseModel_addObjectSelection(model, node);
  kxSigSlot_setSignalBlocked(model, "sigObjectsSelectionChanged", blocked);
  kxSigSlot_emit(model, "sigObjectsSelectionChanged");
  frame();
}

void kxInspectorTest::loop() {
  kxBaseModel_loop(model);
  frame();
}

// Scans every container and keeps the last match, so a name found in two categories yields the
// later container's row. Null items are skipped, and null is returned when nothing matches.
kxPropertyViewGridItem* kxInspectorTest::rowOf(const char* name) {
  kxPropertyViewGridItem* found = nullptr;
  for (kxInt32 c = 0; c < kxContainer_getSize(view->containers); ++c) {
    auto* container = static_cast<kxPropertyViewItemContainer*>(kxArray_getAt(view->containers, c));
    for (kxInt32 i = 0; i < kxPropertyViewItemContainer_count(container); ++i) {
      kxPropertyViewGridItem* item = kxPropertyViewItemContainer_getItem(container, i);
      if (item && std::string(kxString_get(kxProperty_getName(item->property))) == name) found = item;
    }
  }
  return found;
}

// Clicks 4 pixels in from the left edge, at half the height; the root sits at the origin, so
// absolute and main-widget coordinates agree. For a field at (100,200) with height 20, the click
// lands at (104,210). The 40 backspaces erase at most 40 characters, and each key runs its own
// frame.
void kxInspectorTest::typeInto(kxWidget* field, const char* text) {
  kxPoint at = kxWidget_getAbsolutePos(field);
  click(at.x + 4, at.y + kxWidget_getHeight(field) / 2);
  key(kxKey_End);
  for (int i = 0; i < 40; ++i) key(kxKey_Backspace);
  typeText(text);
}

// Each character is a press and a release with no key code, sent to the fixture's manager; all of
// them are delivered in one frame.
void kxInspectorTest::typeText(const char* text) {
  for (const char* c = text; *c; ++c) {
    for (kxInt32 type : {kxEventType_KeyPress, kxEventType_KeyRelease}) {
      kxKeyEvent* e = kxKeyEvent_ctor(nullptr, true);
      kxKeyEvent_keyEvent(e, type, 0, kxKey_Unknow, *c);
      kxGuiManager_pushEvent(manager, e);
    }
  }
  frame();
}

kxPropertyViewItem* kxInspectorTest::editorOf(const char* name) {
  kxPropertyViewGridItem* row = rowOf(name);
  return row ? row->editor : nullptr;
}

// Only the label's own palette counts: without one, the label is reported not red. The colour must
// be exactly 255,0,0, and alpha is ignored.
bool kxInspectorTest::labelRed(const char* name) {
  kxPropertyViewGridItem* row = rowOf(name);
  if (!row || !row->label) return false;
  kxPalette* own = row->label->palette;
  const kxByteColor* ink = own ? kxPalette_getColor(own, kxPaletteRole_Foreground) : nullptr;
  return ink && ink->r == 255 && ink->g == 0 && ink->b == 0;
}

// Gives a header per container, then its rows, for example "[numbers]", "count", "width".
std::vector<std::string> kxInspectorTest::rowNames() {
  std::vector<std::string> out;
  for (kxInt32 c = 0; c < kxContainer_getSize(view->containers); ++c) {
    auto* container = static_cast<kxPropertyViewItemContainer*>(kxArray_getAt(view->containers, c));
    out.push_back("[" + std::string(kxString_get(container->category)) + "]");
    for (kxInt32 i = 0; i < kxPropertyViewItemContainer_count(container); ++i) {
      kxPropertyViewGridItem* item = kxPropertyViewItemContainer_getItem(container, i);
      out.push_back(kxString_get(kxProperty_getName(item->property)));
    }
  }
  return out;
}
