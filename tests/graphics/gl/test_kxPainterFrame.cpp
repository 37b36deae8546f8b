// The frame bracket, the clip stack and the state operations, seen in GL state and pixels.
#include <GL/gl.h>

#include <array>

#include "kxClipRectStack.h"
#include "kxPainterTest.h"

namespace {

using Frame = kxPainterTest;

std::array<GLint, 4> glInts(GLenum what) {
  std::array<GLint, 4> v{};
  glGetIntegerv(what, v.data());
  return v;
}

std::array<GLfloat, 16> glMatrix(GLenum what) {
  std::array<GLfloat, 16> m{};
  glGetFloatv(what, m.data());
  return m;
}

// An empty fill: a draw that brings the top clip to GL and changes no pixel.
GLfloat glFloat(GLenum what) {
  GLfloat v = 0;
  glGetFloatv(what, &v);
  return v;
}

// The depth value at (x, y) of the bound framebuffer, GL's rows counted from the bottom.
GLfloat depthAt(int x, int y) {
  GLfloat d = -1;
  glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &d);
  return d;
}

// Raw GL's depth clear of the whole bound framebuffer to the value, scissor or not.
void rawDepthClear(GLfloat value) {
  const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
  glDisable(GL_SCISSOR_TEST);
  glClearDepth(value);
  glClear(GL_DEPTH_BUFFER_BIT);
  glClearDepth(1);
  if (scissor) glEnable(GL_SCISSOR_TEST);
}

}  // namespace

// beginPaint leaves the depth buffer alone; the frame's first kxPainter_flush clears all of it,
// whatever clip is pushed, before raw GL draws; later flushes of the frame keep what raw GL wrote.
TEST_F(Frame, TheFirstFlushOfAFrameClearsTheDepthBufferForRawDrawing) {
  kxImage* target = kxTestMask(64, 48, {});
  struct Case {
    kxImage* target;
    int w, h;
  };
  for (const Case& c : {Case{nullptr, kWidth, kHeight}, Case{target, 64, 48}}) {
    SCOPED_TRACE(c.target ? "image target" : "window");
    rawDepthClear(0.25f);
    ASSERT_TRUE(kxPainter_beginPaint(painter, c.target));
    if (!c.target) {
      EXPECT_FLOAT_EQ(depthAt(3, 3), 0.25f);
    }
    kxRect corner{c.w - 10, c.h - 10, 5, 5};
    kxPainter_pushClipRect(painter, &corner);
    kxPainter_flush(painter);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_EQ(glInts(GL_SCISSOR_BOX), (std::array<GLint, 4>{c.w - 10, 5, 5, 5}));
    for (auto [x, y] : {std::pair{0, 0}, {c.w - 1, c.h - 1}, {c.w / 2, c.h / 2}}) EXPECT_FLOAT_EQ(depthAt(x, y), 1.0f);
    rawDepthClear(0.5f);
    kxPainter_popClipRect(painter);
    kxPainter_flush(painter);
    EXPECT_FLOAT_EQ(depthAt(1, 1), 0.5f);
    kxPainter_endPaint(painter);
  }
  kxOOP_release(target);
  EXPECT_EQ(glGetError(), GL_NO_ERROR);
}

TEST_F(Frame, BeginSetsUpTheFrameAndEndRestoresWhatItPushed) {
  kxPainter_setPixelScale(painter, 2.0);
  painter->width = 200;
  painter->height = 100;
  kxByteColor clear{10, 20, 30, 255};
  kxPainter_setClearColor(painter, &clear);
  glLineWidth(3);
  glDisable(GL_BLEND);

  ASSERT_TRUE(kxPainter_beginPaint(painter, nullptr));
  EXPECT_EQ(pixel(5, 5), px(clear));
  EXPECT_EQ(glInts(GL_VIEWPORT), (std::array<GLint, 4>{0, 0, 200, 100}));
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  kxPainter_flush(painter);  // the clip reaches GL with a flush, as raw GL drawing asks
  EXPECT_EQ(glInts(GL_SCISSOR_BOX), (std::array<GLint, 4>{0, 0, 200, 100}));
  EXPECT_EQ(glFloat(GL_LINE_WIDTH), 1.0f);
  auto projection = glMatrix(GL_PROJECTION_MATRIX);  // glOrtho(0, 200, 100, 0, -1, 1): y down
  EXPECT_FLOAT_EQ(projection[0], 2.0f / 200);
  EXPECT_FLOAT_EQ(projection[5], -2.0f / 100);
  EXPECT_FLOAT_EQ(projection[12], -1.0f);
  EXPECT_FLOAT_EQ(projection[13], 1.0f);
  auto modelView = glMatrix(GL_MODELVIEW_MATRIX);  // the pixel scale
  EXPECT_FLOAT_EQ(modelView[0], 2.0f);
  EXPECT_FLOAT_EQ(modelView[5], 2.0f);
  EXPECT_EQ(glInts(GL_BLEND_SRC)[0], GL_SRC_ALPHA);
  EXPECT_EQ(glInts(GL_BLEND_DST)[0], GL_ONE_MINUS_SRC_ALPHA);
  kxClipRect* root = kxPainter_getCurClipRect(painter);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->rect.w, 200);
  EXPECT_EQ(root->rect.h, 100);
  EXPECT_EQ(root->originX + root->originY + root->translateX + root->translateY, 0);

  kxPainter_endPaint(painter);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
  EXPECT_EQ(glFloat(GL_LINE_WIDTH), 3.0f);
  EXPECT_EQ(kxPainter_getCurClipRect(painter), nullptr);
  EXPECT_EQ(glGetError(), GL_NO_ERROR);
}

