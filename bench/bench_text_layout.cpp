// Rich text: parsing and laying out marked-up documents in each wrap mode, and the relayout after
// a one-character insert, against one pass that only measures the same characters.
#include <benchmark/benchmark.h>

#include <string>

#include "kxFont.h"
#include "kxFontManager.h"
#include "kxString.h"
#include "kxTextCursor.h"
#include "kxTextDocument.h"
#include "kxTextDocumentParser.h"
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

// About bytes of markup: sentences with a bold word and a colour, a line break every few.
std::string markup(size_t bytes) {
  std::string out;
  for (int i = 0; out.size() < bytes; ++i) {
    out += "Click @b;Next;b@ to continue with @fg 10,20,30,255;the next;fg@ step of the setup. ";
    if (i % 4 == 3) out += "\\n";
  }
  return out;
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
  kxString_set(text, markup(1 << 20).c_str());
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
  kxString_set(text, markup(1 << 20).c_str());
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
  kxString_set(text, markup(1 << 20).c_str());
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
  std::string text = markup(1 << 20);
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
  kxString_set(text, markup(static_cast<size_t>(state.range(0))).c_str());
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

}  // namespace

BENCHMARK_MAIN();
