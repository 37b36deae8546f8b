// A model tree view over 100,000 nodes in 1,000 groups of 99, in one run:
// - building the rows (setting the model on the view),
// - opening every group and laying the rows out,
// - selecting 10,000 objects through the model in one batch (the model's summary signal blocked
//   meanwhile, then sent once), then one object more on its own,
// - painting one frame, against the same frame over a model of 100 nodes: painting looks only at
//   the rows in view, so the two should cost about the same.
// Prints each time, and the bytes and allocations per model node and per row. Runs on a hidden
// window: start it under xvfb-run.
#include <GL/gl.h>
#include <GLFW/glfw3.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "kxBaseDecorator.h"
#include "kxGLBench.h"
#include "kxGuiBench.h"
#include "kxGuiDefaults.h"
#include "kxMemBench.h"
#include "kxModel.h"
#include "kxModelBench.h"
#include "kxPainter.h"
#include "kxTreeView.h"
#include "kxTreeWidget.h"
#include "kxTreeWidgetElement.h"
#include "kxmodels.h"

namespace {

constexpr int kWidth = 800, kHeight = 600, kGroups = 1000, kPerGroup = 99, kSelected = 10000;

template <class Run>
double milliseconds(Run&& run) {
  auto start = std::chrono::steady_clock::now();
  run();
  glFinish();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double paintFrame(kxPainter* painter, kxWidget* root) {
  return milliseconds([&] {
    kxPainter_beginPaint(painter, nullptr);
    kxWidget_dispatchPaint(root, painter);
    kxPainter_endPaint(painter);
  });
}

// The median of a few frames after one warm-up frame.
double medianFrame(kxPainter* painter, kxWidget* root) {
  paintFrame(painter, root);
  std::vector<double> times;
  for (int i = 0; i < 15; ++i) times.push_back(paintFrame(painter, root));
  return kxGLBench_median(times);
}

kxTreeView* newView(kxWidget* root) {
  kxTreeView* view = kxTreeView_ctor(nullptr, true);
  kxTree_addChild(root, view);
  kxRect r{0, 0, kWidth, kHeight};
  kxWidget_setRect(view, &r);
  kxWidget_validate(root);
  return view;
}

}  // namespace

int main() {
  GLFWwindow* window = kxGLBench_open(kWidth, kHeight);
  if (!window) return 1;
  kxmodelsClassInit();
  kxGuiBench_start("kestrix");
  kxPainter* painter = kxGuiBench_painter(kWidth, kHeight);
  kxWidget* root = kxGuiBench_root(kWidth, kHeight);
  kxMemBench_printResident("at start");

  std::vector<kxModelNode*> small, nodes;
  kxModel* smallModel = kxModelBench_build(10, 9, &small);
  kxTreeView* smallView = newView(root);
  kxBaseView_setViewModel(smallView, smallModel);
  for (kxModelNode* node : small) kxModelNode_setFlag(node, kxModelNode_Collapsed, false);
  kxBaseView_setViewModel(smallView, smallModel);
  double smallFrame = medianFrame(painter, root);
  kxOOP_release(smallView);

  kxMemBench_printResident("before the tree");
  kxMemBenchLive beforeModel = kxMemBench_live();
  kxModel* model = nullptr;
  double modelTime = milliseconds([&] { model = kxModelBench_build(kGroups, kPerGroup, &nodes); });
  kxMemBench_print("per model node", beforeModel, kxInt64(nodes.size()));
  kxTreeView* view = newView(root);
  kxTreeWidget* tree = view->treeWidget;
  kxMemBenchLive beforeRows = kxMemBench_live();
  double build = milliseconds([&] {
    kxBaseView_setViewModel(view, model);
    kxTreeWidget_layoutNow(tree);
  });
  kxMemBench_print("per row (one per node)", beforeRows, kxInt64(nodes.size()));
  double expand = milliseconds([&] {
    kxTreeWidgetElement_forChildren(kxTreeWidget_getRootElement(tree),
                                    [](kxTreeWidgetElement* row) { kxTreeWidgetElement_setExpanded(row, true); });
    kxTreeWidget_layoutNow(tree);
  });
  double select = milliseconds([&] {
    bool blocked = kxSigSlot_setSignalBlocked(model, "sigObjectsSelectionChanged", true);
    for (int i = 0; i < kSelected; ++i) kxBaseModel_addObjectSelection(model, nodes[size_t(i) * 10]);
    kxSigSlot_setSignalBlocked(model, "sigObjectsSelectionChanged", blocked);
    kxSigSlot_emit(model, "sigObjectsSelectionChanged");
  });
  double selectOne = milliseconds([&] { kxBaseModel_addObjectSelection(model, nodes[5]); });
  double firstFrame = paintFrame(painter, root);
  kxMemBench_printResident("with the tree");
  double frame = medianFrame(painter, root);
  kxInt32 count = 0;
  kxTreeWidget_visibleRows(tree, &count);
  std::printf("tree view over %zu nodes in %d groups (%d rows open)\n", nodes.size(), kGroups, count);
  std::printf("build the model                     %9.1f ms\n", modelTime);
  std::printf("build the rows                      %9.1f ms\n", build);
  std::printf("open every group and lay out        %9.1f ms\n", expand);
  std::printf("select %d objects in one batch   %9.1f ms\n", kSelected, select);
  std::printf("select one object more              %9.3f ms\n", selectOne);
  std::printf("first frame                         %9.3f ms\n", firstFrame);
  std::printf("model + rows + open + first frame   %9.1f ms (selection left out)\n", modelTime + build + expand + firstFrame);
  std::printf("paint one frame                     %9.3f ms  (over 100 nodes: %.3f ms)\n", frame, smallFrame);
  kxOOP_release(root);
  kxOOP_release(model);
  kxOOP_release(smallModel);
  kxOOP_release(painter);
  glfwDestroyWindow(window);
  glfwTerminate();
  return 0;
}
