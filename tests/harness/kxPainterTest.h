// The fixture of the painter's drawing tests: a painter for the harness window, sized the way the
// window layer sizes a new one, and the colours the tests draw with.
#pragma once

#include "kxByteColor.h"
#include "kxGLTest.h"
#include "kxImage.h"
#include "kxPainter.h"

inline constexpr kxByteColor kRed{255, 0, 0, 255};
inline constexpr kxByteColor kGreen{0, 255, 0, 255};
inline constexpr kxByteColor kBlue{0, 0, 255, 255};
inline constexpr kxByteColor kWhite{255, 255, 255, 255};
inline constexpr kxByteColor kBlack{0, 0, 0, 255};

// The pixel a fully opaque colour leaves.
inline kxGLPixel px(kxByteColor c) { return {c.r, c.g, c.b, c.a}; }

class kxPainterTest : public kxGLTest {
 protected:
  void SetUp() override {
    kxGLTest::SetUp();
    painter = newPainter(kWidth, kHeight, 1.0);
  }
  void TearDown() override {
    kxOOP_release(painter);
    kxGLTest::TearDown();
  }

  // A painter whose sizes are set directly and its pixel scale given, as for a new window.
  static kxPainter* newPainter(int w, int h, double scale) {
    kxPainter* p = kxPainter_ctor(nullptr, true);
    p->width = p->logicalWidth = w;
    p->height = p->logicalHeight = h;
    kxPainter_setPixelScale(p, scale);
    return p;
  }

  // One frame on the window: begin, draw, end.
  template <class F>
  void frame(F&& draw) {
    ASSERT_TRUE(kxPainter_beginPaint(painter, nullptr));
    draw();
    kxPainter_endPaint(painter);
  }

  void fill(int x, int y, int w, int h, kxByteColor c) {
    kxPainter_setColor(painter, &c);
    kxRect r{x, y, w, h};
    kxPainter_fillRect(painter, &r);
  }

  kxPainter* painter = nullptr;
};

// A depth-4 image of w x h pixels, row after row from colours (the caller's).
kxImage* kxTestImage(int w, int h, std::initializer_list<kxByteColor> colours);
// A depth-1 image of w x h coverage bytes (the caller's).
kxImage* kxTestMask(int w, int h, std::initializer_list<kxUInt8> coverage);
