// The widget tree's own cost, in one run:
// - painting a tree of 1,000 widgets (100 chains of 10 nested box frames) per frame, against the
//   same painter calls issued directly from a plain array of the same rectangles: the difference
//   is the tree walk, the look-resource lookups, the opacity chain and the "painted" signal;
// - routing 100,000 mouse moves to a leaf 10 levels deep: the hit test from the root, then the
//   delivery to the leaf and the climb of the unconsumed event to the root;
// - 1,000 push buttons with short labels in a 25 x 40 grid layout filling a 1000 x 750 window:
//   laying them out after a resize, and painting them, median per frame.
// Prints medians and the ratio (tree / direct). Runs on a hidden window: start it under xvfb-run.
#include <GL/gl.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "kxBaseButton.h"
#include "kxFrame.h"
#include "kxGLBench.h"
#include "kxGridLayout.h"
#include "kxGuiBench.h"
#include "kxMouseEvent.h"
#include "kxPainter.h"
#include "kxPalette.h"
#include "kxPushButton.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768, kChains = 100, kDepth = 10, kRounds = 60, kEvents = 100000;
constexpr int kButtonColumns = 25, kButtonRows = 40, kButtonsW = 1000, kButtonsH = 750;

struct Node {
  kxRect rect;
  kxRect content;
  int depth;
};

// 100 chains of 10 frames in a 10 x 10 grid, each frame 3 pixels inside its parent's content.
kxWidget* buildTree(std::vector<Node>& plain, kxWidget** deepest) {
  kxWidget* root = kxClassEngine<kxWidget>::construct(nullptr, true);
  kxRect all{0, 0, kWidth, kHeight};
  kxWidget_setRect(root, &all);
  for (int c = 0; c < kChains; ++c) {
    kxWidget* parent = root;
    int side = 70;
    for (int d = 0; d < kDepth; ++d) {
      kxFrame* frame = kxFrame_ctor(nullptr, true);
      kxTree_addChild(parent, frame);
      kxFrame_setShape(frame, kxFrameShape_Box);
      kxRect r = d == 0 ? kxRect{(c % 10) * 75, (c / 10) * 75, side, side} : kxRect{0, 0, side, side};
      kxWidget_setRect(frame, &r);
      plain.push_back({r, kxWidget_getContentRect(frame), d});
      parent = frame;
      side -= 6;
    }
    if (c == kChains - 1) *deepest = parent;
  }
  return root;
}

void treeFrame(kxPainter* painter, kxWidget* root, const std::vector<Node>&) {
  kxPainter_beginPaint(painter, nullptr);
  kxWidget_dispatchPaint(root, painter);
  kxPainter_endPaint(painter);
}

// The calls dispatchPaint makes for one frame widget, without the tree: clip, font, opacity, the
// box outline, the children inside the content clip.
kxByteColor face;

void directFrame(kxPainter* painter, kxWidget*, const std::vector<Node>& plain) {
  kxPainter_beginPaint(painter, nullptr);
  kxRect all{0, 0, kWidth, kHeight};
  kxRect none{0, 0, kWidth, kHeight};
  kxPainter_pushClipRect(painter, &all);
  kxPainter_setOpacity(painter, 255);
  kxPainter_pushClipRect(painter, &none);
  int open = 0;
  for (const Node& n : plain) {
    for (; open > n.depth; --open) {
      kxPainter_popClipRect(painter);
      kxPainter_setOpacity(painter, 255);
      kxPainter_popClipRect(painter);
    }
    kxPainter_pushClipRect(painter, &n.rect);
    kxPainter_setFont(painter, nullptr);
    kxPainter_setOpacity(painter, 255);
    kxPainter_setColor(painter, &face);
    kxRect box{1, 1, n.rect.w - 2, n.rect.h - 2};
    kxPainter_drawRect(painter, &box);
    kxPainter_pushClipRect(painter, &n.content);
    ++open;
  }
  for (; open > 0; --open) {
    kxPainter_popClipRect(painter);
    kxPainter_setOpacity(painter, 255);
    kxPainter_popClipRect(painter);
  }
  kxPainter_popClipRect(painter);
  kxPainter_popClipRect(painter);
  kxPainter_endPaint(painter);
}

using Side = void (*)(kxPainter*, kxWidget*, const std::vector<Node>&);

