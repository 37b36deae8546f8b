// The rich-text editor measured as its peer, a mature toolkit's plain-text editor, is measured
// beside it (the peer's program lives outside the repository and prints the same lines): 1 MB of
// word-wrapped plain prose (kxTextBench_prose) in an 800 x 600 window, DejaVu Sans 14, caret in
// the middle. Prints what the document costs: the process's resident memory before and after
// loading it and showing its middle (a page of it shown first), and what the document keeps, part
// by part; then ms per key (p50, p95) pushed through the GUI manager with the frame it paints, in
// rounds of a character, Return, Backspace joining the paragraphs again and Backspace taking the
// character back, and the paint of the same page alone.
// Resident memory grows by the heap's pages: once the heap is large it takes 2 MB pages, so for a
// 1 MB text MIMALLOC_LARGE_OS_PAGES=0 (or a 10 MB text) shows the cost more finely.
// Arguments: [rounds, default 100] [a text file to load instead of the prose].
// Runs on a hidden window: start it under xvfb-run.
#include <GL/gl.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <mimalloc.h>
#include "kxGLBench.h"
#include "kxGuiBench.h"
#include "kxGuiManager.h"
#include "kxKeyEvent.h"
#include "kxKeys.h"
#include "kxMemBench.h"
#include "kxString.h"
#include "kxTextBench.h"
#include "kxTextCursor.h"
#include "kxTextDocument.h"
#include "kxTextWidget.h"

