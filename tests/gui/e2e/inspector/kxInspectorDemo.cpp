// A program for the inspector's whole-program tests: in a 520 x 480 window titled "Kestrix
// inspector", a list view of two objects ("First", "Second", each with a whole number "count", a
// line of text "label" and a text of lines "notes") beside an inspector of the model's selection,
// laid out to follow the window's size.
//
// Besides the lines of the demo kit (kxDemoKit.h: the widgets "list" and "inspector", and once the
// selection shows them, the inspector's fields "count.field", "label.field" and "notes.field" with
// what they hold) it prints "row <name> <x> <y>" for each list row (a point a little into it), and
// at once "count <name> <value>", "label <name> <text>" and "notes <name> <text>" when an object's
// property changes, a text on one line as the kit writes values.
#include <string>
#include <vector>

#include "kxBaseModel.h"
#include "kxDemoKit.h"
#include "kxGuiManager.h"
#include "kxGridLayout.h"
#include "kxHBoxLayout.h"
#include "kxIntSpinBox.h"
#include "kxLineEdit.h"
#include "kxListView.h"
#include "kxListWidget.h"
#include "kxListWidgetElement.h"
#include "kxModel.h"
#include "kxModelNode.h"
#include "kxProperty.h"
#include "kxPropertyTypes.h"
#include "kxPropertyView.h"
#include "kxPropertyViewItemInt.h"
#include "kxPropertyViewItemString.h"
#include "kxPropertyViewItemText.h"
#include "kxPropertyViewItemsManager.h"
#include "kxString.h"
#include "kxTextWidget.h"
#include "kxWidgetElement.h"
#include "kxmodels.h"

// The demo's objects: a count, a label and notes each.
#define kxDemoNode_METHODS(X, C) \
  X(C, OVERRIDE, create)         \
  X(C, OVERRIDE, destroy)        \
  X(C, OVERRIDE, initProperties)
struct kxDemoNode : kxModelNode {
  KX_MEMBERS(kxDemoNode, kxModelNode)
  kxString* notes;
  static const char* getNotes(kxDemoNode* self) { return kxString_get(self->notes); }
  static void setNotes(kxDemoNode* self, const char* text) { kxString_set(self->notes, text ? text : ""); }
};
KX_CLASS(kxDemoNode)
KX_DEFINE_CLASS(kxDemoNode)

bool kxDemoNode::create(kxDemoNode* self) {
  self->notes = kxString_ctor(nullptr, true);
  return kxSuper<kxDemoNode>()->create(self);
}

void kxDemoNode::destroy(kxDemoNode* self) {
  kxOOP_release(self->notes);
  kxSuper<kxDemoNode>()->destroy(self);
}

void kxDemoNode::initProperties(kxClassRecord* record) {
  kxClassEngine<kxIntPropertyType>::ensureRegistered();
  kxClassEngine<kxStringPropertyType>::ensureRegistered();
  kxClassEngine<kxTextPropertyType>::ensureRegistered();
  kxObject_addProperty(record, "count", "numbers", "kxInt", {}, {}, 0, "kxDemoNode", nullptr, nullptr, nullptr);
  kxObject_addProperty(record, "label", "texts", "kxString", {}, {}, 0, "kxDemoNode", nullptr, nullptr, nullptr);
  kxObject_addProperty(record, "notes", "texts", "kxText", kxPropertyGetterOf(&kxDemoNode::getNotes),
                       kxPropertySetterOf(&kxDemoNode::setNotes), 0, "kxDemoNode", nullptr, nullptr, nullptr);
}