// A fill inside a pushed clip starts at the clip's origin and never leaves its rectangle.
TEST_F(Frame, FillIsTranslatedToTheClipAndClippedByIt) {
  struct Case {
    double scale;
    kxRect clip;
    kxRect fill;
    kxRect seen;  // device pixels
  };
  for (const Case& c : {Case{1, {50, 40, 100, 80}, {10, 10, 20, 20}, {60, 50, 20, 20}},
                        Case{1, {50, 40, 100, 80}, {-30, -30, 500, 500}, {50, 40, 100, 80}},
                        Case{2, {10, 20, 30, 40}, {-5, -5, 100, 100}, {20, 40, 60, 80}}}) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", fill at " << c.fill.x);
    kxPainter_setPixelScale(painter, c.scale);
    frame([&] {
      EXPECT_TRUE(kxPainter_pushClipRect(painter, &c.clip));
      fill(c.fill.x, c.fill.y, c.fill.w, c.fill.h, kRed);
      kxPainter_popClipRect(painter);
    });
    const kxRect& s = c.seen;
    EXPECT_EQ(count(s.x, s.y, s.w, s.h, px(kRed)), s.w * s.h);
    EXPECT_EQ(count(0, 0, kWidth, kHeight, px(kRed)), s.w * s.h);
  }
  screenshot();
}

TEST_F(Frame, PushAtScaleTwoKeepsDeviceRectOriginAndTranslation) {
  kxPainter_setPixelScale(painter, 2.0);
  frame([&] {
    kxRect r{10, 20, 30, 40};
    ASSERT_TRUE(kxPainter_pushClipRect(painter, &r));
    kxClipRect* e = kxPainter_getCurClipRect(painter);
    EXPECT_EQ(e->rect.x, 20);
    EXPECT_EQ(e->rect.y, 40);
    EXPECT_EQ(e->rect.w, 60);
    EXPECT_EQ(e->rect.h, 80);
    EXPECT_EQ(e->originX, 20);
    EXPECT_EQ(e->originY, 40);
    EXPECT_EQ(e->translateX, 10);
    EXPECT_EQ(e->translateY, 20);
    kxPainter_flush(painter);
    EXPECT_EQ(glInts(GL_SCISSOR_BOX), (std::array<GLint, 4>{20, kHeight - 120, 60, 80}));
    kxPainter_popClipRect(painter);
  });
}

TEST_F(Frame, ChildOutsideItsParentShowsNothingAndPopRestoresTheParent) {
  frame([&] {
    kxRect parent{10, 10, 50, 50};
    kxRect child{100, 100, 10, 10};
    kxPainter_pushClipRect(painter, &parent);
    EXPECT_FALSE(kxPainter_pushClipRect(painter, &child));
    kxClipRect* e = kxPainter_getCurClipRect(painter);
    EXPECT_EQ(e->rect.w, 0);
    EXPECT_EQ(e->rect.h, 0);
    fill(-200, -200, 600, 600, kRed);
    kxPainter_popClipRect(painter);
    fill(0, 0, 5, 5, kGreen);
    kxPainter_popClipRect(painter);
  });
  EXPECT_EQ(count(0, 0, kWidth, kHeight, px(kRed)), 0);
  EXPECT_EQ(count(10, 10, 5, 5, px(kGreen)), 25);
  EXPECT_EQ(count(0, 0, kWidth, kHeight, px(kGreen)), 25);
}

TEST_F(Frame, PoppingTheRootKeepsItUntilTheFrameEnds) {
  frame([&] {
    kxPainter_popClipRect(painter);
    kxPainter_popClipRect(painter);
    ASSERT_NE(kxPainter_getCurClipRect(painter), nullptr);
    fill(0, 0, 4, 4, kRed);
    // An unbalanced push is undone by endPaint.
    kxRect r{100, 100, 10, 10};
    kxPainter_pushClipRect(painter, &r);
  });
  EXPECT_EQ(kxPainter_getCurClipRect(painter), nullptr);
  EXPECT_EQ(count(0, 0, 4, 4, px(kRed)), 16);
  frame([&] { fill(0, 0, 4, 4, kGreen); });  // the next frame starts from its own root
  EXPECT_EQ(count(0, 0, 4, 4, px(kGreen)), 16);
}

