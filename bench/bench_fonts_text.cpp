// Text through the fonts against the same work done directly, in one run, as ratios:
// - measuring a 1 MB text with DejaVu Sans at 14 pixels against summing stb_truetype's advances
//   (stbtt_GetCodepointHMetrics, scaled and truncated per glyph as the font does) directly;
// - drawing 5,000 cached glyphs a frame with the font against the same painter image calls issued
//   directly from a table of the glyphs;
// - the first rasterisation of the 95 printable glyphs in a fresh font;
// - painting one 600 x 400 page from the middle of a word-wrapped rich-text document of 1 MB of
//   markup against the same page of one of 10 KB: the cost of a page must not grow with the text.
// Prints the medians and the ratios (font / direct, 1 MB / 10 KB). Runs on a hidden window: start it under
// xvfb-run like the tests.
#include <GL/gl.h>
#include <GLFW/glfw3.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "kxFontManager.h"
#include "kxGLBench.h"
#include "kxGlyphData.h"
#include "kxImage.h"
#include "kxPainter.h"
#include "kxString.h"
#include "kxTTFFont.h"
#include "kxTTFFontInfo.h"
#include "kxTextBench.h"
#include "kxTextDocument.h"
#include "kxassets.h"
#include "kxfonts.h"
#include "kxgraphics.h"
#include "kximage.h"
#include "kxtext.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768, kRounds = 31;
constexpr int kTextBytes = 1 << 20, kLines = 50, kLineGlyphs = 100;
const char* const kDejaVuDir = "/usr/share/fonts/truetype/dejavu";

