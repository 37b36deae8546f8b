// What the inspector tests share: a model of two node classes deriving from one parent class that
// declares a property of every type with a built-in editor, shown in a property view under a GUI
// manager whose loop runs the frames.
#pragma once

#include <string>
#include <vector>

#include "kxFloatColor.h"
#include "kxMathTypes.h"
#include "kxModel.h"
#include "kxModelNode.h"
#include "kxPropertyView.h"
#include "kxPropertyViewItem.h"
#include "kxViewsTestKit.h"

struct kxString;
struct kxStringSequence;
struct kxPropertyViewGridItem;

// The parent class: "count" kxInt and "width" kxFloat in mm ("numbers"), "on" kxBool ("flags"),
// "label" kxString, "notes" kxText, "mode" kxStringSequence ("texts"), "file" kxFilePath and "dir"
// kxDirPath ("paths"), "pos2" kxVector2, "pos3" kxVector3, "tint" kxFloatColor ("geometry") and
// "id" kxUid, which has no editor. The text types keep their text in strings of their own.
#define kxInspTestBase_METHODS(X, C) \
  X(C, OVERRIDE, create)             \
  X(C, OVERRIDE, destroy)            \
  X(C, OVERRIDE, initProperties)
struct kxInspTestBase : kxModelNode {
  KX_MEMBERS(kxInspTestBase, kxModelNode)
  kxString* notes;
  kxString* file;
  kxString* dir;
  static const char* getNotes(kxInspTestBase* self);
  static void setNotes(kxInspTestBase* self, const char* text);
  static const char* getFile(kxInspTestBase* self);
  static void setFile(kxInspTestBase* self, const char* text);
  static const char* getDir(kxInspTestBase* self);
  static void setDir(kxInspTestBase* self, const char* text);
};
KX_CLASS(kxInspTestBase)

// "alpha" kxInt in category "a".
#define kxInspTestA_METHODS(X, C) X(C, OVERRIDE, initProperties)
struct kxInspTestA : kxInspTestBase {
  KX_MEMBERS(kxInspTestA, kxInspTestBase)
};
KX_CLASS(kxInspTestA)

// "beta" kxInt in category "b".
#define kxInspTestB_METHODS(X, C) X(C, OVERRIDE, initProperties)
struct kxInspTestB : kxInspTestBase {
  KX_MEMBERS(kxInspTestB, kxInspTestBase)
};
KX_CLASS(kxInspTestB)

// Counts the view's begin and end signals and the writes to its objects in between.
#define kxInspTestListener_METHODS(X, C)
struct kxInspTestListener : kxSigSlot {
  KX_MEMBERS(kxInspTestListener, kxSigSlot)
  kxInt32 begins;
  kxInt32 ends;
  static void begin(kxInspTestListener* self, kxProperty* property);
  static void end(kxInspTestListener* self, kxProperty* property);
};
KX_CLASS(kxInspTestListener)

// Integer property values by name (0 when missing).
kxInt32 kxInspInt(kxObject* object, const char* name);
double kxInspFloat(kxObject* object, const char* name);
std::string kxInspText(kxObject* object, const char* name);
kxVector3 kxInspVector3(kxObject* object, const char* name);

// A model with nodes a1, a2 (class A) and b1 (class B), shown in a property view.
class kxInspectorTest : public kxViewsTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Selects the nodes in the model (one selection signal) and runs a frame.
  void select(std::initializer_list<kxModelNode*> nodes);
  // Runs the model loop (deferred updates) and a frame.
  void loop();
  // Clicks into the field, empties it with End and Backspace and types text (no Return).
  void typeInto(kxWidget* field, const char* text);
  // Presses the key of each character for the focused widget, then runs a frame.
  void typeText(const char* text);
  // The row of the named property, or null.
  kxPropertyViewGridItem* rowOf(const char* name);
  // The editor of the named property's row, or null.
  kxPropertyViewItem* editorOf(const char* name);
  // "[category]" then the property names of its rows, container by container.
  std::vector<std::string> rowNames();
  // The row's label is drawn red.
  bool labelRed(const char* name);

  kxModel* model = nullptr;
  kxInspTestA *a1 = nullptr, *a2 = nullptr;
  kxInspTestB* b1 = nullptr;
  kxPropertyView* view = nullptr;
};
