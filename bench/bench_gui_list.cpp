// The list widget at 1,000, 10,000 and 100,000 rows, in one run:
// - filling it (one addElements call; then 100 single addElement calls onto the full list, each
//   laying out only its own row, against one layout pass over every row, as a ratio),
// - sorting it by its texts,
// - scrolling one page per frame and painting the whole list each frame (median per frame).
// Painting looks the visible rows up by their y, so a frame should cost the same at every size.
// Runs on a hidden window: start it under xvfb-run.
#include <GL/gl.h>
#include <GLFW/glfw3.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "kxGLBench.h"
#include "kxGuiBench.h"
#include "kxListWidget.h"
#include "kxListWidgetElement.h"
#include "kxPainter.h"
#include "kxPtrList.h"
#include "kxScrollBar.h"
#include "kxString.h"

namespace {

constexpr int kWidth = 400, kHeight = 600, kFrames = 200, kSingles = 100;

double since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

kxListWidgetElement* row(int i) {
  kxListWidgetElement* e = kxListWidgetElement_ctor(nullptr, true);
  kxBaseElement_setText(e, kxString_newStringF("row %d of the list", (i * 7919) % 100003));
  return e;
}

void measure(kxPainter* painter, int rows) {
  kxListWidget* list = kxListWidget_ctor(nullptr, true);
  kxRect all{0, 0, kWidth, kHeight};
  kxWidget_setRect(list, &all);
  kxPtrList* given = kxPtrList_ctor(nullptr, true);
  for (int i = 0; i < rows; ++i) kxList_pushBack(given, row(i));
  auto start = std::chrono::steady_clock::now();
  kxListWidget_addElements(list, given);
  double fill = since(start);
  kxOOP_release(given);

  start = std::chrono::steady_clock::now();
  for (int i = 0; i < kSingles; ++i) kxListWidget_addElement(list, row(i));
  double singles = since(start) / kSingles;
  start = std::chrono::steady_clock::now();
  kxBaseScrollable_updateContent(list);
  double full = since(start);

  start = std::chrono::steady_clock::now();
  kxListWidget_sortItems(list, 1);
  double sort = since(start);

  std::vector<double> frames;
  kxInt32 page = kxWidget_getHeight(list->viewPort);
  for (int f = 0; f < kFrames; ++f) {
    frames.push_back(kxGLBench_milliseconds([&] {
      kxBaseScrollable_scrollToY(list, kxBaseSlider_getValue(list->vBar) + page);
      kxPainter_beginPaint(painter, nullptr);
      kxWidget_dispatchPaint(list, painter);
      kxPainter_endPaint(painter);
    }));
  }
  std::printf("%7d rows: fill %9.2f ms  add one %7.3f ms (all rows again %8.3f ms, ratio %.5f)  sort %8.2f ms  "
              "scroll+paint %6.3f ms per frame\n",
              rows, fill, singles, full, singles / full, sort, kxGLBench_median(frames));
  kxOOP_release(list);
}

}  // namespace

int main() {
  GLFWwindow* window = kxGLBench_open(kWidth, kHeight);
  if (!window) return 1;
  kxGuiBench_start();
  kxPainter* painter = kxGuiBench_painter(kWidth, kHeight);
  for (int rows : {1000, 10000, 100000}) measure(painter, rows);
  kxOOP_release(painter);
  glfwDestroyWindow(window);
  glfwTerminate();
  return 0;
}
