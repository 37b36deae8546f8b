// What an open menu shows: its face, the highlighted row with the submenu arrow, the separator
// line, the texts, and the submenu beside the highlighted item.
#include "kxAction.h"
#include "kxGuiDefaults.h"
#include "kxGuiManager.h"
#include "kxMenu.h"
#include "kxMenuItemMap.h"
#include "kxMouseEvent.h"
#include "kxPalette.h"
#include "kxString.h"
#include "kxWidgetPaintTest.h"

namespace {

// Fixture with a 360 x 200 root that is the main widget of its own GUI manager. Tests build menus
// with menuOf, pop them up over the root, move the pointer with moveTo, then paint the root and
// read its pixels.
class MenuPaint : public kxWidgetPaintTest {
 protected:
  static void SetUpTestSuite() {
    kxWidgetPaintTest::SetUpTestSuite();
    // The font is loaded once for the whole suite, and SetUp asserts that a default font exists
    // before any menu measures text.
    kxWidgetPaintTest_loadDejaVu();
  }
  void SetUp() override {
    kxWidgetPaintTest::SetUp();
    kxWidgetPaintTest_useKestrixLook();
    ASSERT_NE(kxGuiDefaults_getFont(), nullptr);
    manager = kxGuiManager_ctor(nullptr, true);
    root = kxWidget_ctor(nullptr, true);
    kxRect area{0, 0, 360, 200};
    kxWidget_setRect(root, &area);
    kxGuiManager_setMainWidget(manager, root);
  }
  void TearDown() override {
    // Whatever widget still holds input focus gives it up first; after that the menus, the manager
    // and the root are released.
    if (kxWidget* focus = kxWidget_getInputFocusedWidget()) kxWidget_releaseFocus(focus);
    for (kxBaseClass* object : {static_cast<kxBaseClass*>(top), static_cast<kxBaseClass*>(sub),
                                static_cast<kxBaseClass*>(manager), static_cast<kxBaseClass*>(root)}) {
      kxOOP_release(object);
    }
    kxGuiDefaults_release();
    kxWidgetPaintTest::TearDown();
  }
  static kxMenu* menuOf(std::initializer_list<const char*> texts) {
    kxMenu* menu = kxMenu_ctor(nullptr, true);
    for (const char* text : texts) {
      // A text that starts with '-' becomes a separator and no action. For example, {"New", "-",
      // "Quit"} gives two actions with a separator between them.
      if (*text == '-') {
        kxMenu_addSeparator(menu);
        continue;
      }
      kxAction* action = kxAction_ctor(nullptr, true);
      kxBaseElement_setText(action, kxString_newString(text));
      kxMenu_addItem(menu, action);
    }
    return menu;
  }
  void moveTo(int x, int y) {
    kxMouseEvent* e = kxMouseEvent_ctor(nullptr, true);
    // Button 0 means a plain move with no button held.
    kxMouseEvent_mouseEvent(e, nullptr, kxEventType_MouseMove, 0, 0, x, y);
    kxGuiManager_pushEvent(manager, e);
    // One loop runs the frame that routes the move, so the highlight and any submenu are already
    // up when this returns.
    kxGuiManager_loop(manager);
  }
  kxGLPixel role(kxInt32 r) const {
    const kxByteColor* c = kxPalette_getColor(kxWidget_getPalette(root), r);
    return kxPx(c->r, c->g, c->b);
  }
  static kxGLPixel shade(kxByteColor c) { return kxPx(c.r, c.g, c.b); }
  // How many pixels of the block differ from colour.
  int inked(int x, int y, int w, int h, kxGLPixel colour) const {
    int n = 0;
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) n += !(at(i, j) == colour);
    return n;
  }

  kxGuiManager* manager = nullptr;
  kxWidget* root = nullptr;
  kxMenu* top = nullptr;
  kxMenu* sub = nullptr;
};

TEST_F(MenuPaint, TheHighlightedItemShowsItsSubmenuBesideIt) {
  top = menuOf({"New", "Recent files", "-", "Quit"});
  sub = menuOf({"Alpha", "Beta"});
  // The walk follows the order menuOf added the entries: New, then Recent files, then the
  // separator.
  auto* recent = static_cast<kxAction*>(top->actions->first->next->data);
  auto* separator = static_cast<kxAction*>(top->actions->first->next->next->data);
  kxAction_setMenu(recent, sub);
  kxMenu_popupAt(top, 20, 20);
  const kxRect item = *kxMenuItemMap_getRect(top->itemMap, recent);
  // The menu stands at (20, 20) and item rects are relative to it, so adding 20 puts the pointer
  // 10 in and 5 down inside the Recent files row.
  moveTo(20 + 10, 20 + item.y + 5);
  ASSERT_TRUE(kxWidget_isVisible(sub));
  paint(root, 360, 200);

  const kxRect menu = *kxWidget_getRect(top);
  const kxRect beside = *kxWidget_getRect(sub);
  // The submenu opens flush against the menu's right edge, with its top level with the highlighted
  // row.
  EXPECT_EQ(beside.x, menu.x + menu.w);
  EXPECT_EQ(beside.y, menu.y + item.y);
  kxGLPixel face = role(kxPaletteRole_ButtonFace);
  const kxByteColor* selection = kxPalette_getColor(kxWidget_getPalette(root), kxPaletteRole_Selection);
  kxGLPixel lit = shade(kxByteColor_lighter(selection, 40));
  kxGLPixel outline = shade(kxByteColor_darker(selection, 80));
  int rowTop = menu.y + item.y;
  // The face of a plain row, the lit row with its outline, the separator line at its middle.
  EXPECT_EQ(at(menu.x + menu.w - 30, menu.y + 10), face);
  EXPECT_EQ(at(menu.x + menu.w - 40, rowTop + item.h / 2), lit);
  EXPECT_EQ(at(menu.x + menu.w - 40, rowTop), outline);
  const kxRect line = *kxMenuItemMap_getRect(top->itemMap, separator);
  // The line sits at the middle of the separator's rect with 1 pixel trimmed off the top. For
  // example, an h of 8 puts it at line.y + 1 + 3 from the menu's top.
  int lineY = menu.y + line.y + 1 + (line.h - 2) / 2;
  EXPECT_EQ(at(menu.x + menu.w / 2, lineY), role(kxPaletteRole_Background));
  EXPECT_EQ(at(menu.x + menu.w / 2, lineY + 2), face);
  // Texts start 26 pixels in; the arrow sits at the lit row's right end; the submenu shows its face.
  EXPECT_GT(inked(menu.x + 26, menu.y + 2, 40, 18, face), 20);
  // None of the 22 columns before the text column at 26 is inked on the first row.
  EXPECT_EQ(inked(menu.x + 2, menu.y + 2, 22, 18, face), 0);
  EXPECT_GT(inked(menu.x + menu.w - 23, rowTop + 3, 20, item.h - 6, lit), 10);
  EXPECT_EQ(at(beside.x + beside.w - 10, beside.y + 10), face);
  EXPECT_GT(inked(beside.x + 26, beside.y + 2, 40, 18, face), 20);
  kxWidget_close(top);
}

}  // namespace