TEST_F(Frame, ColourAlphaIsLimitedByTheOpacity) {
  frame([&] {
    kxPainter_setOpacity(painter, 100);
    kxByteColor translucent{255, 0, 0, 200};
    kxPainter_setColor(painter, &translucent);
    EXPECT_EQ(kxPainter_getColor(painter)->a, 100);
    GLfloat current[4];
    glGetFloatv(GL_CURRENT_COLOR, current);
    EXPECT_NEAR(current[3], 100 / 255.0, 1e-3);
    kxRect r{0, 0, 10, 10};
    kxPainter_fillRect(painter, &r);
    kxPainter_setOpacity(painter, 255);
    kxPainter_setColor(painter, &translucent);
    EXPECT_EQ(kxPainter_getColor(painter)->a, 200);
  });
  kxGLPixel p = pixel(5, 5);
  EXPECT_NEAR(p.r, 100, 1);  // 255 x 100/255 over black
  EXPECT_EQ(p.g, 0);
}

TEST_F(Frame, LineWidthAndPatternAreKeptAcrossFramesWhileGlStartsAfresh) {
  EXPECT_EQ(kxPainter_setLineWidth(painter, 3), 1);
  EXPECT_EQ(kxPainter_getLineWidth(painter), 3);
  EXPECT_EQ(glFloat(GL_LINE_WIDTH), 3.0f);
  frame([&] {
    EXPECT_EQ(glFloat(GL_LINE_WIDTH), 1.0f);
    EXPECT_EQ(kxPainter_getLineWidth(painter), 3);
    EXPECT_FALSE(kxPainter_setLinePatternActive(painter, true));
    EXPECT_TRUE(glIsEnabled(GL_LINE_STIPPLE));
    kxLinePattern previous = kxPainter_setLinePattern(painter, kxLinePattern{2, 0x0F0F});
    EXPECT_EQ(previous.factor, 1);
    EXPECT_EQ(previous.pattern, 0x00FF);
    EXPECT_EQ(glInts(GL_LINE_STIPPLE_PATTERN)[0], 0x0F0F);
    EXPECT_EQ(glInts(GL_LINE_STIPPLE_REPEAT)[0], 2);
    EXPECT_TRUE(kxPainter_setLinePatternActive(painter, false));
    EXPECT_FALSE(kxPainter_setAntialiasActive(painter, true));
    EXPECT_TRUE(glIsEnabled(GL_MULTISAMPLE));
  });
}

TEST_F(Frame, SetSizeResizesTheWindowTargetOnceAndClears) {
  kxPainter_setSize(painter, 300, 200);
  kxPainter_setSize(painter, 320, 240);
  EXPECT_EQ(painter->width, 320);
  EXPECT_EQ(painter->surfaceWidth, 320);
  EXPECT_EQ(painter->logicalHeight, 240);
  painter->width = 10;  // a repeat of the window size changes nothing
  kxPainter_setSize(painter, 320, 240);
  EXPECT_EQ(painter->width, 10);
  kxPainter_setSize(painter, 0, 100);
  kxPainter_setSize(painter, -5, -5);
  EXPECT_EQ(painter->width, 10);
}

TEST_F(Frame, APainterMadeAfterTheWindowPainterDiedTakesTheSameSize) {
  kxPainter_setSize(painter, 320, 240);
  kxOOP_release(painter);
  painter = kxPainter_ctor(nullptr, true);
  kxPainter_setSize(painter, 320, 240);
  EXPECT_EQ(painter->width, 320);
  EXPECT_EQ(painter->height, 240);
}

// Calls in the wrong order, on a painter that cannot paint, or without a context: nothing is
// drawn and the frame operations answer false.
TEST_F(Frame, MisuseDrawsNothing) {
  kxPainter_endPaint(painter);  // without beginPaint
  EXPECT_EQ(kxPainter_getCurClipRect(painter), nullptr);
  kxRect everything{0, 0, kWidth, kHeight};
  kxPainter_fillRect(painter, &everything);  // outside a frame
  EXPECT_FALSE(kxPainter_pushClipRect(painter, nullptr));

  ASSERT_TRUE(kxPainter_beginPaint(painter, nullptr));
  EXPECT_FALSE(kxPainter_beginPaint(painter, nullptr));  // frames do not nest
  kxPainter_endPaint(painter);

  kxPainter* empty = newPainter(0, 0, 1.0);
  EXPECT_FALSE(kxPainter_beginPaint(empty, nullptr));
  kxOOP_release(empty);

  painter->repaint = 0;
  EXPECT_FALSE(kxPainter_beginPaint(painter, nullptr));
  kxPainter_invalidate(painter);
  EXPECT_TRUE(kxPainter_needRepaint(painter));

  releaseContext();
  EXPECT_FALSE(kxPainter_beginPaint(painter, nullptr));
  kxPainter_fillRect(painter, &everything);
  kxPainter_endPaint(painter);
  restoreContext();
  EXPECT_EQ(count(0, 0, kWidth, kHeight, px(kBlack)), kWidth * kHeight);
}