double millisecondsOf(Side run, kxPainter* painter, kxWidget* root, const std::vector<Node>& plain) {
  auto start = std::chrono::steady_clock::now();
  run(painter, root, plain);
  glFinish();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Alternates the sides, each going first every other round; medians after a warm-up.
void comparePainting(kxPainter* painter, kxWidget* root, const std::vector<Node>& plain) {
  std::vector<double> tree, direct;
  for (int round = 0; round < kRounds + 5; ++round) {
    double a = 0, b = 0;
    if (round % 2) {
      b = millisecondsOf(&directFrame, painter, root, plain);
      a = millisecondsOf(&treeFrame, painter, root, plain);
    } else {
      a = millisecondsOf(&treeFrame, painter, root, plain);
      b = millisecondsOf(&directFrame, painter, root, plain);
    }
    if (round < 5) continue;
    tree.push_back(a);
    direct.push_back(b);
  }
  double t = median(tree), d = median(direct);
  std::printf("paint 1000 widgets, 10 levels      tree %7.3f ms  direct calls %7.3f ms  ratio %.3f\n", t, d, t / d);
}

void routeEvents(kxWidget* root, kxWidget* leaf) {
  kxPoint at = kxWidget_getAbsolutePos(leaf);
  kxMouseEvent* event = kxMouseEvent_ctor(nullptr, true);
  auto start = std::chrono::steady_clock::now();
  int delivered = 0;
  for (int i = 0; i < kEvents; ++i) {
    kxWidget* target = kxWidget_getWidgetAt(root, at.x + 1, at.y + 1);
    kxMouseEvent_mouseEvent(event, target, kxEventType_MouseMove, 0, 0, 1, 1);
    event->consumed = false;
    kxWidget_dispatchEvent(target, event);
    delivered += target == leaf;
  }
  double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / kEvents;
  std::printf("route 100000 mouse moves to a leaf 10 levels deep: %.0f ns per event (%d hit the leaf)\n", ns,
              delivered);
  kxOOP_release(event);
}

// A widget holding the buttons in a grid layout, laid out at its size.
kxWidget* buttonGrid() {
  kxWidget* holder = kxGuiBench_root(kButtonsW, kButtonsH);
  kxGridLayout* grid = kxGridLayout_ctor(nullptr, true);
  kxWidget_setLayout(holder, grid);
  char label[16];
  for (int r = 0; r < kButtonRows; ++r) {
    for (int c = 0; c < kButtonColumns; ++c) {
      kxPushButton* button = kxPushButton_ctor(nullptr, true);
      std::snprintf(label, sizeof label, "B%d", r * kButtonColumns + c);
      kxBaseButton_setText(button, kxString_newString(label));
      kxGridLayout_addCellWidget(grid, button, r, c, 0, 0);
    }
  }
  kxWidget_validate(holder);
  return holder;
}

// Lays the buttons out at two sizes in turn, so that every button moves, then paints frames.
void paintButtons(kxPainter* painter) {
  kxWidget* holder = buttonGrid();
  std::vector<double> layouts, frames;
  for (int round = 0; round < kRounds + 5; ++round) {
    kxRect r{0, 0, kButtonsW - round % 2, kButtonsH - round % 2};
    double layout = kxGLBench_milliseconds([&] {
      kxWidget_setRect(holder, &r);
      kxWidget_validate(holder);
    });
    double frame = kxGLBench_milliseconds([&] { treeFrame(painter, holder, {}); });
    if (round < 5) continue;
    layouts.push_back(layout);
    frames.push_back(frame);
  }
  std::printf("1000 push buttons in a 25 x 40 grid: lay out %.3f ms, paint one frame %.3f ms\n",
              kxGLBench_median(layouts), kxGLBench_median(frames));
  kxOOP_release(holder);
}

}  // namespace

int main() {
  GLFWwindow* window = kxGLBench_open(kWidth, kHeight);
  if (!window) return 1;
  kxGuiBench_start();
  kxPainter* painter = kxPainter_ctor(nullptr, true);
  painter->width = painter->logicalWidth = kWidth;
  painter->height = painter->logicalHeight = kHeight;
  kxPalette* kestrix = kxPalette_newFromColorScheme("kestrix");
  face = *kxPalette_getColor(kestrix, kxPaletteRole_ButtonFace);
  kxOOP_release(kestrix);
  std::vector<Node> plain;
  kxWidget* leaf = nullptr;
  kxWidget* root = buildTree(plain, &leaf);
  comparePainting(painter, root, plain);
  routeEvents(root, leaf);
  paintButtons(painter);
  kxOOP_release(root);
  kxOOP_release(painter);
  glfwDestroyWindow(window);
  glfwTerminate();
  return 0;
}
