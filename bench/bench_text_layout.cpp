// Rich text: parsing and laying out marked-up documents in each wrap mode, and the relayout after
// a one-character insert, against one pass that only measures the same characters. Before them,
// the figures of a program's first document, each the median of fresh processes: its first parse
// and layout of 1 MB of markup (the heap's pages still fresh), a second load of the same text, and
// the memory it holds per character element.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "kxFont.h"
#include "kxFontManager.h"
#include "kxString.h"
#include "kxTextCursor.h"
#include "kxTextDocument.h"
#include "kxTextDocumentParser.h"
#include "kxTextBench.h"
#include "kxassets.h"
#include "kxfonts.h"
#include "kxgraphics.h"
#include "kximage.h"
#include "kxtext.h"

namespace {

kxFont* benchFont() {
  static kxFont* font = [] {
    kximageClassInit();
    kxgraphicsClassInit();
    kxassetsClassInit();
    kxfontsClassInit();
    kxtextClassInit();
    kxFontManager_registerFontHandler("kxImageFontHandler");
    kxFontManager_loadFonts(KX_KFF_DIR);
    return kxFontManager_getFont("kestrix", "14", "n");
  }();
  return font;
}

kxTextDocument* newDocument(kxInt32 mode) {
  kxTextDocument* doc = kxTextDocument_ctor(nullptr, true);
  kxTextDocument_setFont(doc, benchFont());
  kxTextDocument_setWrapMode(doc, mode);
  kxTextDocument_setViewportSize(doc, kxSize{600, 400});
  return doc;
}

void BM_ParseAndLayout(benchmark::State& state) {
  kxString* text = kxString_ctor(nullptr, true);
  kxString_set(text, kxTextBench_markup(1 << 20).c_str());
  kxTextDocument* doc = newDocument(static_cast<kxInt32>(state.range(0)));
  // The first parse of a process also pays for the allocator's first touch of its pages.
  kxTextDocument_setText(doc, text);
  for (auto _ : state) kxTextDocument_setText(doc, text);
  kxOOP_release(doc);
  kxOOP_release(text);
}
BENCHMARK(BM_ParseAndLayout)
    ->Arg(kxTextWrap_None)
    ->Arg(kxTextWrap_Word)
    ->Arg(kxTextWrap_Any)
    ->Unit(benchmark::kMillisecond);

// Parsing alone, with the release of the previous elements, the layout held back.
void BM_ParseOnly(benchmark::State& state) {
  kxString* text = kxString_ctor(nullptr, true);
  kxString_set(text, kxTextBench_markup(1 << 20).c_str());
  kxTextDocument* doc = newDocument(kxTextWrap_Word);
  kxTextDocument_setText(doc, text);
  kxTextDocument_holdLayout(doc);
  for (auto _ : state) {
    kxTextDocument_clearElements(doc);
    kxTextDocumentParser_parse(text, doc);
  }
  state.counters["elements"] = kxTextDocument_count(doc);
  kxTextDocument_releaseLayout(doc);
  kxOOP_release(doc);
  kxOOP_release(text);
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);

// One full layout of the parsed document: what a one-character insert must never exceed.
void BM_LayoutOnly(benchmark::State& state) {
  kxString* text = kxString_ctor(nullptr, true);
  kxString_set(text, kxTextBench_markup(1 << 20).c_str());
  kxTextDocument* doc = newDocument(static_cast<kxInt32>(state.range(0)));
  kxTextDocument_setText(doc, text);
  for (auto _ : state) kxTextDocument_layoutText(doc);
  kxOOP_release(doc);
  kxOOP_release(text);
}
BENCHMARK(BM_LayoutOnly)
    ->Arg(kxTextWrap_None)
    ->Arg(kxTextWrap_Word)
    ->Arg(kxTextWrap_Any)
    ->Unit(benchmark::kMillisecond);

// The yardstick: measuring every byte of the same markup once with the font.
void BM_MeasureOnly(benchmark::State& state) {
  std::string text = kxTextBench_markup(1 << 20);
  kxFont* font = benchFont();
  for (auto _ : state) {
    kxInt32 width = 0;
    for (char c : text) width += kxFont_getGlyphWidth(font, static_cast<signed char>(c));
    benchmark::DoNotOptimize(width);
  }
}
BENCHMARK(BM_MeasureOnly)->Unit(benchmark::kMillisecond);

void BM_InsertOneCharacter(benchmark::State& state) {
  kxString* text = kxString_ctor(nullptr, true);
  kxString_set(text, kxTextBench_markup(static_cast<size_t>(state.range(0))).c_str());
  kxTextDocument* doc = newDocument(kxTextWrap_Word);
  kxTextDocument_setText(doc, text);
  kxTextCursor* cursor = kxTextCursor_ctor(nullptr, true);
  kxTextCursor_setDocument(cursor, doc);
  kxString* letter = kxString_ctor(nullptr, true);
  kxString_set(letter, "x");
  // Only the insert and its relayout are timed; the delete puts the document back.
  for (auto _ : state) {
    kxTextCursor_insertText(cursor, letter, nullptr, nullptr, nullptr);
    state.PauseTiming();
    kxTextCursor_deletePreviousChar(cursor);
    state.ResumeTiming();
  }
  kxOOP_release(letter);
  kxOOP_release(cursor);
  kxOOP_release(doc);
  kxOOP_release(text);
}
BENCHMARK(BM_InsertOneCharacter)->Arg(10 << 10)->Arg(100 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// Resident bytes of the process.
long residentBytes() {
  long pages = 0, resident = 0;
  FILE* statm = std::fopen("/proc/self/statm", "r");
  if (!statm) return 0;
  if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
  std::fclose(statm);
  return resident * sysconf(_SC_PAGESIZE);
}

struct FirstDocument {
  double firstMs, secondMs, bytesPerElement;
};

// In this process: a first and a second load of 1 MB of markup, word-wrapped at 600.
FirstDocument loadFirstDocument() {
  kxString* text = kxString_ctor(nullptr, true);
  kxString_set(text, kxTextBench_markup(1 << 20).c_str());
  kxTextDocument* doc = newDocument(kxTextWrap_Word);
  long before = residentBytes();
  FirstDocument out{};
  out.firstMs = kxTextBench_milliseconds([&] { kxTextDocument_setText(doc, text); });
  out.bytesPerElement = static_cast<double>(residentBytes() - before) / kxTextDocument_count(doc);
  out.secondMs = kxTextBench_milliseconds([&] { kxTextDocument_setText(doc, text); });
  kxOOP_release(doc);
  kxOOP_release(text);
  return out;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Each first document in a child of its own, so that its heap starts fresh.
void printFirstDocuments(int runs) {
  std::vector<double> first, second, bytes;
  for (int run = 0; run < runs; ++run) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return;
    pid_t child = fork();
    if (child == 0) {
      FirstDocument d = loadFirstDocument();
      bool sent = write(pipeEnds[1], &d, sizeof d) == static_cast<ssize_t>(sizeof d);
      _exit(sent ? 0 : 1);
    }
    close(pipeEnds[1]);
    FirstDocument d{};
    bool got = child > 0 && read(pipeEnds[0], &d, sizeof d) == static_cast<ssize_t>(sizeof d);
    close(pipeEnds[0]);
    if (child > 0) waitpid(child, nullptr, 0);
    if (!got) return;
    first.push_back(d.firstMs);
    second.push_back(d.secondMs);
    bytes.push_back(d.bytesPerElement);
  }
  std::printf("1 MB of markup, word wrap, median of %d fresh processes:\n", runs);
  std::printf("  first parse and layout   %8.1f ms (goal 400)\n", median(first));
  std::printf("  second load              %8.1f ms (goal 40)\n", median(second));
  std::printf("  memory per character     %8.1f bytes (goal 32)\n", median(bytes));
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  printFirstDocuments(7);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