template <class F>
double milliseconds(F&& run) {
  auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Alternates the sides round by round, each going first every other round; the first round of
// each is a warm-up.
template <class A, class B>
void compare(const char* what, A&& font, B&& direct, double goal, const char* fontName = "font",
             const char* directName = "direct") {
  std::vector<double> mine, theirs;
  for (int round = 0; round < kRounds + 1; ++round) {
    double a = 0, b = 0;
    if (round % 2) {
      b = milliseconds(direct);
      a = milliseconds(font);
    } else {
      a = milliseconds(font);
      b = milliseconds(direct);
    }
    if (round == 0) continue;
    mine.push_back(a);
    theirs.push_back(b);
  }
  double m = median(mine), d = median(theirs);
  std::printf("%-40s %s %8.3f ms  %s %8.3f ms  ratio %.3f (goal %.1f)\n", what, fontName, m, directName, d, m / d,
              goal);
}

// Printable ASCII, repeated to the size.
std::string printableText(size_t size) {
  std::string text;
  text.reserve(size);
  for (size_t i = 0; i < size; ++i) text.push_back(static_cast<char>(' ' + (i * 7) % 95));
  return text;
}

long long volatile sink = 0;

void benchMeasure(kxTTFFont* font) {
  kxString* text = kxString_ctor(nullptr, true);
  std::string bytes = printableText(kTextBytes);
  kxString_set(text, bytes.c_str());
  const stbtt_fontinfo* info = &font->record->font;
  const float s = static_cast<float>(font->size) /
                  static_cast<float>(font->record->metrics.ascender - font->record->metrics.descender);
  compare(
      "measure 1 MB text", [&] { sink = sink + kxFont_calcTextWidth(font, text); },
      [&] {
        long long sum = 0;
        for (unsigned char c : bytes) {
          int advance = 0, bearing = 0;
          stbtt_GetCodepointHMetrics(info, c, &advance, &bearing);
          sum += static_cast<int>(static_cast<float>(advance) * s);
        }
        sink = sink + sum;
      },
      1.2);
  kxOOP_release(text);
}

void benchDraw(kxTTFFont* font, kxPainter* painter) {
  std::vector<kxString*> lines;
  std::string bytes = printableText(kLines * kLineGlyphs);
  for (int i = 0; i < kLines; ++i) {
    kxString* line = kxString_ctor(nullptr, true);
    kxString_set(line, bytes.substr(static_cast<size_t>(i) * kLineGlyphs, kLineGlyphs).c_str());
    lines.push_back(line);
  }
  // The direct side's table: each printable glyph as the font cached it.
  std::vector<kxGlyphData*> glyphs(128, nullptr);
  for (int c = ' '; c < 127; ++c) glyphs[c] = kxFont_getGlyphData(font, c);
  const kxByteColor white{255, 255, 255, 255};
  kxPainter_setColor(painter, &white);
  compare(
      "draw 5,000 cached glyphs a frame",
      [&] {
        kxPainter_beginPaint(painter, nullptr);
        for (int i = 0; i < kLines; ++i) kxFont_drawText(font, painter, lines[i], 4, 4 + 15 * i);
        kxPainter_endPaint(painter);
        glFinish();
      },
      [&] {
        kxPainter_beginPaint(painter, nullptr);
        kxInt32 op = kxPainter_getImageOp(painter);
        kxPainter_setImageOp(painter, kxImageOp_Tint);
        for (int i = 0; i < kLines; ++i) {
          int x = 4;
          for (char c : bytes.substr(static_cast<size_t>(i) * kLineGlyphs, kLineGlyphs)) {
            kxGlyphData* g = glyphs[static_cast<unsigned char>(c)];
            if (g->image) {
              kxInt32 w = kxImage_getWidth(g->image), h = kxImage_getHeight(g->image);
              kxPainter_drawImage(painter, g->image, 0, 0, x + g->xOffset, 4 + 15 * i + g->yOffset, w, h, w, h);
            }
            x += g->advance;
          }
        }
        kxPainter_setImageOp(painter, op);
        kxPainter_endPaint(painter);
        glFinish();
      },
      1.2);
  for (kxString* line : lines) kxOOP_release(line);
}

// Fresh fonts of size 14 under size texts of their own, so each rasterises every glyph anew.
void benchFirstRasterisation() {
  kxString* text = kxString_ctor(nullptr, true);
  kxString_set(text, printableText(95).c_str());
  std::vector<double> times;
  for (int round = 0; round < kRounds; ++round) {
    std::string size = "14#" + std::to_string(round);
    kxFont* font = kxFontManager_getFont("DejaVu Sans", size.c_str(), "n");
    times.push_back(milliseconds([&] { sink = sink + kxFont_calcTextWidth(font, text); }));
  }
  std::printf("%-40s %8.3f ms (median of %d fonts)\n", "first rasterisation of 95 glyphs", median(times), kRounds);
  kxOOP_release(text);
}

// A word-wrapped document of about bytes of markup, 600 wide, and the area of the 600 x 400 page
// that starts at its middle line (each line of the markup lays out alike, so pages from any line
// show the same).
struct PagedDocument {
  kxTextDocument* doc;
  kxRect page;
};

PagedDocument pagedDocument(kxFont* font, size_t bytes) {
  kxTextDocument* doc = kxTextDocument_ctor(nullptr, true);
  kxTextDocument_setFont(doc, font);
  kxTextDocument_setWrapMode(doc, kxTextWrap_Word);
  kxTextDocument_setViewportSize(doc, kxSize{600, 400});
  kxString* text = kxString_ctor(nullptr, true);
  kxString_set(text, kxTextBench_line().c_str());
  kxTextDocument_setText(doc, text);
  kxInt32 perLine = kxTextDocument_count(doc) - 1;
  std::string markup = kxTextBench_markup(bytes);
  kxString_set(text, markup.c_str());
  kxTextDocument_setText(doc, text);
  kxOOP_release(text);
  kxInt32 lines = (kxTextDocument_count(doc) - 1) / perLine;
  kxRect first{};
  kxTextDocument_getCharacterRect(doc, lines / 2 * perLine, &first);
  return {doc, kxRect{0, first.y, 600, 400}};
}

void benchPaintPage(kxFont* font, kxPainter* painter) {
  PagedDocument small = pagedDocument(font, 10 << 10), large = pagedDocument(font, 1 << 20);
  auto paint = [&](const PagedDocument& d) {
    return [&] {
      kxPainter_beginPaint(painter, nullptr);
      kxTextDocument_paint(d.doc, painter, &d.page);
      kxPainter_endPaint(painter);
      glFinish();
    };
  };
  compare("paint a 600x400 page of rich text", paint(large), paint(small), 1.2, "1 MB", "10 KB");
  kxOOP_release(small.doc);
  kxOOP_release(large.doc);
}

}  // namespace

int main() {
  GLFWwindow* window = kxGLBench_open(kWidth, kHeight);
  if (!window) return 1;

  kximageClassInit();
  kxgraphicsClassInit();
  kxassetsClassInit();
  kxfontsClassInit();
  kxtextClassInit();
  kxFontManager_registerFontHandler("kxTTFFontHandler");
  kxFontManager_loadFonts(kDejaVuDir);
  auto* font = static_cast<kxTTFFont*>(kxFontManager_getFont("DejaVu Sans", "14", "n"));
  if (!font) {
    std::fprintf(stderr, "DejaVu Sans not found in %s\n", kDejaVuDir);
    return 1;
  }
  kxPainter* painter = kxPainter_ctor(nullptr, true);
  painter->width = painter->logicalWidth = kWidth;
  painter->height = painter->logicalHeight = kHeight;

  benchMeasure(font);
  benchDraw(font, painter);
  benchFirstRasterisation();
  benchPaintPage(font, painter);

  kxOOP_release(painter);
  glfwDestroyWindow(window);
  glfwTerminate();
  return 0;
}
