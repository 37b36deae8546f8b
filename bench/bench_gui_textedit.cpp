// Typing into the rich-text editor: one key through the widget's own key path and the next frame
// painted, in word-wrapped plain texts of 1 KB, 100 KB, 1 MB and 10 MB with the caret in a
// paragraph in the middle. For each size, p50 and p95 per key of:
// - a character (put back with an untimed Backspace),
// - Return, splitting the paragraph,
// - Backspace at the start of the paragraph Return made, joining the two again,
// - Delete of a selection of the 10 whole paragraphs after the caret's (put back untimed; the
//   1 KB text has fewer),
// and a paint of the same page alone; besides, the key alone, without its frame. A key should cost
// the same at every size, and about what painting the page costs (once the 1 KB text lost its
// paragraphs to Delete, its page is no longer full). Arguments name the sizes to run ("1KB"
// "100KB" "1MB" "10MB"), all of them without. Runs on a hidden window: start it under xvfb-run.
#include <GL/gl.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "kxGLBench.h"
#include "kxGuiBench.h"
#include "kxKeyEvent.h"
#include "kxKeys.h"
#include "kxPainter.h"
#include "kxString.h"
#include "kxTextCursor.h"
#include "kxTextDocument.h"
#include "kxTextWidget.h"

namespace {

// A page that the 1 KB text fills too, so that every size paints a full page.
constexpr int kWidth = 480, kHeight = 320;
// Samples per timed kind: at least kMinSamples, more while the kind has taken less than kBudgetMs
// (kMaxSamples at most).
constexpr int kMinSamples = 20, kMaxSamples = 200;
constexpr double kBudgetMs = 8000;

// Paragraphs of prose-like words, 40 to 400 bytes each, each ending in a line break.
std::vector<std::string> paragraphs(size_t bytes) {
  static const char* words[] = {"the",   "setup",   "copies", "files",    "into",     "a",      "folder", "of",
                                "your",  "choice",  "and",    "then",     "creates",  "links",  "on",     "desktop",
                                "when",  "asked",   "every",  "package",  "is",       "checked", "before", "installing",
                                "it",    "with",    "its",    "signature", "which",   "keeps",  "damaged", "downloads",
                                "out",   "program", "runs",   "after",    "restart",  "only",   "if",     "needed"};
  std::mt19937 random(7);
  std::vector<std::string> out;
  size_t total = 0;
  while (total < bytes) {
    std::string p;
    size_t length = 40 + random() % 360;
    while (p.size() < length) {
      p += words[random() % std::size(words)];
      p += random() % 9 ? " " : ". ";
    }
    p.back() = '\n';
    total += p.size();
    out.push_back(std::move(p));
  }
  return out;
}

double percentile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
}

class Editor {
 public:
  Editor(kxPainter* painter, const std::vector<std::string>& paras) : painter_(painter), paras_(paras) {
    widget_ = kxTextWidget_ctor(nullptr, true);
    kxRect all{0, 0, kWidth, kHeight};
    kxWidget_setRect(widget_, &all);
    kxTextWidget_setTextType(widget_, 0);
    kxTextWidget_setWrapMode(widget_, kxTextWrap_Word);
    std::string text;
    for (const std::string& p : paras) text += p;
    kxString* s = kxString_ctor(nullptr, true);
    kxString_set(s, text.c_str());
    kxTextWidget_setText(widget_, s);
    kxOOP_release(s);
    cursor_ = kxTextWidget_getCursor(widget_);
    // The caret in the middle of the middle paragraph.
    size_t middle = paras.size() / 2;
    for (size_t i = 0; i < middle; ++i) paraStart_ += static_cast<kxInt32>(paras[i].size());
    middleParagraph_ = middle;
    caret_ = paraStart_ + static_cast<kxInt32>(paras[middle].size() / 2);
    kxTextCursor_moveTo(cursor_, caret_);
  }
  ~Editor() { kxOOP_release(widget_); }

  // The widget's frame. Without a window's focus the caret is not drawn.
  void frame() {
    kxPainter_beginPaint(painter_, nullptr);
    kxWidget_dispatchPaint(widget_, painter_);
    kxPainter_endPaint(painter_);
  }
  double paint() {
    return kxGLBench_milliseconds([&] { frame(); });
  }
  // One key pressed and released through the widget's key handling, then the frame: the
  // milliseconds of both, and of the key alone.
  double key(kxInt32 code, kxInt32 character, double* alone) {
    auto start = std::chrono::steady_clock::now();
    return kxGLBench_milliseconds([&] {
      press(code, character);
      *alone = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      frame();
    });
  }
  void press(kxInt32 code, kxInt32 character = -1) {
    for (kxInt32 type : {kxEventType_KeyPress, kxEventType_KeyRelease}) {
      kxKeyEvent* e = kxKeyEvent_ctor(nullptr, true);
      kxKeyEvent_keyEvent(e, type, 0, code, character);
      kxWidget_processKeyEvent(widget_, e);
      kxOOP_release(e);
    }
  }
  // Selects up to 10 whole paragraphs after the caret's; the text to put back afterwards.
  std::string selectTenParagraphs(kxInt32& from) {
    size_t first = std::min(middleParagraph_ + 1, paras_.size() - 1);
    size_t last = std::min(first + 10, paras_.size());
    from = 0;
    for (size_t i = 0; i < first; ++i) from += static_cast<kxInt32>(paras_[i].size());
    std::string text;
    for (size_t i = first; i < last; ++i) text += paras_[i];
    deleted_ = last - first;
    kxTextCursor_moveTo(cursor_, from);
    kxTextCursor_setSelectionStart(cursor_, from);
    kxTextCursor_setSelectionEnd(cursor_, from + static_cast<kxInt32>(text.size()));
    return text;
  }
  void putBack(kxInt32 from, const std::string& text) {
    kxTextCursor_moveTo(cursor_, from);
    kxString* s = kxString_ctor(nullptr, true);
    kxString_set(s, text.c_str());
    kxTextCursor_insertText(cursor_, s, nullptr, nullptr, nullptr);
    kxOOP_release(s);
    kxTextCursor_moveTo(cursor_, caret_);
  }
  kxInt32 count() { return kxTextDocument_count(kxTextWidget_getDocument(widget_)); }
  size_t deleted() const { return deleted_; }

