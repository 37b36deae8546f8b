// The remaining controls in a 640 x 480 window titled "Kestrix controls", for the whole-program
// tests: a check box, two radio buttons, a slider, an integer and a floating-point spin box, a tab
// widget of three pages, a tool bar ("Open", "Quit") and a ribbon of two pages, laid out to follow
// the window's size.
//
// Besides the lines of the demo kit (kxDemoKit.h: the widgets "check", "radioA", "radioB",
// "slider", "spin", "fspin", "tabs" with their values, the spin boxes' parts "spin.field",
// "spin.up", "spin.down", "fspin.field", "fspin.up", "fspin.down", and "toolbar" with its buttons
// "toolOpen" and "toolQuit") it prints "handle <x> <y> <w>
// <h>" for the slider's handle and "tab <index> <x> <y> <w> <h>" for each tab; and at once "check
// 1", "radio B 1", "slider 10", "spin 42", "tab 1", "open 1", "ribbon page 1", "ribbon Zoom in" as
// the user changes them. The tool bar's "Quit" ends the program.
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "kxAction.h"
#include "kxApplication.h"
#include "kxCheckBox.h"
#include "kxDemoKit.h"
#include "kxFloatSpinBox.h"
#include "kxHBoxLayout.h"
#include "kxIntSpinBox.h"
#include "kxLayout.h"
#include "kxLineEdit.h"
#include "kxRadioButton.h"
#include "kxRibbonBar.h"
#include "kxRibbonWidget.h"
#include "kxSlider.h"
#include "kxString.h"
#include "kxTabBar.h"
#include "kxTabWidget.h"
#include "kxToolBar.h"
#include "kxToolButton.h"
#include "kxVBoxLayout.h"

