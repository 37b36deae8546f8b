/*
 * Sets up the drawing fixtures. kxWidgetPaintTest gives each test a painter of the test window's
 * size. Each paint or paintWith call replaces the image with a new opaque black one, paints into
 * it between beginPaint and endPaint, saves it as a PNG named after the test, and leaves it for
 * at() to read. kxOpenWindowTest instead opens a real 500 x 450 main window with the kestrix look,
 * then quits and releases it after each test. The free functions load fonts and set the toolkit's
 * default decorator and font, which stay until kxGuiDefaults_release.
 */
#include "kxWidgetPaintTest.h"

#include <vector>

#include "kxBaseDecorator.h"
#include "kxFontManager.h"
#include "kxGuiDefaults.h"
#include "kxImageData.h"
#include "kxImageLoader.h"
#include "kxMainWindow.h"
#include "kxOSWindow.h"
#include "kxapp.h"
#include "kxfonts.h"
#include "kxgraphics.h"
#include "kxgui.h"
#include "kximage.h"

void kxWidgetPaintTest::SetUpTestSuite() {
  kximageClassInit();
  kxappClassInit();
  kxguiClassInit();
}

// Both the pixel and the logical size are kWidth x kHeight at a pixel scale of 1, so one logical
// unit is one pixel in the reads.
kxPainter* kxWidgetPaintTest::newWindowPainter() {
  kxPainter* own = kxPainter_ctor(nullptr, true);
  own->width = own->logicalWidth = kWidth;
  own->height = own->logicalHeight = kHeight;
  kxPainter_setPixelScale(own, 1.0);
  return own;
}

void kxWidgetPaintTest::SetUp() {
  kxGLTest::SetUp();
  painter = newWindowPainter();
}

void kxWidgetPaintTest::TearDown() {
  kxOOP_release(image);
  kxOOP_release(painter);
  kxGLTest::TearDown();
}

void kxWidgetPaintTest::begin(int w, int h) {
  // Releasing the previous image first lets a test paint several times, with only the newest image
  // left for at().
  kxOOP_release(image);
  image = kxImage_ctor(nullptr, true);
  kxImage_setDepth(image, kxImageDepth_Rgba);
  kxImageData_allocate(image->imageData, kxImageDepth_Rgba, w, h);
  // Only every fourth byte, the alpha, is set to 255: a 2 x 1 image starts as 0,0,0,255,0,0,0,255,
  // the opaque black that inkColumns and the tests compare against.
  std::vector<std::uint8_t> black(size_t(w) * h * 4, 0);
  for (size_t i = 3; i < black.size(); i += 4) black[i] = 255;
  std::copy(black.begin(), black.end(), image->imageData->data);
  ASSERT_TRUE(kxPainter_beginPaint(painter, image));
}

void kxWidgetPaintTest::end(const char* suffix) {
  kxPainter_endPaint(painter);
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  // The name joins suite, test and suffix, as in TipAndCaret.CaretLineAndBlink_shown.png, so
  // several paints in one test need different suffixes to keep each screenshot.
  std::string name = std::string(info->test_suite_name()) + "." + info->name() + suffix + ".png";
  EXPECT_TRUE(kxImageLoader_save(name.c_str(), image)) << name;
}

void kxWidgetPaintTest::paint(kxWidget* root, int w, int h, const char* suffix) {
  paintWith(w, h, suffix, [&](kxPainter* p) { kxWidget_dispatchPaint(root, p); });
}

kxGLPixel kxWidgetPaintTest::at(int x, int y) const {
  // Starts at all zero, so any channel the read leaves unset comes back as 0.
  kxGLPixel p{0, 0, 0, 0};
  kxImage_getPixel(image, x, y, &p.r, &p.g, &p.b, &p.a);
  return p;
}

void kxWidgetPaintTest_loadDejaVu() {
  kxgraphicsClassInit();
  kxfontsClassInit();
  kxFontManager_registerFontHandler("kxTTFFontHandler");
  kxFontManager_loadFonts(KX_DEJAVU_DIR);
}

void kxWidgetPaintTest_useKestrixLook() {
  kxGuiDefaults_setDecorator(kxBaseDecorator_newDecoratorFromName("kestrix"));  // handed over
  kxGuiDefaults_setFont(kxFontManager_getFont("DejaVu Sans", "14", "n"));
}

// The screen query is set before any class starts, so whatever first reads the scale sees this
// query.
void kxWidgetPaintTest_startAtScale(kxScreenScaleQuery query) {
  kxScreen_setPlatformQuery(query);
  kximageClassInit();
  kxappClassInit();
  kxgraphicsClassInit();
  kxfontsClassInit();
  kxguiClassInit();
  kxFontManager_registerFontHandler("kxImageFontHandler");
  kxFontManager_loadFonts(KX_KFF_DIR);
  kxGuiDefaults_setDecorator(kxBaseDecorator_newDecoratorFromName("kestrix"));  // handed over
  kxGuiDefaults_setFont(kxFontManager_getFont("kestrix", "14", "n"));
}

void kxOpenWindowTest::SetUpTestSuite() {
  kxappClassInit();
  kxguiClassInit();
  kxWidgetPaintTest_loadDejaVu();
}

void kxOpenWindowTest::SetUp() {
  kxGLTest::SetUp();
  kxWidgetPaintTest_useKestrixLook();
  main = kxMainWindow_ctor(nullptr, true);
  ASSERT_TRUE(kxMainWindow_init(main, 0, 0, 500, 450, 1));
}

void kxOpenWindowTest::TearDown() {
  // The window is quit through its GUI manager and released before the defaults go and before
  // restoreContext and the base TearDown run.
  if (main) kxOSWindow_quit(main->guiManager);
  kxOOP_release(main);
  main = nullptr;
  kxGuiDefaults_release();
  restoreContext();
  kxGLTest::TearDown();
}
