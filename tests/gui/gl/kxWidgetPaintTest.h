// The fixture of the toolkit's drawing tests: a painter that paints a widget tree into an
// offscreen image, read back at exact pixels and saved as a screenshot.
#pragma once

#include <string>

#include "../kxGuiTestTree.h"
#include "kxGLTest.h"
#include "kxImage.h"
#include "kxPainter.h"
#include "kxScreen.h"

struct kxMainWindow;

class kxWidgetPaintTest : public kxGLTest {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // Paints the tree from root into a new w x h image (opaque black first) and keeps it as the
  // image the pixel reads look at; saves it as "<Test><suffix>.png".
  void paint(kxWidget* root, int w, int h, const char* suffix = "");
  // Runs draw between beginPaint and endPaint into a new w x h image, kept as above.
  template <class F>
  void paintWith(int w, int h, const char* suffix, F&& draw) {
    begin(w, h);
    draw(painter);
    end(suffix);
  }
  kxGLPixel at(int x, int y) const;
  // A new painter of the whole test window, for a GUI manager to own.
  static kxPainter* newWindowPainter();

  kxPainter* painter = nullptr;
  kxImage* image = nullptr;

 private:
  void begin(int w, int h);
  void end(const char* suffix);
};

// Loads Debian's DejaVu faces through the TrueType handler; a repeat changes nothing.
void kxWidgetPaintTest_loadDejaVu();
// Makes the "kestrix" decorator and DejaVu Sans 14 the toolkit's defaults, until
// kxGuiDefaults_release.
void kxWidgetPaintTest_useKestrixLook();
// Starts the toolkit as a program on a desktop of the query's pixel scale does (the scale is
// read once a process): the installer's image fonts loaded, the "kestrix" decorator and the
// image font "kestrix" 14 the defaults, until kxGuiDefaults_release.
void kxWidgetPaintTest_startAtScale(kxScreenScaleQuery query);

// A 500 x 450 main window opened through the window layer, as a program opens it, drawn with the
// "kestrix" look; closed and released after each test.
class kxOpenWindowTest : public kxGLTest {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  kxMainWindow* main = nullptr;
};

inline kxGLPixel kxPx(int r, int g, int b) {
  return {std::uint8_t(r), std::uint8_t(g), std::uint8_t(b), 255};
}