namespace {

kxSlider* slider = nullptr;
kxTabWidget* tabs = nullptr;

void say(const char* what, int value) { kxDemo_say(std::string(what) + " " + std::to_string(value)); }

template <class B>
B* button(kxLayout* layout, kxSize least, const char* text) {
  B* b = kxDemo_add<B>(layout, least, true, true);
  kxBaseButton_setText(b, kxString_newString(text));
  return b;
}

// An action of the tool bar; its button is the widget "tool<text>".
kxAction* action(kxToolBar* bar, const char* text) {
  kxAction* a = kxAction_ctor(nullptr, true);
  kxBaseElement_setText(a, kxString_newString(text));
  kxWidget_addAction(bar, a);
  auto* made = static_cast<kxWidget*>(kxTree_getChildAt(bar, kxTree_getChildCount(bar) - 1));
  kxDemo_watch(std::string("tool") + text, made);
  return a;
}

void onRibbonAction(kxObject*, kxAction* action) { kxDemo_say("ribbon " + kxDemo_text(kxBaseElement_getText(action))); }

using kxDemoGroup = std::pair<const char*, std::initializer_list<const char*>>;

// A ribbon page: a bar of groups, each a title and the texts of its buttons.
kxRibbonBar* ribbonPage(kxObject* listener, std::initializer_list<kxDemoGroup> groups) {
  kxRibbonBar* bar = kxRibbonBar_ctor(nullptr, true);
  for (const auto& [title, texts] : groups) {
    kxRibbonWidget* group = kxRibbonWidget_ctor(nullptr, true);
    kxLayout_addWidget(kxWidget_getLayout(bar), group);
    kxRibbonWidget_setTitle(group, kxString_newString(title));
    for (const char* text : texts) {
      kxAction* a = kxAction_ctor(nullptr, true);
      kxBaseElement_setText(a, kxString_newString(text));
      kxWidget_addAction(group, a);
      kxSigSlot_connect(a, "activated", listener, "ribbon", &onRibbonAction);
    }
  }
  return bar;
}

// A ribbon with two pages switched by tabs.
void ribbon(kxLayout* layout, kxObject* listener) {
  auto* pages = kxDemo_add<kxTabWidget>(layout, {330, 130}, true, true);
  kxTabWidget_addTab(pages, ribbonPage(listener, {{"Clipboard", {"Cut", "Copy", "Paste"}}, {"Font", {"Bold"}}}),
                     kxString_newString("Home"), nullptr, nullptr);
  kxTabWidget_addTab(pages, ribbonPage(listener, {{"Zoom", {"Zoom in", "Zoom out"}}}), kxString_newString("View"),
                     nullptr, nullptr);
  kxSigSlot_connect(pages, "currentTabChanged", listener, "ribbonPage",
                    +[](kxObject*, kxInt32 i) { say("ribbon page", i); });
}

// A spin box and its parts, named for the test.
void watchSpin(const std::string& name, kxBaseSpinBox* spin, std::function<std::string()> value) {
  kxDemo_watch(name, spin, std::move(value));
  kxDemo_watch(name + ".field", spin->lineEdit, [spin] { return kxDemo_text(kxLineEdit_getText(spin->lineEdit)); });
  kxDemo_watch(name + ".up", spin->upButton);
  kxDemo_watch(name + ".down", spin->downButton);
}

std::vector<std::string> look() {
  std::vector<std::string> lines;
  kxPoint at = kxWidget_getAbsolutePos(slider);
  kxRect handle = kxSlider_getHandleRect(slider);
  lines.push_back("handle " + std::to_string(at.x + handle.x) + " " + std::to_string(at.y + handle.y) + " " +
                  std::to_string(handle.w) + " " + std::to_string(handle.h));
  at = kxWidget_getAbsolutePos(tabs->tabBar);
  for (kxInt32 i = 0; i < kxTabBar_count(tabs->tabBar); ++i) {
    kxRect r = kxTabBar_tabRect(tabs->tabBar, i);
    lines.push_back("tab " + std::to_string(i) + " " + std::to_string(at.x + r.x) + " " + std::to_string(at.y + r.y) + " " +
                    std::to_string(r.w) + " " + std::to_string(r.h));
  }
  return lines;
}

std::string checked(kxBaseButton* b) { return kxBaseButton_isChecked(b) ? "1" : "0"; }

// The tool bar across the window's top; below it the small controls in a column beside the ribbon,
// then the tab widget, which takes the height the window gives.
void build(kxWidget* root, kxObject* listener) {
  auto* column = kxVBoxLayout_ctor(nullptr, true);
  kxLayout_setMargin(column, 0);
  kxLayout_setSpacing(column, 10);
  kxWidget_setLayout(root, column);
  auto* bar = kxDemo_add<kxToolBar>(column, {0, 0}, false, true);
  // Its flow layout measures its height at the bar's present width: across the window from the
  // start, the first frame already lays its buttons out in one row.
  const kxRect across{0, 0, kxWidget_getWidth(root), 0};
  kxWidget_setRect(bar, &across);
  kxDemo_watch("toolbar", bar);
  kxSigSlot_connect(action(bar, "Open"), "activated", listener, "open",
                    +[](kxObject*, kxAction*) { say("open", 1); });
  kxSigSlot_connect(action(bar, "Quit"), "activated", listener, "quit",
                    +[](kxObject*, kxAction*) { kxApplication_quit(kxApplication_getApplication()); });

  auto* body = kxDemo_box<kxVBoxLayout>(column, 10);
  kxLayout_setMargin(body, 10);
  auto* top = kxDemo_box<kxHBoxLayout>(body, 10);
  auto* controls = kxDemo_box<kxVBoxLayout>(top, 10);
  auto* check = button<kxCheckBox>(controls, {160, 20}, "Desktop icon");
  kxSigSlot_connect(check, "toggled", listener, "check", +[](kxObject*, bool on) { say("check", on); });
  kxDemo_watch("check", check, [check] { return checked(check); });
  auto* radios = kxDemo_box<kxHBoxLayout>(controls, 10);
  auto* a = button<kxRadioButton>(radios, {120, 20}, "Option A");
  kxDemo_watch("radioA", a, [a] { return checked(a); });
  auto* b = button<kxRadioButton>(radios, {120, 20}, "Option B");
  kxSigSlot_connect(b, "toggled", listener, "radio", +[](kxObject*, bool on) { say("radio B", on); });
  kxDemo_watch("radioB", b, [b] { return checked(b); });
  kxBoxLayout_insertStretch(radios, 0, -1);
  slider = kxDemo_add<kxSlider>(controls, {110, 16}, true, true);
  kxSigSlot_connect(slider, "valueChanged", listener, "slider", +[](kxObject*, kxInt32 v) { say("slider", v); });
  kxDemo_watch("slider", slider, [] { return std::to_string(slider->value); });
  auto* spins = kxDemo_box<kxHBoxLayout>(controls, 20);
  auto* spin = kxDemo_add<kxIntSpinBox>(spins, {120, 24}, true, true);
  kxIntSpinBox_setRange(spin, 0, 100);
  kxSigSlot_connect(spin, "sigValueChanged", listener, "spin", +[](kxObject*, kxInt32 v) { say("spin", v); });
  watchSpin("spin", spin, [spin] { return std::to_string(kxIntSpinBox_getValue(spin)); });
  auto* fspin = kxDemo_add<kxFloatSpinBox>(spins, {120, 24}, true, true);
  kxFloatSpinBox_setRange(fspin, 0.0, 10.0);
  kxFloatSpinBox_setNumDecimals(fspin, 2);
  watchSpin("fspin", fspin, [fspin] {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", kxFloatSpinBox_getValue(fspin));
    return std::string(text);
  });
  kxBoxLayout_insertStretch(spins, 0, -1);
  ribbon(top, listener);

  // The tab widget keeps its width: the room beside it is where no widget is.
  auto* below = kxDemo_box<kxHBoxLayout>(body, 10);
  tabs = kxDemo_add<kxTabWidget>(below, {400, 200}, true);
  for (const char* name : {"Page 0", "Page 1", "Page 2"}) {
    kxTabWidget_addTab(tabs, kxClassEngine<kxWidget>::construct(nullptr, true), kxString_newString(name), nullptr,
                       nullptr);
  }
  kxSigSlot_connect(tabs, "currentTabChanged", listener, "tab", +[](kxObject*, kxInt32 i) { say("tab", i); });
  kxDemo_watch("tabs", tabs, [] { return std::to_string(tabs->currentTab); });
  kxBoxLayout_insertStretch(below, 0, -1);
  kxDemo_everyFrame(look);
}

}  // namespace

int main(int argc, char** argv) {
  kxMainWindow* window = kxDemo_open(argc, argv, "Kestrix controls", 640, 480);
  if (!window) return 1;
  build(window, kxDemo_listener());
  return kxDemo_run();
}