 private:
  kxPainter* painter_;
  const std::vector<std::string>& paras_;
  kxTextWidget* widget_ = nullptr;
  kxTextCursor* cursor_ = nullptr;
  size_t middleParagraph_ = 0, deleted_ = 0;
  kxInt32 paraStart_ = 0, caret_ = 0;
};

// The times of one kind: with the frame, and of the key alone.
struct Samples {
  std::vector<double> ms, alone;
  double total = 0;
  bool more() const { return ms.size() < kMinSamples || (ms.size() < kMaxSamples && total < kBudgetMs); }
  void add(double t, double a = 0) {
    ms.push_back(t);
    alone.push_back(a);
    total += t;
  }
};

// Times one key of the kind.
void timeKey(Samples& s, Editor& editor, kxInt32 code, kxInt32 character = -1) {
  double alone = 0, both = editor.key(code, character, &alone);
  s.add(both, alone);
}

void row(const char* what, const Samples& s, const Samples* paint = nullptr) {
  std::printf("  %-34s key+frame p50 %8.3f ms  p95 %8.3f ms", what, percentile(s.ms, 0.5), percentile(s.ms, 0.95));
  if (paint) {
    std::printf("  key alone p50 %7.3f ms  p95 %7.3f ms  key+frame / paint %5.2f", percentile(s.alone, 0.5),
                percentile(s.alone, 0.95), percentile(s.ms, 0.5) / percentile(paint->ms, 0.5));
  }
  std::printf("  (%zu)\n", s.ms.size());
}

void measure(kxPainter* painter, size_t bytes, const char* name) {
  std::vector<std::string> paras = paragraphs(bytes);
  double load = 0;
  Editor* editor = nullptr;
  load = kxGLBench_milliseconds([&] { editor = new Editor(painter, paras); });
  kxInt32 elements = editor->count();
  std::printf("%s: %zu paragraphs, %d elements, loaded in %.1f ms\n", name, paras.size(), elements, load);
  for (int warm = 0; warm < 3; ++warm) editor->paint();

  // The kinds take turns, each followed by a paint alone, so that all see the same load.
  Samples character, ret, join, del, paint;
  while (character.more() || ret.more() || join.more() || del.more()) {
    timeKey(character, *editor, kxKey_Unknow, 'x');
    editor->press(kxKey_Backspace);
    paint.add(editor->paint());
    timeKey(ret, *editor, kxKey_Return);
    timeKey(join, *editor, kxKey_Backspace);
    paint.add(editor->paint());
    kxInt32 from = 0;
    std::string text = editor->selectTenParagraphs(from);
    timeKey(del, *editor, kxKey_Delete);
    editor->putBack(from, text);
    paint.add(editor->paint());
  }
  if (editor->count() != elements) std::printf("  the edits did not put the text back\n");
  row("character", character, &paint);
  row("Return (splits a paragraph)", ret, &paint);
  row("Backspace (joins two paragraphs)", join, &paint);
  std::string deleteRow = "Delete of " + std::to_string(editor->deleted()) + " selected paragraphs";
  row(deleteRow.c_str(), del, &paint);
  row("paint of the page alone", paint);
  std::fflush(stdout);
  delete editor;
}

}  // namespace

int main(int argc, char** argv) {
  GLFWwindow* window = kxGLBench_open(kWidth, kHeight);
  if (!window) return 1;
  kxGuiBench_start();
  kxPainter* painter = kxGuiBench_painter(kWidth, kHeight);
  struct Size {
    size_t bytes;
    const char *name, *arg;
  };
  for (const Size& size : {Size{1 << 10, "1 KB", "1KB"}, Size{100 << 10, "100 KB", "100KB"},
                           Size{1 << 20, "1 MB", "1MB"}, Size{10 << 20, "10 MB", "10MB"}}) {
    bool wanted = argc < 2;
    for (int i = 1; i < argc; ++i) wanted = wanted || std::strcmp(argv[i], size.arg) == 0;
    if (wanted) measure(painter, size.bytes, size.name);
  }
  kxOOP_release(painter);
  glfwDestroyWindow(window);
  glfwTerminate();
  return 0;
}
