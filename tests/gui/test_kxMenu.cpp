// Popup menus driven through the GUI manager: events are pushed into its queue and frames run with
// its loop. Without a font every text item is 22 pixels high and 88 wide, a separator 5 high.
#include <string>
#include <vector>

#include "kxAction.h"
#include "kxGuiManager.h"
#include "kxGuiTestTree.h"
#include "kxKeyEvent.h"
#include "kxKeys.h"
#include "kxMenu.h"
#include "kxMenuItemMap.h"
#include "kxMouseEvent.h"
#include "kxObserver.h"
#include "kxString.h"

namespace {

// "activated:<text>", "hilited:<text>" and "chosen:<text>", in the order they came.
std::vector<std::string> menuHeard;

// Actions are told apart by their text, both in the log and in actionOf.
std::string textOfMenu(kxAction* action) { return kxString_get(kxBaseElement_getText(action)); }
void onActivatedMenu(kxObject*, kxAction* a) { menuHeard.push_back("activated:" + textOfMenu(a)); }
void onHilited(kxObject*, kxAction* a) { menuHeard.push_back("hilited:" + textOfMenu(a)); }
void onChosen(kxObject*, kxAction* a) { menuHeard.push_back("chosen:" + textOfMenu(a)); }

// The main widget root (0,0,500,450) holds a focusable widget `other` at (300,300,100,100). The
// menu `top` lists New, Recent (opening `recent`: Alpha, Beta), a separator and Quit; popped up
// at (100,50) it covers (100,50,88,71) and `recent` opens at (188,72).
class Menu : public kxGuiTest {
 protected:
  // The focusable `other` gives the focus a place to return to and a target outside the menus; the
  // recorder watches its signals. The log is cleared after all construction so each test starts
  // empty.
  void SetUp() override {
    manager = kxGuiManager_ctor(nullptr, true);
    root = make(nullptr, {0, 0, 500, 450});
    other = make(root, {300, 300, 100, 100});
    kxWidget_setFocusable(other, true);
    kxGuiManager_setMainWidget(manager, root);
    receiver = kxObject_ctor(nullptr, true);
    rec.watch(other, "other");
    top = newMenu({"New", "Recent", "-", "Quit"});
    recent = newMenu({"Alpha", "Beta"});
    kxAction_setMenu(actionOf(top, "Recent"), recent);
    menuHeard.clear();
  }
  void TearDown() override {
    // Focus is released and the pointer moved off with a frame run before the menus are freed;
    // afterwards no menu may remain current.
    if (kxWidget* focus = kxWidget_getInputFocusedWidget()) kxWidget_releaseFocus(focus);
    pushMouse(kxEventType_MouseMove, -5, -5);
    frame();
    kxOOP_release(top);
    kxOOP_release(recent);
    kxOOP_release(manager);
    kxOOP_release(root);
    kxOOP_release(receiver);
    EXPECT_EQ(kxMenu_getCurrentMenu(), nullptr);
    kxGuiTest::TearDown();
  }

