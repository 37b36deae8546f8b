// Images through the texture cache, painting into images, frame capture, screenshots and the
// fixed-resolution mode, seen in pixels.
#include <GL/gl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "kxGLExt.h"
#include "kxImageData.h"
#include "kxPainterTest.h"
#include "kxSigSlot.h"
#include "kxTestPreparedNames.h"
#include "kxTestTempTree.h"

namespace {

using Images = kxPainterTest;

// Red, green / blue, white.
kxImage* quadrants() { return kxTestImage(2, 2, {kRed, kGreen, kBlue, kWhite}); }

kxGLPixel imagePixel(kxImage* image, int x, int y) {
  kxGLPixel p{0, 0, 0, 0};
  kxImage_getPixel(image, x, y, &p.r, &p.g, &p.b, &p.a);
  return p;
}

void (*noProc(const char*))() { return nullptr; }

// Runs the test body with a lookup that finds no framebuffer-object entry point.
struct WithoutFramebufferObjects {
  WithoutFramebufferObjects() { kxGLExt_setProcLookup(&noProc); }
  ~WithoutFramebufferObjects() { kxGLExt_setProcLookup(nullptr); }
};

}  // namespace

// Each quadrant of the 2 x 2 image lands where the mirror bits and the scale put it.
TEST_F(Images, DrawnAtScaleOneAndTwoAndMirrored) {
  struct Case {
    int fx;
    int scale;
    kxByteColor topLeft, topRight, bottomLeft;
  };
  const Case cases[] = {{kxImageFx_None, 1, kRed, kGreen, kBlue},
                        {kxImageFx_None, 2, kRed, kGreen, kBlue},
                        {kxImageFx_MirrorH, 2, kGreen, kRed, kWhite},
                        {kxImageFx_MirrorV, 2, kBlue, kWhite, kRed},
                        {kxImageFx_MirrorH | kxImageFx_MirrorV, 1, kWhite, kBlue, kGreen}};
  kxImage* image = quadrants();
  frame([&] {
    int x = 10;
    for (const Case& c : cases) {
      kxPainter_setImageFx(painter, c.fx);
      kxPainter_setImageScaleOp(painter, kxImageScaleOp_Nearest);
      kxPainter_drawImage(painter, image, 0, 0, x, 10, 2, 2, 2 * c.scale, 2 * c.scale);
      x += 10;
    }
  });
  int x = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "fx " << c.fx << " scale " << c.scale);
    int s = c.scale;
    EXPECT_EQ(count(x, 10, s, s, px(c.topLeft)), s * s);
    EXPECT_EQ(count(x + s, 10, s, s, px(c.topRight)), s * s);
    EXPECT_EQ(count(x, 10 + s, s, s, px(c.bottomLeft)), s * s);
    EXPECT_EQ(pixel(x + 2 * s, 10), px(kBlack));
    x += 10;
  }
  screenshot("", 64, 24);
  kxOOP_release(image);
}

TEST_F(Images, NearestKeepsEnlargedPixelsSharpLinearBlendsThem) {
  kxImage* image = quadrants();
  frame([&] {
    kxPainter_setImageScaleOp(painter, kxImageScaleOp_Nearest);
    kxPainter_drawImage(painter, image, 0, 0, 10, 10, 2, 2, 16, 16);
    EXPECT_EQ(kxPainter_setImageScaleOp(painter, kxImageScaleOp_Linear), kxImageScaleOp_Nearest);
    kxPainter_drawImage(painter, image, 0, 0, 40, 10, 2, 2, 16, 16);
  });
  // The last red column before the green half.
  EXPECT_EQ(pixel(17, 13), px(kRed));
  kxGLPixel blended = pixel(47, 13);
  EXPECT_GT(blended.r, 100);
  EXPECT_GT(blended.g, 60);
  EXPECT_EQ(count(10, 10, 8, 8, px(kRed)), 64);
  EXPECT_LT(count(40, 10, 8, 8, px(kRed)), 64);
  screenshot("", 64, 32);
  kxOOP_release(image);
}

