// A small program for the inspector's whole-program test: a list view of two objects beside an
// inspector of the model's selection. It prints one line per thing that happens: "ready", "row
// <name> <x> <y>" for each list row, "editor <x> <y>" once the count editor is laid out, and
// "count <name> <value>" when an object's count changes. It ends when the count becomes 42.
#include <cstdio>
#include <string>

#include "kxBaseDecorator.h"
#include "kxBaseModel.h"
#include "kxFontManager.h"
#include "kxGuiDefaults.h"
#include "kxGuiManager.h"
#include "kxIntSpinBox.h"
#include "kxGridLayout.h"
#include "kxLineEdit.h"
#include "kxListView.h"
#include "kxListWidget.h"
#include "kxListWidgetElement.h"
#include "kxMainWindow.h"
#include "kxModel.h"
#include "kxModelNode.h"
#include "kxOSWindow.h"
#include "kxProperty.h"
#include "kxPropertyTypes.h"
#include "kxPropertyView.h"
#include "kxPropertyViewItemInt.h"
#include "kxPropertyViewItemsManager.h"
#include "kxString.h"
#include "kxWidgetElement.h"
#include "kxapp.h"
#include "kxclipboard.h"
#include "kxcore.h"
#include "kxfonts.h"
#include "kxgraphics.h"
#include "kxgui.h"
#include "kxmodels.h"

// The demo's objects: a count each.
#define kxDemoNode_METHODS(X, C) X(C, OVERRIDE, initProperties)
struct kxDemoNode : kxModelNode {
  KX_MEMBERS(kxDemoNode, kxModelNode)
};
KX_CLASS(kxDemoNode)
KX_DEFINE_CLASS(kxDemoNode)

void kxDemoNode::initProperties(kxClassRecord* record) {
  kxClassEngine<kxIntPropertyType>::ensureRegistered();
  kxObject_addProperty(record, "count", "numbers", "kxInt", {}, {}, 0, "kxDemoNode", nullptr, nullptr, nullptr);
}

namespace {

kxMainWindow* mainWindow = nullptr;
kxModel* model = nullptr;
kxListView* list = nullptr;
kxPropertyView* inspector = nullptr;
bool announced = false;
kxWidget* toldEditor = nullptr;

void say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// Each row's centre, found by asking the list which row lies at each height.
void tellRows() {
  kxListWidget* widget = list->listWidget;
  std::string last;
  kxPoint origin = kxWidget_getAbsolutePos(widget);
  for (kxInt32 y = 0; y < kxWidget_getHeight(widget); ++y) {
    kxListWidgetElement* row = kxListWidget_getElementAt(widget, 20, y);
    std::string name = row ? kxString_get(kxBaseElement_getText(row)) : "";
    if (!name.empty() && name != last) say("row " + name + " " + std::to_string(origin.x + 30) + " " + std::to_string(origin.y + y + 6));
    last = name;
  }
}

void onCountChanged(kxObject*, kxObject* object) {
  kxInt32 value = 0;
  kxObject_getProperty(object, "count", "kxInt", &value);
  say("count " + std::string(kxString_get(kxObject_getName(object))) + " " + std::to_string(value));
  if (value == 42) kxOSWindow_quit(mainWindow->guiManager);
}

// The first frame tells the driver the window and the rows; later frames tell it where the count
// editor's field is once a selection made one.
void onFrame(kxObject*) {
  kxBaseModel_loop(model);
  if (!announced) {
    announced = true;
    say("ready");
    tellRows();
  }
  kxPropertyViewItem* editor = nullptr;
  for (kxInt32 i = 0; inspector->grid && i < kxLayout_getCount(inspector->grid) && !editor; ++i) {
    kxLayoutElement* element = kxLayout_getElementAt(inspector->grid, i);
    kxWidget* widget = element ? kxWidgetElement_getWidget(kxOOP_cast<kxWidgetElement>(element)) : nullptr;
    editor = kxOOP_cast<kxPropertyViewItemInt>(widget);
  }
  if (!editor || editor == toldEditor || kxWidget_getWidth(editor) <= 0) return;
  toldEditor = editor;
  kxWidget* field = kxOOP_cast<kxPropertyViewItemInt>(editor)->spinBox->lineEdit;
  kxPoint at = kxWidget_getAbsolutePos(field);
  say("editor " + std::to_string(at.x + 10) + " " + std::to_string(at.y + kxWidget_getHeight(field) / 2));
}

}  // namespace

int main() {
  kxcoreMain();
  kxappClassInit();
  kxgraphicsClassInit();
  kxfontsClassInit();
  kxclipboardClassInit();
  kxclipboardMain();
  kxmodelsClassInit();
  kxguiClassInit();
  kxguiMain();
  kxFontManager_registerFontHandler("kxTTFFontHandler");
  kxFontManager_loadFonts(KX_DEJAVU_DIR);
  kxGuiDefaults_setDecorator(kxBaseDecorator_newDecoratorFromName("kestrix"));  // handed over
  kxGuiDefaults_setFont(kxFontManager_getFont("DejaVu Sans", "14", "n"));
  mainWindow = kxMainWindow_ctor(nullptr, true);
  if (!kxMainWindow_init(mainWindow, 0, 0, 520, 320, 1)) return 1;
  kxOSWindow_setWindowTitle(mainWindow->guiManager, "kxInspectorDemo");
  kxObject* receiver = kxObject_ctor(nullptr, true);

  model = kxModel_ctor(nullptr, true);
  kxBaseClass_ref(model);
  for (const char* name : {"First", "Second"}) {
    kxDemoNode* node = kxDemoNode_ctor(nullptr, true);
    kxObject_setName(node, kxString_newString(name));
    kxBaseModel_addObject(model, node, true);
  }
  kxProperty* count = kxObject_getPropertyItem(kxDemoNodeClass_Instance(), nullptr, "count");
  kxSigSlot_connect(count, "sigChanged", receiver, "onCountChanged", &onCountChanged);

  list = kxListView_ctor(nullptr, true);
  kxTree_addChild(mainWindow, list);
  kxRect left{10, 10, 150, 300};
  kxWidget_setRect(list, &left);
  kxBaseView_setViewModel(list, model);
  inspector = kxPropertyView_ctor(nullptr, true);
  kxTree_addChild(mainWindow, inspector);
  kxRect right{170, 10, 340, 300};
  kxWidget_setRect(inspector, &right);
  kxBaseView_setViewModel(inspector, model);
  kxSigSlot_connect(mainWindow->guiManager, "sigIdle", receiver, "onFrame", &onFrame);

  kxOSWindow_mainLoop(mainWindow->guiManager);
  kxOOP_release(receiver);
  kxOOP_release(mainWindow);
  kxOOP_release(model);
  kxGuiDefaults_release();
  return 0;
}