  // A menu of the texts ("-" a separator), owned by the caller; its signals are recorded.
  kxMenu* newMenu(const std::vector<const char*>& texts) {
    kxMenu* menu = kxMenu_ctor(nullptr, true);
    for (const char* text : texts) {
      // A "-" becomes a separator, with no action and no signal connection.
      if (std::string(text) == "-") {
        kxMenu_addSeparator(menu);
        continue;
      }
      kxAction* action = kxAction_ctor(nullptr, true);
      kxBaseElement_setText(action, kxString_newString(text));
      kxSigSlot_connect(action, "activated", receiver, "onActivated", &onActivatedMenu);
      kxMenu_addItem(menu, action);  // the menu's list takes it over
    }
    // The menu's own signals log "hilited" when an item is highlighted and "chosen" when one is
    // activated; each action's "activated" is logged separately.
    kxSigSlot_connect(menu, "sigItemHilited", receiver, "onHilited", &onHilited);
    kxSigSlot_connect(menu, "actionActivated", receiver, "onChosen", &onChosen);
    return menu;
  }
  // Returns the first action with the text, or null when none has it.
  static kxAction* actionOf(kxMenu* menu, const char* text) {
    for (kxListItem* item = menu->actions->first; item; item = item->next) {
      auto* action = static_cast<kxAction*>(item->data);
      if (textOfMenu(action) == text) return action;
    }
    return nullptr;
  }
  // Only queues; click and frame() run the manager loop.
  void pushMouse(kxInt32 type, int x, int y, kxUInt32 button = kxMouseButton_Left) {
    kxMouseEvent* e = kxMouseEvent_ctor(nullptr, true);
    kxMouseEvent_mouseEvent(e, nullptr, type, 0, button, x, y);
    kxGuiManager_pushEvent(manager, e);
  }
  // Moving the pointer first lets the item under it be highlighted before the press, which is why
  // clicks log a "hilited" entry.
  void click(int x, int y, kxUInt32 button = kxMouseButton_Left) {
    pushMouse(kxEventType_MouseMove, x, y);
    pushMouse(kxEventType_MousePress, x, y, button);
    pushMouse(kxEventType_MouseRelease, x, y, button);
    frame();
  }
  // Queues a press and a release of the key with no modifiers; frame() handles them.
  void pushKey(kxInt32 code) {
    for (kxInt32 type : {kxEventType_KeyPress, kxEventType_KeyRelease}) {
      kxKeyEvent* e = kxKeyEvent_ctor(nullptr, true);
      kxKeyEvent_keyEvent(e, type, 0, code, -1);
      kxGuiManager_pushEvent(manager, e);
    }
  }
  void frame() { kxGuiManager_loop(manager); }
  // Pops up top and opens recent by resting on "Recent".
  void openBoth() {
    kxMenu_popupAt(top, 100, 50);
    // y 80 is 30 below the menu's top at 50, inside Recent's row from 22 to 44.
    pushMouse(kxEventType_MouseMove, 110, 80);
    frame();
    ASSERT_TRUE(isOpen(recent));
    menuHeard.clear();
  }
  // A menu counts as open only when visible and parented, and as closed only when neither, so a
  // hidden but still parented menu fails both checks.
  static bool isOpen(kxMenu* menu) { return kxWidget_isVisible(menu) && kxWidget_parentWidget(menu); }
  static bool isClosed(kxMenu* menu) { return !kxWidget_isVisible(menu) && !kxWidget_parentWidget(menu); }