TEST_F(Images, OpacityFadesAnImage) {
  kxImage* image = kxTestImage(1, 1, {kRed});
  frame([&] {
    kxPainter_setOpacity(painter, 128);
    kxPainter_setImageScaleOp(painter, kxImageScaleOp_Nearest);
    kxPainter_drawImage(painter, image, 0, 0, 0, 0, 1, 1, 4, 4);
  });
  EXPECT_NEAR(pixel(1, 1).r, 128, 1);
  kxOOP_release(image);
}

// A glyph-like coverage image takes the painter's colour, weighted by coverage; shapes drawn
// after an image keep the painter's colour.
TEST_F(Images, AlphaOnlyImageIsTintedWithThePainterColour) {
  kxImage* mask = kxTestMask(4, 1, {255, 255, 128, 0});
  frame([&] {
    kxPainter_setColor(painter, &kGreen);
    kxPainter_setImageOp(painter, kxImageOp_Tint);
    kxPainter_setImageScaleOp(painter, kxImageScaleOp_Nearest);
    kxPainter_drawImage(painter, mask, 0, 0, 0, 0, 4, 1, 4, 1);
    kxPainter_setImageOp(painter, kxImageOp_Normal);
    kxPainter_drawImage(painter, mask, 0, 0, 0, 4, 4, 1, 4, 1);
    kxRect r{0, 8, 2, 2};
    kxPainter_fillRect(painter, &r);
  });
  EXPECT_EQ(pixel(0, 0), px(kGreen));
  EXPECT_EQ(pixel(1, 0), px(kGreen));
  EXPECT_NEAR(pixel(2, 0).g, 128, 1);
  EXPECT_EQ(pixel(2, 0).r, 0);
  EXPECT_EQ(pixel(3, 0), px(kBlack));
  EXPECT_EQ(pixel(0, 4), px(kWhite));  // own colour of a mask: white
  EXPECT_EQ(pixel(0, 8), px(kGreen));
  kxOOP_release(mask);
}

// The texture lives until the image changes; it is deleted at the end of that frame and the new
// pixels are uploaded at the next draw.
TEST_F(Images, ChangedImageGetsANewTextureAndTheOldOneIsFreedAtTheEndOfTheFrame) {
  kxImage* image = kxTestImage(1, 1, {kRed});
  frame([&] { kxPainter_drawImageAt(painter, image, 0, 0); });
  auto first = static_cast<GLuint>(kxImage_getImageID(image, 0));
  ASSERT_TRUE(glIsTexture(first));
  EXPECT_EQ(pixel(0, 0), px(kRed));

  frame([&] {
    kxImage_setPixel(image, 0, 0, 0, 0, 255, 255);
    kxSigSlot_emit(image, "imageChanged", image);
    EXPECT_EQ(kxImage_getImageID(image, 0), -1);
    EXPECT_TRUE(glIsTexture(first));
    kxPainter_drawImageAt(painter, image, 0, 0);
  });
  EXPECT_FALSE(glIsTexture(first));
  EXPECT_EQ(pixel(0, 0), px(kBlue));

  auto second = static_cast<GLuint>(kxImage_getImageID(image, 0));
  kxOOP_release(image);  // queued by "destroyed", deleted by the next frame's end
  EXPECT_TRUE(glIsTexture(second));
  frame([] {});
  EXPECT_FALSE(glIsTexture(second));
}

// 3 x 1 pixels pad to a 4 x 2 texture; 1 x 1 to 1 x 2. The padding never shows.
TEST_F(Images, OddSizesArePaddedWithoutShowingThePadding) {
  kxImage* row = kxTestImage(3, 1, {kRed, kGreen, kBlue});
  kxImage* dot = kxTestImage(1, 1, {kWhite});
  frame([&] {
    kxPainter_setImageScaleOp(painter, kxImageScaleOp_Nearest);
    kxPainter_drawImage(painter, row, 0, 0, 0, 0, 3, 1, 6, 2);
    kxPainter_drawImageAt(painter, dot, 10, 0);
  });
  EXPECT_EQ(count(0, 0, 2, 2, px(kRed)), 4);
  EXPECT_EQ(count(4, 0, 2, 2, px(kBlue)), 4);
  EXPECT_EQ(pixel(6, 0), px(kBlack));
  EXPECT_EQ(pixel(10, 0), px(kWhite));
  kxOOP_release(row);
  kxOOP_release(dot);
}

