// Painting a widget tree: opaque children over their parent, clipping to the parent's content,
// the smallest opacity of the chain, the disabled overlay, frames.
#include "kxFrame.h"
#include "kxPalette.h"
#include "kxWidgetPaintTest.h"

namespace {

using WidgetPaint = kxWidgetPaintTest;

template <class W = kxWidget>
W* opaqueWidget(kxWidget* parent, kxRect rect, const kxByteColor* background = nullptr) {
  W* w = kxClassEngine<W>::construct(nullptr, true);
  if (parent) kxTree_addChild(parent, w);
  kxWidget_setRect(w, &rect);
  kxWidget_setOpaque(w, true);
  if (background) {
    kxPalette* palette = kxPalette_ctor(nullptr, true);
    kxPalette_setColor(palette, kxPaletteRole_Background, background);
    kxWidget_setPalette(w, palette);
    kxOOP_release(palette);
  }
  return w;
}

constexpr kxByteColor kBlue{0, 0, 255, 255};
constexpr kxByteColor kRed{255, 0, 0, 255};
constexpr kxByteColor kGreen{0, 255, 0, 255};

TEST_F(WidgetPaint, ChildrenCoverTheirParentInsideItsContentAndAreClippedToIt) {
  kxWidget* root = opaqueWidget(nullptr, {10, 10, 100, 80}, &kBlue);
  kxRect content{5, 5, 90, 70};
  kxWidget_setContentRect(root, &content);
  opaqueWidget(root, {0, 0, 20, 20}, &kRed);
  opaqueWidget(root, {10, 10, 20, 20}, &kGreen);    // later: over the red one
  opaqueWidget(root, {80, 60, 40, 40}, &kRed);      // partly outside the content
  paint(root, 160, 120);
  EXPECT_EQ(at(10, 10), kxPx(0, 0, 255));            // the root's own corner
  EXPECT_EQ(at(15, 15), kxPx(255, 0, 0));            // first child at content (0, 0)
  EXPECT_EQ(at(27, 27), kxPx(0, 255, 0));            // overlap: the later child
  EXPECT_EQ(at(104, 84), kxPx(255, 0, 0));           // inside the content: drawn
  EXPECT_EQ(at(106, 84), kxPx(0, 0, 255));           // the root's margin: clipped away
  EXPECT_EQ(at(115, 84), kxPx(0, 0, 0));             // outside the root: nothing
  kxOOP_release(root);
}

TEST_F(WidgetPaint, OpacityIsTheSmallestOfTheChainAndInvisibilityHidesTheSubtree) {
  kxWidget* root = kxClassEngine<kxWidget>::construct(nullptr, true);
  kxRect all{0, 0, 100, 50};
  kxWidget_setRect(root, &all);
  kxWidget_setOpacity(root, 128);
  kxWidget* child = opaqueWidget(root, {0, 0, 40, 40}, &kRed);
  kxWidget* hidden = kxClassEngine<kxWidget>::construct(nullptr, true);
  kxTree_addChild(root, hidden);
  kxRect right{50, 0, 50, 50};
  kxWidget_setRect(hidden, &right);
  kxWidget_setVisible(hidden, false);
  opaqueWidget(hidden, {0, 0, 50, 50}, &kGreen);
  paint(root, 100, 50);
  EXPECT_NEAR(at(20, 20).r, 128, 2);
  EXPECT_EQ(at(75, 20), kxPx(0, 0, 0));
  kxWidget_setOpacity(child, 0);  // an opaque widget at opacity 0 fills nothing
  paint(root, 100, 50, "-transparent");
  EXPECT_EQ(at(20, 20), kxPx(0, 0, 0));
  kxOOP_release(root);
}

// A disabled 100 x 50 child in the default palette's background turns to about (83, 83, 83).
TEST_F(WidgetPaint, ADisabledWidgetIsDimmedWithItsChildrenAndNothingElse) {
  kxWidget* root = opaqueWidget(nullptr, {0, 0, 140, 90});
  kxWidget* child = opaqueWidget(root, {20, 20, 100, 50});
  opaqueWidget(child, {0, 0, 10, 10}, &kRed);
  kxWidget_setEnabled(child, false);
  paint(root, 140, 90);
  kxGLPixel dimmed = at(60, 40);
  EXPECT_NEAR(dimmed.r, 83, 2);
  EXPECT_NEAR(dimmed.g, 83, 2);
  EXPECT_NEAR(dimmed.b, 83, 2);
  EXPECT_NEAR(at(25, 25).r, 255 - (255 - 100) * 160 / 255, 2);  // the grandchild, dimmed too
  EXPECT_EQ(at(10, 10), kxPx(54, 54, 54));
  EXPECT_EQ(at(125, 75), kxPx(54, 54, 54));
  kxOOP_release(root);
}

TEST_F(WidgetPaint, FramesDrawTheirShapeAndInsetTheirContent) {
  kxWidget* root = opaqueWidget(nullptr, {0, 0, 240, 50}, &kBlue);
  kxFrame* box = kxFrame_ctor(nullptr, true);
  kxTree_addChild(root, box);
  kxFrame_setShape(box, kxFrameShape_Box);
  kxRect boxRect{0, 0, 100, 40};
  kxWidget_setRect(box, &boxRect);
  EXPECT_EQ(kxWidget_getContentRect(box), (kxRect{3, 3, 94, 34}));
  opaqueWidget(box, {0, 0, 200, 200}, &kRed);  // cut at the content's edge
  kxFrame* panel = kxFrame_ctor(nullptr, true);
  kxTree_addChild(root, panel);
  kxRect panelRect{120, 0, 100, 40};
  kxWidget_setRect(panel, &panelRect);
  kxFrame_setShape(panel, 7);  // no such shape: drawn as shape 0
  kxFrame_setShape(panel, kxFrameShape_Panel);  // painted at once, content inset at the next size
  EXPECT_EQ(kxWidget_getContentRect(panel), (kxRect{0, 0, 100, 40}));
  paint(root, 240, 50);
  kxByteColor face = *kxPalette_getColor(kxWidget_getPalette(box), kxPaletteRole_ButtonFace);
  kxByteColor light = kxByteColor_lighter(&face, 10);
  EXPECT_EQ(at(1, 20), kxPx(face.r, face.g, face.b));  // the outline
  EXPECT_EQ(at(0, 20), kxPx(0, 0, 255));
  EXPECT_EQ(at(3, 3), kxPx(255, 0, 0));
  EXPECT_EQ(at(97, 20), kxPx(0, 0, 255));              // between the child's edge and the outline
  EXPECT_EQ(at(121, 1), kxPx(light.r, light.g, light.b));
  EXPECT_EQ(at(120, 0), kxPx(0, 0, 255));
  kxFrame_setShape(panel, 7);
  paint(root, 240, 50, "-unknown");
  EXPECT_EQ(at(121, 1), kxPx(0, 0, 255));
  kxOOP_release(root);
}

}  // namespace
