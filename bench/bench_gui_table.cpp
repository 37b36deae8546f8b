// A table of 1,000 rows by 100 columns of element cells, in one run:
// - making the cells and giving each its element,
// - fitting every column to its texts,
// - painting one frame, against the same frame of a 10 x 10 table,
// - scrolling one page down and painting that frame.
// Prints each time, and the bytes and allocations per cell. Runs on a hidden window: start it
// under xvfb-run.
#include <GL/gl.h>
#include <GLFW/glfw3.h>

#include <cstdio>
#include <vector>

#include "kxBaseDecorator.h"
#include "kxGLBench.h"
#include "kxGuiBench.h"
#include "kxGuiDefaults.h"
#include "kxMemBench.h"
#include "kxPainter.h"
#include "kxScrollBar.h"
#include "kxString.h"
#include "kxTableWidget.h"
#include "kxTableWidgetElement.h"

namespace {

constexpr int kWidth = 800, kHeight = 600, kRows = 1000, kColumns = 100;

double paintFrame(kxPainter* painter, kxWidget* root) {
  return kxGLBench_milliseconds([&] {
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

kxTableWidget* newTable(kxWidget* root, int rows, int columns) {
  kxTableWidget* table = kxTableWidget_ctor(nullptr, true);
  kxTree_addChild(root, table);
  kxRect r{0, 0, kWidth, kHeight};
  kxWidget_setRect(table, &r);
  kxTableWidget_setNumRows(table, rows);
  kxTableWidget_setNumCols(table, columns);
  char text[32];
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      kxTableWidgetElement* e = kxTableWidgetElement_ctor(nullptr, true);
      std::snprintf(text, sizeof text, "%d.%d", row, column);
      kxBaseElement_setText(e, kxString_newString(text));
      kxTableWidget_setCellElement(table, e, row, column);
    }
  }
  kxWidget_validate(root);
  return table;
}

}  // namespace

int main() {
  GLFWwindow* window = kxGLBench_open(kWidth, kHeight);
  if (!window) return 1;
  kxGuiBench_start("kestrix");
  kxPainter* painter = kxGuiBench_painter(kWidth, kHeight);
  kxWidget* root = kxGuiBench_root(kWidth, kHeight);

  kxTableWidget* small = newTable(root, 10, 10);
  double smallFrame = medianFrame(painter, root);
  kxOOP_release(small);

  kxMemBench_printResident("before the table");
  kxTableWidget* table = nullptr;
  kxMemBenchLive beforeCells = kxMemBench_live();
  double build = kxGLBench_milliseconds([&] { table = newTable(root, kRows, kColumns); });
  kxMemBench_print("per cell", beforeCells, kxInt64(kRows) * kColumns);
  double refit = kxGLBench_milliseconds([&] { kxTableWidget_refitColumns(table); });
  double firstFrame = paintFrame(painter, root);
  kxMemBench_printResident("with the table");
  double frame = medianFrame(painter, root);
  kxInt32 page = kxWidget_getHeight(table->viewPort);
  double scroll = kxGLBench_milliseconds([&] {
    kxBaseScrollable_scrollToY(table, kxBaseSlider_getValue(table->vBar) + page);
    paintFrame(painter, root);
  });
  std::printf("table of %d x %d element cells\n", kRows, kColumns);
  std::printf("make the cells and their elements   %9.1f ms\n", build);
  std::printf("fit every column to its texts       %9.1f ms\n", refit);
  std::printf("first frame                         %9.3f ms\n", firstFrame);
  std::printf("cells + fit + first frame           %9.1f ms\n", build + refit + firstFrame);
  std::printf("paint one frame                     %9.3f ms  (10 x 10 table: %.3f ms)\n", frame, smallFrame);
  std::printf("scroll one page and paint           %9.3f ms  (now at y %d)\n", scroll, table->scrollY);
  kxOOP_release(root);
  kxOOP_release(painter);
  glfwDestroyWindow(window);
  glfwTerminate();
  return 0;
}