// Images that cannot be drawn are skipped; the frame goes on.
TEST_F(Images, BadImagesDrawNothing) {
  kxImage* noRecord = kxImage_ctor(nullptr, true);
  kxImage* empty = kxTestImage(0, 0, {});
  kxImage* noPixels = kxImage_ctor(nullptr, true);
  kxImage_setDepth(noPixels, 4);
  kxImage_setWidth(noPixels, 4);
  kxImage_setHeight(noPixels, 4);
  kxImage* badStride = kxTestImage(2, 2, {kRed, kRed, kRed, kRed});
  badStride->imageData->stride = 4;  // narrower than 2 pixels of 4 bytes
  kxImage* threeChannels = kxTestImage(2, 2, {kRed, kRed, kRed, kRed});
  threeChannels->imageData->depth = 3;
  kxImage* fine = kxTestImage(1, 1, {kRed});
  frame([&] {
    for (kxImage* bad : {static_cast<kxImage*>(nullptr), noRecord, empty, noPixels, badStride, threeChannels}) {
      kxPainter_drawImage(painter, bad, 0, 0, 0, 0, 2, 2, 50, 50);
      kxPainter_drawImageAt(painter, bad, 0, 0);
    }
    kxPainter_drawImage(painter, fine, 0, 0, 0, 0, 0, 1, 50, 50);  // zero source width
  });
  EXPECT_EQ(count(0, 0, 60, 60, px(kBlack)), 3600);
  for (kxImage* image : {noRecord, empty, noPixels, badStride, threeChannels, fine}) {
    EXPECT_EQ(kxImage_getImageID(image, 0), -1);
    kxOOP_release(image);
  }
}

// The picture painted into an image is read back top row first; the old buffer goes, the image
// becomes depth 4 with packed rows, and the window gets its size back for the next frame.
TEST_F(Images, PaintingIntoAnImageAndReadingItsPixels) {
  kxImage* image = kxTestMask(64, 32, {});  // a single-channel image to paint over
  image->imageData->stride = 7;
  ASSERT_TRUE(kxPainter_beginPaint(painter, image));
  EXPECT_EQ(painter->width, 64);
  fill(0, 0, 64, 32, kBlue);
  fill(0, 0, 10, 5, kRed);
  kxPainter_endPaint(painter);

  EXPECT_EQ(kxImage_getDepth(image), 4u);
  EXPECT_EQ(image->imageData->stride, 256);
  EXPECT_EQ(imagePixel(image, 0, 0), px(kRed));
  EXPECT_EQ(imagePixel(image, 9, 4), px(kRed));
  EXPECT_EQ(imagePixel(image, 10, 4), px(kBlue));
  EXPECT_EQ(imagePixel(image, 63, 31), px(kBlue));
  for (int slot : {0, 2, 3}) EXPECT_EQ(kxImage_getImageID(image, slot), -1);

  EXPECT_EQ(painter->width, kWidth);
  EXPECT_EQ(painter->height, kHeight);
  frame([&] {
    fill(kWidth - 10, kHeight - 10, 10, 10, kGreen);
    kxPainter_drawImageAt(painter, image, 0, 0);
  });
  EXPECT_EQ(pixel(kWidth - 1, kHeight - 1), px(kGreen));
  EXPECT_EQ(pixel(9, 4), px(kRed));
  EXPECT_EQ(pixel(10, 4), px(kBlue));
  screenshot("", 80, 40);
  kxOOP_release(image);
}

