// What a ribbon bar of two groups draws, read back at exact pixels: the groups' button face and
// outline, the buttons' images, and the titles in the window colours or, while lit, in the
// selection colours.
#include <string>

#include "kxAction.h"
#include "kxByteColor.h"
#include "kxControls.h"
#include "kxControlsPaintTest.h"
#include "kxGridLayout.h"
#include "kxPalette.h"
#include "kxRibbonBar.h"
#include "kxRibbonWidget.h"
#include "kxRibbonWidgetContainer.h"
#include "kxRibbonWidgetTitleBar.h"
#include "kxString.h"
#include "kxWidgetElement.h"

namespace {

using RibbonPaint = ControlsPaint;

kxGLPixel ribbonPx(const kxByteColor& c) { return kxPx(c.r, c.g, c.b); }
kxGLPixel ribbonRole(kxWidget* w, kxInt32 r) { return ribbonPx(*kxControls_color(w, r)); }

kxRibbonWidget* group(kxRibbonBar* bar, const char* title, std::initializer_list<const char*> texts,
                      kxImage* image = nullptr) {
  auto* g = control<kxRibbonWidget>({0, 0, 10, 10});
  kxLayout_addWidget(kxWidget_getLayout(bar), g);
  kxRibbonWidget_setTitle(g, kxString_newString(title));
  for (const char* text : texts) {
    kxAction* a = kxAction_ctor(nullptr, true);
    kxBaseElement_setText(a, kxString_newString(text));
    if (image) kxBaseElement_setImage(a, image);
    kxWidget_addAction(g, a);  // the group's list holds it
  }
  return g;
}

kxRect placed(kxWidget* w) {
  kxPoint at = kxWidget_getAbsolutePos(w);
  return {at.x, at.y, w->rect.w, w->rect.h};
}

kxWidget* cell(kxRibbonWidget* g, int row, int column) {
  auto* e = kxOOP_cast<kxWidgetElement>(kxGridLayout_getCellElement(g->container->gridLayout, row, column));
  return e ? kxWidgetElement_getWidget(e) : nullptr;
}

TEST_F(RibbonPaint, GroupsAreOutlinedButtonFacesOverTitlesLitWhileHovered) {
  auto* bar = control<kxRibbonBar>({0, 0, 360, 110});
  kxWidget_setOpaque(bar, true);
  kxImage* red = redImage(20, 20);
  kxBaseClass_ref(red);
  kxRibbonWidget* clipboard = group(bar, "Clipboard", {"Cut", "Copy", "Paste"}, red);
  kxRibbonWidget* font = group(bar, "Font", {"Bold", "Italic"});
  font->titleBar->highlighted = true;
  kxWidget_validate(bar);
  paint(bar, 360, 110, "");

  kxRect g = placed(clipboard);
  ASSERT_EQ(g.h, placed(font).h);
  kxGLPixel outline =
      ribbonPx(kxByteColor_lighter(kxPalette_getColor(kxGuiDefaults_getPalette(), kxPaletteRole_ButtonFace), 15));
  EXPECT_EQ(at(g.x, g.y + g.h / 2), outline);
  EXPECT_EQ(at(g.x + g.w - 1, g.y + g.h - 1), outline);
  // The empty place under the third button shows the group's face.
  kxRect third = placed(cell(clipboard, 0, 1)), second = placed(cell(clipboard, 1, 0));
  EXPECT_EQ(at(third.x + 3, second.y + 3), ribbonRole(clipboard, kxPaletteRole_ButtonFace));
  EXPECT_EQ(at(third.x + 1 + 10, third.y + third.h / 2), kxPx(255, 0, 0));  // the image, left in the button
  kxRect plain = placed(clipboard->titleBar), lit = placed(font->titleBar);
  EXPECT_EQ(at(plain.x + 1, plain.y + 1), ribbonRole(clipboard, kxPaletteRole_Background));
  EXPECT_EQ(at(lit.x + 1, lit.y + 1), ribbonRole(font, kxPaletteRole_Selection));
  // The titles are written in the middle of their bars, in their text colours.
  // Pixels other than back in columns x0 up to x1 of the bar r.
  auto inked = [&](kxRect r, int x0, int x1, kxGLPixel back) {
    int n = 0;
    for (int x = x0; x < x1; ++x)
      for (int y = r.y; y < r.y + r.h; ++y) n += at(x, y) == back ? 0 : 1;
    return n;
  };
  int middle = plain.x + plain.w / 2;
  EXPECT_GT(inked(plain, middle - 10, middle + 10, ribbonRole(clipboard, kxPaletteRole_Background)), 10);
  EXPECT_EQ(inked(plain, plain.x, plain.x + 10, ribbonRole(clipboard, kxPaletteRole_Background)), 0);
  middle = lit.x + lit.w / 2;
  EXPECT_GT(inked(lit, middle - 10, middle + 10, ribbonRole(font, kxPaletteRole_Selection)), 10);
  kxBaseClass_unRef(red);
  kxOOP_release(bar);
}

}  // namespace
