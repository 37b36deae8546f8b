// What the tab bar, the menu bar and the popup panel draw, read back at exact pixels.
#include "kxAction.h"
#include "kxByteColor.h"
#include "kxControls.h"
#include "kxControlsPaintTest.h"
#include "kxMenuBar.h"
#include "kxPalette.h"
#include "kxPopupWidget.h"
#include "kxString.h"
#include "kxTabBar.h"

namespace {

using BarsPaint = ControlsPaint;

// Drops the colour's alpha, because kxPx always gives 255, like the opaque pixels the black-backed
// image returns.
kxGLPixel px(const kxByteColor& c) { return kxPx(c.r, c.g, c.b); }
// The colour the widget's controls palette gives for role r, as a pixel to compare with at().
kxGLPixel role(kxWidget* w, kxInt32 r) { return px(*kxControls_color(w, r)); }

TEST_F(BarsPaint, TheCurrentTabIsFilledWithTheSelectionAndTheOthersOutlined) {
  auto* bar = control<kxTabBar>({0, 0, 300, 40});
  for (const char* name : {"General", "Files", "About"}) kxTabBar_addTab(bar, kxString_newString(name), nullptr, nullptr);
  // Tabs are laid out before the current one is set and their rectangles are read, so tabRect
  // gives the places that get painted.
  kxTabBar_layoutTabs(bar);
  kxTabBar_setCurrentTab(bar, 1);
  kxRect first = kxTabBar_tabRect(bar, 0), current = kxTabBar_tabRect(bar, 1);
  kxWidget_setOpaque(bar, true);
  paint(bar, 300, 40, "");
  EXPECT_EQ(at(current.x + 2, current.y + 2), role(bar, kxPaletteRole_Selection));
  EXPECT_EQ(at(first.x + 2, first.y + 2), role(bar, kxPaletteRole_Background));
  // The outline is the background lightened by 40. It is checked on the first tab's top edge and
  // on the current tab's left edge.
  kxGLPixel outline = px(kxByteColor_lighter(kxControls_color(bar, kxPaletteRole_Background), 40));
  EXPECT_EQ(at(first.x + 5, first.y), outline);
  EXPECT_EQ(at(current.x, current.y + 5), outline);
  // The current tab's bottom row is still the selection fill, so no outline closes it off from the
  // page below.
  EXPECT_EQ(at(current.x + 5, current.y + current.h - 1), role(bar, kxPaletteRole_Selection));  // open below
  kxOOP_release(bar);
}

TEST_F(BarsPaint, TheMenuBarIsButtonFaceWithItsHoveredTitleLit) {
  auto* bar = control<kxMenuBar>({0, 0, 200, 26});
  kxAction* file = kxAction_ctor(nullptr, true);
  kxBaseElement_setText(file, kxString_newString("File"));
  kxWidget_addAction(bar, file);
  kxMenuBar_calcSize(bar);
  // Setting hoverAction directly stands in for a pointer over the title, with no mouse event
  // involved.
  bar->hoverAction = file;
  paint(bar, 200, 26, "");
  const kxRect* r = kxMenuBar_titleRect(bar, file);
  ASSERT_NE(r, nullptr);
  // The title rectangle is 12 pixels taller than the default font's height.
  EXPECT_EQ(r->h, kxFont_getHeight(font) + 12);
  // x 190 lies right of the only title, "File", so it shows the bar's plain button face.
  EXPECT_EQ(at(190, 10), role(bar, kxPaletteRole_ButtonFace));
  kxGLPixel lit = px(kxByteColor_lighter(kxControls_color(bar, kxPaletteRole_Selection), 40));
  EXPECT_EQ(at(r->x + 4, r->y + 4), lit);
  kxOOP_release(bar);
}

TEST_F(BarsPaint, ThePopupPanelIsFilledWithTheFieldColour) {
  auto* panel = control<kxPopupWidget>({0, 0, 120, 80});
  kxWidget_setVisible(panel, true);  // hidden until opened
  paint(panel, 120, 80, "");
  EXPECT_EQ(at(100, 70), role(panel, kxPaletteRole_FieldBackground));
  kxOOP_release(panel);
}

}  // namespace