TEST_F(Images, ImagesThatCannotBeTargetsAreRefused) {
  kxImage* noSize = kxImage_ctor(nullptr, true);
  kxImage* huge = kxTestMask(1, 1, {0});
  huge->imageData->width = 1 << 20;
  for (kxImage* image : {noSize, huge}) {
    EXPECT_FALSE(kxPainter_beginPaint(painter, image));
    EXPECT_EQ(kxImage_getImageID(image, 2), -1);
    kxOOP_release(image);
  }
  EXPECT_EQ(painter->width, kWidth);
}

// A context without the EXT framebuffer-object entry points paints nowhere but the window.
TEST_F(Images, WithoutFramebufferObjectsPaintingIntoAnImageFails) {
  kxImage* image = kxTestImage(2, 2, {kRed, kRed, kRed, kRed});
  {
    WithoutFramebufferObjects none;
    EXPECT_FALSE(kxPainter_beginPaint(painter, image));
  }
  EXPECT_EQ(imagePixel(image, 0, 0), px(kRed));
  EXPECT_EQ(kxImage_getWidth(image), 2);
  EXPECT_TRUE(kxPainter_beginPaint(painter, image));
  kxPainter_endPaint(painter);
  kxOOP_release(image);
}

TEST_F(Images, CaptureCropsTheFramebuffer) {
  kxImage* image = kxImage_ctor(nullptr, true);
  frame([&] { fill(20, 10, 4, 3, kRed); });
  kxPainter_captureFrameBuffer(painter, 18, 9, 8, 5, image);
  ASSERT_EQ(kxImage_getWidth(image), 8);
  ASSERT_EQ(kxImage_getHeight(image), 5);
  EXPECT_EQ(kxImage_getDepth(image), 4u);
  EXPECT_EQ(imagePixel(image, 2, 1), px(kRed));
  EXPECT_EQ(imagePixel(image, 5, 3), px(kRed));
  EXPECT_EQ(imagePixel(image, 1, 1), px(kBlack));
  EXPECT_EQ(imagePixel(image, 6, 3), px(kBlack));
  EXPECT_EQ(imagePixel(image, 2, 4), px(kBlack));
  // Rectangles that leave the framebuffer change nothing.
  for (kxRect r : {kxRect{-1, 0, 4, 4}, kxRect{kWidth - 3, 0, 4, 4}, kxRect{0, kHeight, 1, 1}, kxRect{0, 0, 0, 3}}) {
    kxPainter_captureFrameBuffer(painter, r.x, r.y, r.w, r.h, image);
  }
  kxPainter_captureFrameBuffer(painter, 0, 0, 1, 1, nullptr);
  EXPECT_EQ(kxImage_getWidth(image), 8);
  kxOOP_release(image);
}

TEST_F(Images, ScreenshotIsATgaOfTheBottomRows) {
  frame([&] {
    fill(0, kHeight - 1, 1, 1, kRed);  // the bottom-left pixel: the first of the file
    fill(1, kHeight - 2, 1, 1, kGreen);
  });
  ASSERT_EQ(save_screenshot("shot.tga", 2, 2), 1);
  std::ifstream in("shot.tga", std::ios::binary);
  std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
  const std::vector<unsigned char> header{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 24, 0};
  ASSERT_EQ(bytes.size(), 18u + 12u);
  EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 18), header);
  EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 18, bytes.begin() + 21), (std::vector<unsigned char>{0, 0, 255}));
  EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 27, bytes.end()), (std::vector<unsigned char>{0, 255, 0}));
  EXPECT_EQ(save_screenshot("no/such/folder/shot.tga", 2, 2), 0);
  EXPECT_EQ(save_screenshot("shot0.tga", 0, 2), 0);
  EXPECT_EQ(save_screenshot(nullptr, 2, 2), 0);
}