namespace {

kxModel* model = nullptr;
kxListView* list = nullptr;
kxPropertyView* inspector = nullptr;

std::string nameOf(kxObject* object) { return kxDemo_text(kxObject_getName(object)); }

// Each row's place, found by asking the list which row lies at each height.
void rowLines(std::vector<std::string>* lines) {
  kxListWidget* widget = list->listWidget;
  std::string last;
  kxPoint origin = kxWidget_getAbsolutePos(widget);
  for (kxInt32 y = 0; y < kxWidget_getHeight(widget); ++y) {
    kxListWidgetElement* row = kxListWidget_getElementAt(widget, 20, y);
    std::string name = row ? kxDemo_text(kxBaseElement_getText(row)) : "";
    if (!name.empty() && name != last) {
      lines->push_back("row " + name + " " + std::to_string(origin.x + 30) + " " + std::to_string(origin.y + y + 6));
    }
    last = name;
  }
}

// The inspector's fields, named once the selection shows them.
void watchFields() {
  for (kxInt32 i = 0; inspector->grid && i < kxLayout_getCount(inspector->grid); ++i) {
    kxLayoutElement* element = kxLayout_getElementAt(inspector->grid, i);
    kxWidget* widget = element ? kxWidgetElement_getWidget(kxOOP_cast<kxWidgetElement>(element)) : nullptr;
    if (auto* count = kxOOP_cast<kxPropertyViewItemInt>(widget)) {
      kxLineEdit* field = count->spinBox->lineEdit;
      kxDemo_watch("count.field", field, [field] { return kxDemo_text(kxLineEdit_getText(field)); });
    } else if (auto* label = kxOOP_cast<kxPropertyViewItemString>(widget)) {
      kxLineEdit* field = label->lineEdit;
      kxDemo_watch("label.field", field, [field] { return kxDemo_text(kxLineEdit_getText(field)); });
    } else if (auto* notes = kxOOP_cast<kxPropertyViewItemText>(widget)) {
      kxTextWidget* area = notes->textWidget;
      kxDemo_watch("notes.field", area->viewPort, [area] { return kxDemo_text(kxTextWidget_getText(area)); });
    }
  }
}

std::vector<std::string> look() {
  std::vector<std::string> lines;
  rowLines(&lines);
  watchFields();
  return lines;
}

void onCountChanged(kxObject*, kxObject* object) {
  kxInt32 value = 0;
  kxObject_getProperty(object, "count", "kxInt", &value);
  kxDemo_say("count " + nameOf(object) + " " + std::to_string(value));
}

void onLabelChanged(kxObject*, kxObject* object) {
  kxString* text = nullptr;
  kxObject_getProperty(object, "label", "kxString", &text);
  kxDemo_say("label " + nameOf(object) + " " + kxDemo_text(text));
}

void onNotesChanged(kxObject*, kxObject* object) {
  const char* text = nullptr;
  kxObject_getProperty(object, "notes", "kxText", &text);
  kxDemo_say("notes " + nameOf(object) + " " + kxDemo_oneLine(text ? text : ""));
}

}  // namespace

int main(int argc, char** argv) {
  kxMainWindow* window = kxDemo_open(argc, argv, "Kestrix inspector", 520, 480);
  if (!window) return 1;
  kxmodelsClassInit();
  kxmodelsMain();
  kxObject* listener = kxDemo_listener();
  model = kxModel_ctor(nullptr, true);
  kxBaseClass_ref(model);
  for (const char* name : {"First", "Second"}) {
    kxDemoNode* node = kxDemoNode_ctor(nullptr, true);
    kxObject_setName(node, kxString_newString(name));
    kxBaseModel_addObject(model, node, true);
  }
  kxClassRecord* node = kxDemoNodeClass_Instance();
  kxSigSlot_connect(kxObject_getPropertyItem(node, nullptr, "count"), "sigChanged", listener, "onCountChanged", &onCountChanged);
  kxSigSlot_connect(kxObject_getPropertyItem(node, nullptr, "label"), "sigChanged", listener, "onLabelChanged", &onLabelChanged);
  kxSigSlot_connect(kxObject_getPropertyItem(node, nullptr, "notes"), "sigChanged", listener, "onNotesChanged", &onNotesChanged);

  // The list keeps its width; the inspector takes the rest of the window.
  auto* row = kxHBoxLayout_ctor(nullptr, true);
  kxLayout_setMargin(row, 10);
  kxLayout_setSpacing(row, 10);
  kxWidget_setLayout(window, row);
  list = kxDemo_add<kxListView>(row, {150, 460}, true);
  kxBaseView_setViewModel(list, model);
  inspector = kxDemo_add<kxPropertyView>(row, {340, 460});
  kxBaseView_setViewModel(inspector, model);
  kxDemo_watch("list", list);
  kxDemo_watch("inspector", inspector);
  kxSigSlot_connect(window->guiManager, "sigIdle", listener, "modelLoop", +[](kxObject*) { kxBaseModel_loop(model); });
  kxDemo_everyFrame(look);
  return kxDemo_run();
}
