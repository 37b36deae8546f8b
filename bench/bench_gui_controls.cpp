// The remaining controls' per-frame costs, in one run:
// - a tool bar of 200 action buttons laid out again after each resize (the width alternates, so
//   every round rewraps the rows);
// - a ribbon bar of 200 action buttons in 25 groups of 8, laid out again after each resize (the
//   groups rewrap likewise);
// - a tab widget with 100 tabs whose current tab changes every frame, with the frame's layout
//   and painting of the whole tab widget.
// Prints medians per frame. Runs on a hidden window: start it under xvfb-run.
#include <GL/gl.h>
#include <GLFW/glfw3.h>

#include <string>
#include <vector>

#include "kxAction.h"
#include "kxGLBench.h"
#include "kxGuiBench.h"
#include "kxGuiDefaults.h"
#include "kxLayout.h"
#include "kxPainter.h"
#include "kxRibbonBar.h"
#include "kxRibbonWidget.h"
#include "kxString.h"
#include "kxTabBar.h"
#include "kxTabWidget.h"
#include "kxToolBar.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768, kButtons = 200, kTabs = 100, kRounds = 200, kWarmUp = 20;
constexpr int kGroupButtons = 8;

template <class Run>
double medianOf(Run&& run) {
  std::vector<double> times;
  for (int round = 0; round < kRounds + kWarmUp; ++round) {
    double t = kxGLBench_milliseconds([&] { run(round); });
    if (round >= kWarmUp) times.push_back(t);
  }
  return kxGLBench_median(times);
}

kxAction* command(int i) {
  kxAction* action = kxAction_ctor(nullptr, true);
  kxBaseElement_setText(action, kxString_newString(("Command " + std::to_string(i)).c_str()));
  return action;
}

// The median time of a resize (the width alternating) and the frame's layout pass that follows
// it, the children's own layouts included.
double relayout(kxWidget* bar) {
  return medianOf([&](int round) {
    kxRect r{0, 0, round % 2 ? 800 : 1000, 400};
    kxWidget_setRect(bar, &r);
    kxWidget_validate(bar);
  });
}

void toolBar() {
  kxToolBar* bar = kxToolBar_ctor(nullptr, true);
  for (int i = 0; i < kButtons; ++i) kxWidget_addAction(bar, command(i));  // the bar's list holds it from now on
  double ms = relayout(bar);
  kxWidget* last = kxOOP_cast<kxWidget>(kxTree_getChildAt(bar, kButtons - 1));
  std::printf("tool bar of %d buttons, relaid out after a resize: %.3f ms per frame (last button at %d, %d)\n",
              kButtons, ms, last->rect.x, last->rect.y);
  kxOOP_release(bar);
}

void ribbonBar() {
  kxRibbonBar* bar = kxRibbonBar_ctor(nullptr, true);
  for (int g = 0; g < kButtons / kGroupButtons; ++g) {
    kxRibbonWidget* group = kxRibbonWidget_ctor(nullptr, true);
    kxLayout_addWidget(kxWidget_getLayout(bar), group);
    kxRibbonWidget_setTitle(group, kxString_newString(("Group " + std::to_string(g)).c_str()));
    for (int i = 0; i < kGroupButtons; ++i) kxWidget_addAction(group, command(g * kGroupButtons + i));
  }
  double ms = relayout(bar);
  kxWidget* last = kxOOP_cast<kxWidget>(kxTree_getChildAt(bar, kButtons / kGroupButtons - 1));
  std::printf("ribbon bar of %d buttons in %d groups, relaid out after a resize: %.3f ms per frame "
              "(last group at %d, %d)\n",
              kButtons, kButtons / kGroupButtons, ms, last->rect.x, last->rect.y);
  kxOOP_release(bar);
}

void tabWidget(kxPainter* painter) {
  kxTabWidget* tabs = kxTabWidget_ctor(nullptr, true);
  kxRect all{0, 0, kWidth, kHeight};
  kxWidget_setRect(tabs, &all);
  for (int i = 0; i < kTabs; ++i) {
    kxWidget* page = kxClassEngine<kxWidget>::construct(nullptr, true);
    kxTabWidget_addTab(tabs, page, kxString_newString(("Page " + std::to_string(i)).c_str()), nullptr, nullptr);
  }
  kxTabBar_layoutTabs(tabs->tabBar);
  double ms = medianOf([&](int round) {
    kxTabBar_setCurrentTab(tabs->tabBar, round % kTabs);
    kxWidget_refit(tabs);
    kxPainter_beginPaint(painter, nullptr);
    kxWidget_dispatchPaint(tabs, painter);
    kxPainter_endPaint(painter);
  });
  std::printf("tab widget of %d tabs, switched, laid out and painted: %.3f ms per frame\n", kTabs, ms);
  kxOOP_release(tabs);
}

}  // namespace

int main() {
  GLFWwindow* window = kxGLBench_open(kWidth, kHeight);
  if (!window) return 1;
  kxGuiBench_start();
  kxPainter* painter = kxGuiBench_painter(kWidth, kHeight);
  toolBar();
  ribbonBar();
  tabWidget(painter);
  kxOOP_release(painter);
  kxGuiDefaults_release();
  glfwDestroyWindow(window);
  glfwTerminate();
  return 0;
}