  kxGuiManager* manager = nullptr;
  kxWidget* root = nullptr;
  kxWidget* other = nullptr;
  kxObject* receiver = nullptr;
  kxMenu* top = nullptr;
  kxMenu* recent = nullptr;
  kxGuiTestRecorder rec;
};

// A, separator, B is 22 + 5 + 22 = 49 high; no items is {0, 0}; two separators are 10 high and 0
// wide because no text sets a width; three texts give 66.
TEST_F(Menu, ItemsStackDownTheColumnAndSpanTheWidestText) {
  struct Case {
    std::vector<const char*> texts;
    kxSize size;
  };
  for (const Case& c : {Case{{"A", "-", "B"}, {88, 49}}, Case{{}, {0, 0}}, Case{{"-", "-"}, {0, 10}},
                        Case{{"A", "B", "C"}, {88, 66}}}) {
    kxMenu* menu = newMenu(c.texts);
    EXPECT_EQ(kxWidget_getPreferredSize(menu), c.size) << c.texts.size();
    kxOOP_release(menu);
  }
  // The preferred size is asked for so the item map holds a rect for every item.
  kxWidget_getPreferredSize(top);
  std::vector<kxRect> rects;
  for (kxListItem* item = top->actions->first; item; item = item->next) {
    rects.push_back(*kxMenuItemMap_getRect(top->itemMap, static_cast<kxAction*>(item->data)));
  }
  EXPECT_EQ(rects, (std::vector<kxRect>{{0, 0, 88, 22}, {0, 22, 88, 22}, {0, 44, 88, 5}, {0, 49, 88, 22}}));
  kxBaseElement_setVisible(actionOf(top, "Quit"), false);
  // With Quit hidden the rows are 22 + 22 + 5 = 49.
  EXPECT_EQ(kxWidget_getPreferredSize(top), (kxSize{88, 49}));
}

TEST_F(Menu, PopupMovesLeftAndUpAsFarAsTheWindowNeeds) {
  struct Case {
    int windowWidth, x, y;
    kxPoint at;
  };
  // A menu that would pass the right edge is moved left to end there: 500 - 88 = 412; past the
  // bottom, up: 450 - 71 = 379. In a 60-wide window x becomes 60 - 88 = -28, not clamped at 0.
  for (const Case& c : {Case{500, 10, 10, {10, 10}}, Case{500, 450, 10, {412, 10}}, Case{500, 10, 420, {10, 379}},
                        Case{500, 480, 440, {412, 379}}, Case{60, 0, 0, {-28, 0}}}) {
    kxWidget_setSize(root, kxSize{c.windowWidth, 450});
    kxMenu_popupAt(top, c.x, c.y);
    EXPECT_EQ(kxWidget_getPos(top), c.at) << c.x << "," << c.y;
    EXPECT_EQ(kxWidget_getSize(top), (kxSize{88, 71}));
    EXPECT_EQ(kxMenu_getCurrentMenu(), top);
    EXPECT_EQ(kxTree_getChildAt(root, kxTree_getChildCount(root) - 1), top);  // painted last
    EXPECT_EQ(kxWidget_getInputFocusedWidget(), top);
  }
  kxWidget_close(top);
  EXPECT_TRUE(isClosed(top));
}

TEST_F(Menu, HoverHighlightsAndOpensTheSubmenuAtTheItemsRightEdge) {
  kxMenu_popupAt(top, 100, 50);
  // (110, 60) is local (10, 10), on New, which has no submenu.
  pushMouse(kxEventType_MouseMove, 110, 60);
  frame();
  EXPECT_EQ(top->highlighted, actionOf(top, "New"));
  EXPECT_TRUE(isClosed(recent));
  pushMouse(kxEventType_MouseMove, 110, 80);
  frame();
  EXPECT_EQ(top->highlighted, actionOf(top, "Recent"));
  ASSERT_TRUE(isOpen(recent));
  // Recent is opened at the parent's right edge, 100 + 88 = 188, and at the top of the Recent row,
  // 50 + 22 = 72; its two items make it 44 high.
  EXPECT_EQ(*kxWidget_getRect(recent), (kxRect{188, 72, 88, 44}));
  EXPECT_EQ(kxWidget_getInputFocusedWidget(), recent);
  pushMouse(kxEventType_MouseMove, 110, 96);  // the separator
  frame();
  EXPECT_EQ(top->highlighted, nullptr);
  EXPECT_TRUE(isOpen(recent));
  pushMouse(kxEventType_MouseMove, 110, 110);  // Quit closes the submenu
  frame();
  EXPECT_TRUE(isClosed(recent));
  EXPECT_EQ(kxWidget_getInputFocusedWidget(), top);
  // The separator is not logged: it clears the highlight without a "hilited".
  EXPECT_EQ(menuHeard, (std::vector<std::string>{"hilited:New", "hilited:Recent", "hilited:Quit"}));
  kxWidget_close(top);
}

TEST_F(Menu, TheVeryFirstPixelOfAnItemFindsIt) {
  kxMenu_popupAt(top, 100, 50);
  struct Case {
    int localX, localY;
    const char* item;
  };
  // Edges are inclusive at the top: local y 0 to 21 is New, 22 starts Recent, 44 is the separator
  // (no item), 49 starts Quit, and 70 is its last pixel, 49 + 22 - 1.
  for (const Case& c : {Case{0, 0, "New"}, Case{87, 21, "New"}, Case{0, 22, "Recent"}, Case{0, 44, nullptr},
                        Case{0, 49, "Quit"}, Case{87, 70, "Quit"}}) {
    pushMouse(kxEventType_MouseMove, 100 + c.localX, 50 + c.localY);
    frame();
    EXPECT_EQ(top->highlighted, c.item ? actionOf(top, c.item) : nullptr) << c.localX << "," << c.localY;
  }
  kxWidget_close(top);
}

TEST_F(Menu, ALeftClickRunsTheActionAndClosesTheWholeChain) {
  openBoth();
  // Local y 102 - 72 = 30 in recent falls in Beta's row, 22 to 44.
  click(200, 102);  // Beta
  EXPECT_EQ(menuHeard, (std::vector<std::string>{"hilited:Beta", "activated:Beta", "chosen:Beta"}));
  EXPECT_TRUE(isClosed(top));
  EXPECT_TRUE(isClosed(recent));
  EXPECT_EQ(kxMenu_getCurrentMenu(), nullptr);
  // Nothing holds the focus after the chain closes from a click.
  EXPECT_EQ(kxWidget_getInputFocusedWidget(), nullptr);
}

TEST_F(Menu, OtherButtonsSeparatorsAndSubmenuItemsRunNothing) {
  openBoth();
  // y 80 is local 8 in recent, on Alpha.
  click(200, 80, kxMouseButton_Right);  // Alpha with the right button
  click(110, 96);                       // the separator
  click(110, 80);                       // Recent, whose submenu is open
  // Alpha's highlight comes from the move that precedes the right-button press; Recent is logged
  // as the pointer comes back to it, while the separator and Recent's click run nothing.
  EXPECT_EQ(menuHeard, (std::vector<std::string>{"hilited:Alpha", "hilited:Recent"}));
  EXPECT_TRUE(isOpen(top));
  EXPECT_TRUE(isOpen(recent));
  kxWidget_close(top);
}

TEST_F(Menu, APressOutsideClosesTheChainAndStillReachesItsTarget) {
  openBoth();
  click(200, 80, kxMouseButton_Right);  // a press inside the submenu keeps everything open
  EXPECT_TRUE(isOpen(recent));
  rec.log.clear();
  pushMouse(kxEventType_MouseMove, 350, 350);
  // (350, 350) lies inside `other` (300 to 400), so the press closes the chain and is still
  // delivered there as mousePressed.
  pushMouse(kxEventType_MousePress, 350, 350);
  frame();
  EXPECT_TRUE(isClosed(top));
  EXPECT_TRUE(isClosed(recent));
  EXPECT_EQ(kxMenu_getCurrentMenu(), nullptr);
  bool pressed = false;
  for (const auto& s : rec.log) pressed |= s.signal == "mousePressed" && s.widget == "other";
  EXPECT_TRUE(pressed);
  // The release is sent so the press is finished before the next test.
  pushMouse(kxEventType_MouseRelease, 350, 350);
  frame();
}

TEST_F(Menu, EscapeInAnyMenuClosesTheWholeChainAndGivesTheFocusBack) {
  for (bool inSubmenu : {false, true}) {
    // Focus is put on `other` before each opening, so closing must hand it back there.
    kxWidget_requestFocus(other);
    if (inSubmenu) {
      openBoth();
    } else {
      kxMenu_popupAt(top, 100, 50);
    }
    // The focus sits in the innermost open menu.
    EXPECT_EQ(kxWidget_getInputFocusedWidget(), inSubmenu ? static_cast<kxWidget*>(recent) : top);
    pushKey(kxKey_Escape);
    frame();
    EXPECT_TRUE(isClosed(top)) << inSubmenu;
    EXPECT_TRUE(isClosed(recent)) << inSubmenu;
    EXPECT_EQ(kxMenu_getCurrentMenu(), nullptr);
    EXPECT_EQ(kxWidget_getInputFocusedWidget(), other) << inSubmenu;
  }
}

TEST_F(Menu, ASubmenuClosedOnItsOwnLeavesItsParentOpenAndCurrent) {
  openBoth();
  // Closing only the submenu leaves the parent current and focused.
  kxWidget_close(recent);
  EXPECT_TRUE(isClosed(recent));
  EXPECT_TRUE(isOpen(top));
  EXPECT_EQ(kxMenu_getCurrentMenu(), top);
  EXPECT_EQ(kxWidget_getInputFocusedWidget(), top);
  click(350, 350, kxMouseButton_Right);  // the outside press still closes the parent
  EXPECT_TRUE(isClosed(top));
}

TEST_F(Menu, OpeningASecondMenuClosesTheFirstWithItsSubmenus) {
  openBoth();
  // newMenu leaves ownership with the caller, so this test releases `second` itself.
  kxMenu* second = newMenu({"Cut"});
  kxMenu_popupAt(second, 10, 10);
  EXPECT_TRUE(isClosed(top));
  EXPECT_TRUE(isClosed(recent));
  EXPECT_TRUE(isOpen(second));
  EXPECT_EQ(kxMenu_getCurrentMenu(), second);
  kxWidget_close(second);
  kxOOP_release(second);
}

TEST_F(Menu, AnActionAddedWhileOpenShowsAtTheNextOpening) {
  kxMenu_popupAt(top, 100, 50);
  kxAction* late = kxAction_ctor(nullptr, true);
  kxBaseElement_setText(late, kxString_newString("Late"));
  kxMenu_addItem(top, late);
  // Local y 75 would be inside Late's row (71 to 93), but the open menu has no rect for Late until
  // it is popped up again.
  click(110, 125);  // below Quit: not an item yet
  EXPECT_EQ(top->highlighted, nullptr);
  EXPECT_EQ(kxMenuItemMap_getRect(top->itemMap, late), nullptr);
  kxMenu_popupAt(top, 100, 50);
  // The new height is 71 + 22 = 93.
  EXPECT_EQ(kxWidget_getHeight(top), 93);
  kxWidget_close(top);
}

TEST_F(Menu, ActionsRemovedWhileOpenAreNeverRunOrTouched) {
  kxMenu_popupAt(top, 100, 50);
  pushMouse(kxEventType_MouseMove, 110, 60);
  frame();
  // Removing the highlighted New clears the highlight, and a click where it stood runs nothing and
  // leaves the menu open.
  kxWidget_removeAction(top, actionOf(top, "New"));  // the list held the last reference
  EXPECT_EQ(top->highlighted, nullptr);
  click(110, 60);
  EXPECT_TRUE(isOpen(top));
  // A slot of the chosen action removes it: the menu still finishes with it safely.
  static kxMenu* from;
  from = top;
  kxAction* quit = actionOf(top, "Quit");
  kxSigSlot_connect(quit, "activated", receiver, "drop",
                    +[](kxObject*, kxAction* a) { kxWidget_removeAction(from, a); });
  menuHeard.clear();
  click(110, 110);
  EXPECT_EQ(menuHeard, (std::vector<std::string>{"hilited:Quit", "activated:Quit", "chosen:Quit"}));
  // With New and Quit removed, 2 of the four items remain.
  EXPECT_EQ(kxWidget_getNumActions(top), 2);
}

TEST_F(Menu, MenusReleasedWhileOpenLeaveNothingDangling) {
  openBoth();
  // After the release the submenu stays open and visible.
  kxOOP_release(recent);  // the main window still holds it while it is open
  EXPECT_TRUE(isOpen(recent));
  kxObserver* watch = kxObserver_ctor(nullptr, true);
  kxObserver_setPtr(watch, recent);
  recent = nullptr;
  click(350, 350, kxMouseButton_Right);
  // The outside press closes the chain; the observer then reads null, so the submenu was freed,
  // and the Recent action no longer names a menu.
  EXPECT_EQ(kxObserver_getPtr(watch), nullptr);
  EXPECT_EQ(kxAction_getMenu(actionOf(top, "Recent")), nullptr);
  kxMenu_popupAt(top, 100, 50);
  pushMouse(kxEventType_MouseMove, 110, 80);
  frame();
  // Hovering Recent adds no child to root, since it has no submenu to open.
  EXPECT_EQ(kxTree_getChildCount(root), 2);  // other and top: no submenu to open
  kxOOP_release(top);
  kxObserver_setPtr(watch, top);
  top = nullptr;
  click(350, 350);
  // Releasing `top` while open and then pressing outside leaves the observer null and no current
  // menu.
  EXPECT_EQ(kxObserver_getPtr(watch), nullptr);
  EXPECT_EQ(kxMenu_getCurrentMenu(), nullptr);
  kxOOP_release(watch);
}

TEST_F(Menu, AMenuActionShowsItsMenuAsASubmenuButNeverALoop) {
  kxMenu_setMenuName(recent, kxString_newString("Recent files"));
  kxAction* entry = kxMenu_getMenuAction(recent);
  EXPECT_EQ(kxAction_getMenu(entry), recent);
  EXPECT_EQ(textOfMenu(entry), "Recent files");
  // Each added row is 22 high: top grows from 71 to 115.
  kxMenu_addItem(top, entry);                       // rows 71 to 93
  kxMenu_addItem(top, kxMenu_getMenuAction(top));   // rows 93 to 115
  kxMenu_addItem(recent, kxMenu_getMenuAction(top));  // recent's third row
  kxMenu_popupAt(top, 100, 50);
  // y 145 is local 95, in the row from 93 to 115 that holds top's own action: it is highlighted
  // but no submenu opens, since it would open top inside itself.
  pushMouse(kxEventType_MouseMove, 110, 145);  // the menu's own action
  frame();
  EXPECT_EQ(top->highlighted, kxMenu_getMenuAction(top));
  EXPECT_EQ(kxObserver_getPtr(top->openSubmenu), nullptr);
  pushMouse(kxEventType_MouseMove, 110, 125);
  frame();
  ASSERT_TRUE(isOpen(recent));
  // Local y 125 - 50 = 75 falls in the "Recent files" row (71 to 93), so recent opens at 50 + 71 =
  // 121, level with that row.
  EXPECT_EQ(kxWidget_getPos(recent), (kxPoint{188, 121}));
  // Local y 50 in recent is its third row, 44 to 66.
  pushMouse(kxEventType_MouseMove, 200, 121 + 50);  // recent's entry for top: a loop
  frame();
  EXPECT_EQ(recent->highlighted, kxMenu_getMenuAction(top));
  EXPECT_EQ(kxObserver_getPtr(recent->openSubmenu), nullptr);
  kxWidget_close(top);
}

}  // namespace