namespace {

constexpr int kWidth = 800, kHeight = 600;

struct Reading {
  double residentMB;
};

// The heap gives back the pages it keeps free first, as the peer's reading does with its own.
Reading read() {
  mi_collect(true);
  return {kxMemBench_resident().now};
}

// What the document keeps, in bytes per character of its text: its text string (none for a plain
// text, which is read from its characters when asked for), the cells, the spans of styles with
// the styles and fonts, the elements kept, the runs of places and the lines' layouts; then the
// room kept free in the cells' and lists' gaps, which the system backs only once it is written.
void printHeld(kxTextDocument* doc) {
  const kxTextCells& c = doc->elements;
  struct Part {
    const char* name;
    double bytes;
  } parts[] = {
      {"text", kxString_length(doc->text) + 1.0},
      {"cells", static_cast<double>(c.count)},
      {"styles", static_cast<double>(c.spans.count * sizeof *c.spans.entries + c.styleCount * sizeof *c.styles +
                                     c.fontCount * sizeof *c.fonts)},
      {"elements", static_cast<double>(c.elements.count * sizeof *c.elements.entries)},
      {"runs", static_cast<double>(c.runs.count * sizeof *c.runs.entries)},
      // A line's layout is seven numbers.
      {"lines", 7.0 * sizeof(kxInt32) * kxTextDocument_getNumRows(doc)},
  };
  double total = 0, characters = c.count;
  std::printf("  held, bytes per character:");
  for (const Part& p : parts) {
    std::printf(" %s %.2f,", p.name, p.bytes / characters);
    total += p.bytes;
  }
  double room = c.gapSize + static_cast<double>(c.spans.gapSize * sizeof *c.spans.entries +
                                                c.elements.gapSize * sizeof *c.elements.entries +
                                                c.runs.gapSize * sizeof *c.runs.entries);
  std::printf(" in all %.2f (%.2f MB); room in the gaps %.2f MB\n", total / characters, total / 1048576,
              room / 1048576);
}

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

void print(const char* what, const std::vector<double>& ms) {
  std::printf("  %-28s p50 %7.3f ms  p95 %7.3f ms  (%zu keys)\n", what, percentile(ms, 0.5), percentile(ms, 0.95),
              ms.size());
}

// One frame of the manager's loop, GL's work finished.
double frame(kxGuiManager* manager) {
  return kxGLBench_milliseconds([&] { kxGuiManager_loop(manager); });
}

// A press and release of the key pushed into the manager, and the frame that handles them.
double key(kxGuiManager* manager, kxInt32 code, kxInt32 character = -1) {
  return kxGLBench_milliseconds([&] {
    for (kxInt32 type : {kxEventType_KeyPress, kxEventType_KeyRelease}) {
      kxKeyEvent* e = kxKeyEvent_ctor(nullptr, true);
      kxKeyEvent_keyEvent(e, type, 0, code, character);
      kxGuiManager_pushEvent(manager, e);
    }
    kxGuiManager_loop(manager);
  });
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
  GLFWwindow* window = kxGLBench_open(kWidth, kHeight);
  if (!window) return 1;
  kxGuiBench_start();
  std::string bytes = kxTextBench_proseOrFile(argc > 2 ? argv[2] : nullptr);
  kxString* text = kxString_ctor(nullptr, true);
  kxString_set(text, bytes.c_str());

  kxGuiManager* manager = kxGuiManager_ctor(nullptr, true);
  kxGuiManager_setPainter(manager, kxGuiBench_painter(kWidth, kHeight));
  kxWidget* root = kxGuiBench_root(kWidth, kHeight);
  kxGuiManager_setMainWidget(manager, root);
  kxTextWidget* edit = kxTextWidget_ctor(nullptr, true);
  kxTree_addChild(root, edit);
  kxRect all{0, 0, kWidth, kHeight};
  kxWidget_setRect(edit, &all);
  kxTextWidget_setTextType(edit, 0);
  kxTextWidget_setWrapMode(edit, kxTextWrap_Word);
  kxWidget_requestFocus(edit->viewPort);
  // A page of the same text is drawn before: the first page of glyphs costs the renderer a few MB
  // however long the text, which is not what the document costs.
  kxTextWidget_setText(edit, kxString_newString(bytes.substr(0, 8192).c_str()));
  frame(manager);

  Reading before = read();
  kxTextWidget_setText(edit, text);
  kxTextCursor_moveTo(kxTextWidget_getCursor(edit), static_cast<kxInt32>(bytes.size() / 2));
  frame(manager);
  Reading after = read();
  kxTextDocument* doc = kxTextWidget_getDocument(edit);
  kxSize view = kxWidget_getSize(edit->viewPort);
  std::printf("Kestrix kxTextWidget, %zu bytes (hash %016llx), viewport %dx%d, line height %d px, %d lines\n",
              bytes.size(), static_cast<unsigned long long>(kxTextBench_hash(bytes)), view.w, view.h,
              kxFont_getHeight(kxTextDocument_getFont(doc)), kxTextDocument_getNumRows(doc));
  std::printf("  memory: process %.1f MB more (%.1f -> %.1f), %.2f bytes per character\n",
              after.residentMB - before.residentMB, before.residentMB, after.residentMB,
              (after.residentMB - before.residentMB) * 1048576 / static_cast<double>(bytes.size()));
  printHeld(doc);

  std::vector<double> typed, returns, joins, every, paints;
  for (int i = 0; i < 10; ++i) key(manager, kxKey_Unknow, 'x'), key(manager, kxKey_Backspace);
  for (int r = 0; r < rounds; ++r) {
    double a = key(manager, kxKey_Unknow, 'a' + r % 26), b = key(manager, kxKey_Return);
    double c = key(manager, kxKey_Backspace), d = key(manager, kxKey_Backspace);
    typed.insert(typed.end(), {a, d});
    returns.push_back(b);
    joins.push_back(c);
    every.insert(every.end(), {a, b, c, d});
  }
  Reading keyed = read();
  for (int r = 0; r < 4 * rounds; ++r) {
    kxGuiManager_requestRepaint(manager);
    paints.push_back(frame(manager));
  }
  if (kxTextDocument_count(doc) != static_cast<kxInt32>(bytes.size()) + 1)
    std::printf("  (the text did not come back whole)\n");
  std::printf("  after the keys: process %.1f MB more than before the document\n",
              keyed.residentMB - before.residentMB);
  print("every key with its frame", every);
  print("a character / Backspace", typed);
  print("Return (splits)", returns);
  print("Backspace (joins)", joins);
  print("paint of the page alone", paints);

  kxWidget_releaseFocus(edit->viewPort);
  kxOOP_release(manager);
  kxOOP_release(root);
  kxOOP_release(text);
  glfwTerminate();
  return 0;
}
