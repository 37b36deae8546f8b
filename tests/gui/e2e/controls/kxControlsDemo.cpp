// A small program showing the remaining controls in a 640 x 480 window titled "Kestrix controls",
// for the whole-program test. Every user change is printed on its own line and flushed at once:
// "check 1", "radio B 1", "slider 10", "spin 42", "tab 1", "open", "ribbon page 1", "ribbon Zoom in".
// The tool bar's "Quit" ends the program.
#include <cstdio>
#include <initializer_list>
#include <utility>

#include "kxAction.h"
#include "kxBaseDecorator.h"
#include "kxCheckBox.h"
#include "kxFontManager.h"
#include "kxGuiDefaults.h"
#include "kxIntSpinBox.h"
#include "kxLayout.h"
#include "kxMainWindow.h"
#include "kxOSWindow.h"
#include "kxRadioButton.h"
#include "kxRibbonBar.h"
#include "kxRibbonWidget.h"
#include "kxSlider.h"
#include "kxString.h"
#include "kxTabWidget.h"
#include "kxToolBar.h"
#include "kxapp.h"
#include "kxfonts.h"
#include "kxgraphics.h"
#include "kxgui.h"

namespace {

kxMainWindow* window = nullptr;

void say(const char* what, int value) {
  std::printf("%s %d\n", what, value);
  std::fflush(stdout);
}

template <class W>
W* place(kxWidget* parent, kxRect rect) {
  W* w = kxClassEngine<W>::construct(nullptr, true);
  kxTree_addChild(parent, w);
  kxWidget_setRect(w, &rect);
  return w;
}

template <class B>
B* button(kxWidget* parent, kxRect rect, const char* text) {
  B* b = place<B>(parent, rect);
  kxBaseButton_setText(b, kxString_newString(text));
  return b;
}

kxAction* action(kxToolBar* bar, const char* text) {
  kxAction* a = kxAction_ctor(nullptr, true);
  kxBaseElement_setText(a, kxString_newString(text));
  kxWidget_addAction(bar, a);
  return a;
}

void onRibbonAction(kxObject*, kxAction* action) {
  std::printf("ribbon %s\n", kxString_get(kxBaseElement_getText(action)));
  std::fflush(stdout);
}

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
void ribbon(kxWidget* root, kxObject* listener) {
  auto* pages = place<kxTabWidget>(root, {300, 20, 330, 130});
  kxTabWidget_addTab(pages, ribbonPage(listener, {{"Clipboard", {"Cut", "Copy", "Paste"}}, {"Font", {"Bold"}}}),
                     kxString_newString("Home"), nullptr, nullptr);
  kxTabWidget_addTab(pages, ribbonPage(listener, {{"Zoom", {"Zoom in", "Zoom out"}}}), kxString_newString("View"),
                     nullptr, nullptr);
  kxSigSlot_connect(pages, "currentTabChanged", listener, "ribbonPage",
                    +[](kxObject*, kxInt32 i) { say("ribbon page", i); });
}

void build(kxWidget* root, kxObject* listener) {
  auto* check = button<kxCheckBox>(root, {20, 20, 160, 20}, "Desktop icon");
  kxSigSlot_connect(check, "toggled", listener, "check", +[](kxObject*, bool on) { say("check", on); });
  button<kxRadioButton>(root, {20, 50, 120, 20}, "Option A");
  auto* b = button<kxRadioButton>(root, {150, 50, 120, 20}, "Option B");
  kxSigSlot_connect(b, "toggled", listener, "radio", +[](kxObject*, bool on) { say("radio B", on); });
  auto* slider = place<kxSlider>(root, {20, 90, 110, 16});
  kxSigSlot_connect(slider, "valueChanged", listener, "slider", +[](kxObject*, kxInt32 v) { say("slider", v); });
  auto* spin = place<kxIntSpinBox>(root, {20, 120, 120, 24});
  kxIntSpinBox_setRange(spin, 0, 100);
  kxSigSlot_connect(spin, "sigValueChanged", listener, "spin", +[](kxObject*, kxInt32 v) { say("spin", v); });
  auto* tabs = place<kxTabWidget>(root, {20, 170, 400, 200});
  for (const char* name : {"Page 0", "Page 1", "Page 2"}) {
    kxTabWidget_addTab(tabs, kxClassEngine<kxWidget>::construct(nullptr, true), kxString_newString(name), nullptr,
                       nullptr);
  }
  kxSigSlot_connect(tabs, "currentTabChanged", listener, "tab", +[](kxObject*, kxInt32 i) { say("tab", i); });
  auto* bar = place<kxToolBar>(root, {20, 400, 400, 40});
  kxSigSlot_connect(action(bar, "Open"), "activated", listener, "open",
                    +[](kxObject*, kxAction*) { say("open", 1); });
  kxSigSlot_connect(action(bar, "Quit"), "activated", listener, "quit",
                    +[](kxObject*, kxAction*) { kxOSWindow_quit(window->guiManager); });
  ribbon(root, listener);
}

}  // namespace

int main() {
  kxappClassInit();
  kxgraphicsClassInit();
  kxfontsClassInit();
  kxguiClassInit();
  kxFontManager_registerFontHandler("kxTTFFontHandler");
  kxFontManager_loadFonts(KX_DEJAVU_DIR);
  kxGuiDefaults_setDecorator(kxBaseDecorator_newDecoratorFromName("kestrix"));
  kxGuiDefaults_setFont(kxFontManager_getFont("DejaVu Sans", "14", "n"));
  window = kxMainWindow_ctor(nullptr, true);
  if (!kxMainWindow_init(window, 0, 0, 640, 480, 1)) return 1;
  kxOSWindow_setWindowTitle(window->guiManager, "Kestrix controls");
  kxObject* listener = kxObject_ctor(nullptr, true);
  build(window, listener);
  std::printf("ready\n");
  std::fflush(stdout);
  kxOSWindow_mainLoop(window->guiManager);
  kxOOP_release(window);
  kxOOP_release(listener);
  kxGuiDefaults_release();
  return 0;
}