// The dump's name may hold what a neighbour put there: the dump takes the name's place, never
// writing where a link leads nor making a file where a dangling one points; a folder fails it.
TEST_F(Images, AScreenshotReplacesWhatStandsAtItsNameAndNeverWritesThroughALink) {
  frame([&] { fill(0, kHeight - 1, 1, 1, kRed); });
  const kxTestTempTree tree;
  kxTestPrepared_forEach(tree.path("shot"), ".tga", tree.path("victims"), [](auto& c, const std::string& path) {
    // A reader at the FIFO's other end, so that a dump written into it would fail the test, not
    // hang it (the painter's context stays in this process).
    const int reader = c.kind == kxTestPrepared::Fifo ? open(path.c_str(), O_RDONLY | O_NONBLOCK) : -1;
    const bool replaced = c.kind != kxTestPrepared::Folder;
    EXPECT_EQ(save_screenshot(path.c_str(), 2, 2), replaced ? 1 : 0);
    if (reader >= 0) close(reader);
    struct stat info {};
    EXPECT_EQ(replaced, lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 18 + 12);
  });
}

// The 160 x 90 picture fills the 640 x 480 window at scale 4, 60 pixels from the top, with or
// without framebuffer objects.
TEST_F(Images, FixedResolutionFrameIsScaledAndCentred) {
  for (bool withFbo : {true, false}) {
    SCOPED_TRACE(withFbo ? "through the shared framebuffer" : "copied from the window");
    std::optional<WithoutFramebufferObjects> none;
    if (!withFbo) none.emplace();
    kxPainter* fixed = newPainter(kWidth, kHeight, 1.0);
    fixed->followWindow = 0;
    fixed->logicalWidth = 160;
    fixed->logicalHeight = 90;
    kxPainter_setSize(fixed, kWidth, kHeight - 1);  // the shared window size must change
    kxPainter_setSize(fixed, kWidth, kHeight);
    EXPECT_EQ(fixed->fitScale, 4.0);
    EXPECT_EQ(fixed->fitOffsetY, 60.0);
    EXPECT_EQ(fixed->surfaceWidth, 256);
    EXPECT_EQ(fixed->surfaceHeight, 128);
    ASSERT_TRUE(kxPainter_beginPaint(fixed, nullptr));
    kxPainter_setColor(fixed, &kRed);
    kxRect all{0, 0, 160, 90};
    kxPainter_fillRect(fixed, &all);
    kxPainter_setColor(fixed, &kGreen);
    kxRect corner{0, 0, 10, 10};
    kxPainter_fillRect(fixed, &corner);
    kxPainter_endPaint(fixed);
    EXPECT_EQ(pixel(20, 80), px(kGreen));
    EXPECT_EQ(pixel(320, 240), px(kRed));
    EXPECT_EQ(pixel(600, 400), px(kRed));
    EXPECT_EQ(pixel(320, 30).r, 0);
    EXPECT_EQ(pixel(320, 450).r, 0);
    screenshot(withFbo ? "_fbo" : "_copy");
    kxPainter_setRenderOffScreen(fixed, false);
    kxOOP_release(fixed);
  }
}

TEST_F(Images, FixedResolutionSizesFollowTheWindow) {
  kxPainter* fixed = newPainter(kWidth, kHeight, 1.0);
  fixed->followWindow = 0;
  fixed->logicalWidth = 320;
  fixed->logicalHeight = 240;
  kxPainter_setSize(fixed, 1280, 721);
  kxPainter_setSize(fixed, 1280, 720);
  EXPECT_EQ(fixed->fitScale, 3.0);
  EXPECT_EQ(fixed->fitWidth, 960.0);
  EXPECT_EQ(fixed->fitOffsetX, 160.0);
  EXPECT_EQ(fixed->fitOffsetY, 0.0);
  EXPECT_EQ(fixed->surfaceWidth, 512);
  EXPECT_EQ(fixed->surfaceHeight, 256);
  EXPECT_EQ(fixed->textureExtentS, 0.625);
  EXPECT_EQ(fixed->textureExtentT, 0.9375);
  kxInt32 x = 0, y = 0;
  kxPainter_mapToPixelScale(fixed, 160 + 30, 60, &x, &y);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 20);
  kxPainter_setRenderOffScreen(fixed, false);
  kxOOP_release(fixed);
}
