// The widget without a window: geometry, sizes, flags, look resources, texts and actions.
#include "kxAction.h"
#include "kxBaseDecorator.h"
#include "kxFont.h"
#include "kxGuiDefaults.h"
#include "kxGuiTestTree.h"
#include "kxImage.h"
#include "kxPalette.h"
#include "kxShortcut.h"
#include "kxString.h"

namespace {

using Widget = kxGuiTest;

// A target rectangle, the signals setRect should send in order, and the content rectangle expected
// after a resize.
struct RectCase {
  kxRect to;
  std::vector<std::string> signals;
  kxRect content;
};

TEST_F(Widget, SetRectSendsMoveBeforeSizeAndOnlyForWhatChanged) {
  // Every case starts from {10, 20, 30, 40}: the same rectangle sends nothing, a new x only move,
  // a new width only resize, and both send move before resize.
  const RectCase cases[] = {
      {{10, 20, 30, 40}, {}, {0, 0, 30, 40}},
      {{11, 20, 30, 40}, {"move"}, {0, 0, 30, 40}},
      {{10, 20, 31, 40}, {"resize"}, {0, 0, 31, 40}},
      {{0, 0, 5, 5}, {"move", "resize"}, {0, 0, 5, 5}},
  };
  for (const RectCase& c : cases) {
    kxWidget* w = make(nullptr, {10, 20, 30, 40});
    // A content rect unlike the full area, so the resize cases show setRect replacing it with {0,
    // 0, w, h}, e.g. {0, 0, 31, 40}.
    kxRect inset{2, 2, 1, 1};
    kxWidget_setContentRect(w, &inset);
    kxGuiTestRecorder rec;
    rec.watch(w, "w");
    // Cleared after setup, so needRefit afterwards reflects setRect alone: it must be set exactly
    // when a signal fired.
    w->mustRefit = 0;
    kxWidget_setRect(w, &c.to);
    std::vector<std::string> got;
    for (auto& s : rec.log) got.push_back(s.signal);
    EXPECT_EQ(got, c.signals);
    EXPECT_EQ(kxWidget_needRefit(w), !c.signals.empty());
    kxRect content = kxWidget_getContentRect(w);
    // The content rect is checked only where a resize happened.
    if (!c.signals.empty() && c.signals.back() == "resize") {
      EXPECT_EQ(content, c.content);
    }
    kxOOP_release(w);
  }
}

TEST_F(Widget, WidgetAtFindsTheTopmostAndKeepsTheFrameToItself) {
  kxWidget* root = make(nullptr, {5, 5, 100, 100});
  kxRect content{10, 10, 80, 80};
  kxWidget_setContentRect(root, &content);
  kxWidget* a = make(root, {0, 0, 50, 50});
  kxWidget* b = make(root, {20, 20, 50, 50});
  // Points are given in the root's parent space, and children sit from the root's content origin.
  // So (17, 17) is (12, 12) in root, (2, 2) in its content, which lies inside a only.
  EXPECT_EQ(kxWidget_getWidgetAt(root, 5 + 12, 5 + 12), a);
  // (45, 45) is (30, 30) in the content, covered by a (0 to 50) and b (20 to 70).
  EXPECT_EQ(kxWidget_getWidgetAt(root, 5 + 40, 5 + 40), b);  // both: the later one
  // (10, 10) is (5, 5) in root, which is inside the frame and outside the content that starts at
  // 10.
  EXPECT_EQ(kxWidget_getWidgetAt(root, 5 + 5, 5 + 5), root);  // frame, over nothing's content
  EXPECT_EQ(kxWidget_getWidgetAt(root, 4, 4), nullptr);
  kxWidget_moveToTop(a);
  // moveToTop puts a after b in the child list, so a now wins the shared area; once hidden it is
  // skipped.
  EXPECT_EQ(kxWidget_getWidgetAt(root, 5 + 40, 5 + 40), a);
  kxWidget_setVisible(a, false);
  EXPECT_EQ(kxWidget_getWidgetAt(root, 5 + 40, 5 + 40), b);
  kxOOP_release(root);
}

TEST_F(Widget, MovingInTheChildListKeepsTheReferenceCount) {
  kxWidget* root = make(nullptr, {0, 0, 10, 10});
  kxWidget* a = make(root, {0, 0, 1, 1});
  make(root, {0, 0, 1, 1});
  kxUInt32 before = a->refCount;
  kxWidget_moveToBottom(a);
  kxWidget_moveToTop(a);
  EXPECT_EQ(a->refCount, before);
  // After moving to the bottom and back to the top, a is the last of the two children again.
  EXPECT_EQ(kxTree_getChildAt(root, 1), a);
  kxOOP_release(root);
}

TEST_F(Widget, CentresByHalvingEachSideAndResizesToContent) {
  kxWidget* parent = make(nullptr, {0, 0, 101, 41});
  kxWidget* w = make(parent, {0, 0, 50, 20});
  kxWidget_centerToParent(w);
  // (101-50)/2 and (41-20)/2 truncate to 25 and 10.
  EXPECT_EQ(kxWidget_getPos(w), (kxPoint{25, 10}));
  kxRect content{2, 2, 46, 16};
  kxWidget_setContentRect(w, &content);
  kxWidget_setMinimumSize(w, kxSize{30, 10});
  // The frame is 2 on each side (50-2-46 and 20-2-16), so the 30x10 minimum becomes 34x14.
  kxWidget_resizeToContent(w);
  EXPECT_EQ(kxWidget_getSize(w), (kxSize{34, 14}));
  kxWidget* orphan = make(nullptr, {3, 4, 10, 10});
  // A widget with no parent keeps its position.
  kxWidget_centerToParent(orphan);
  EXPECT_EQ(kxWidget_getPos(orphan), (kxPoint{3, 4}));
  kxOOP_release(orphan);
  kxOOP_release(parent);
}

TEST_F(Widget, SizesAndFlagsStartAsDocumentedAndFlagsInvalidate) {
  kxWidget* parent = make(nullptr, {0, 0, 10, 10});
  kxWidget* w = make(parent, {0, 0, 10, 10});
  EXPECT_EQ(kxWidget_getPreferredSize(w), (kxSize{0, 0}));
  EXPECT_EQ(kxWidget_getPreferredMinimumSize(w), (kxSize{0, 0}));
  EXPECT_EQ(kxWidget_getMaximumSize(w), (kxSize{65535, 65535}));
  EXPECT_TRUE(kxWidget_isVisible(w) && kxWidget_isEnabled(w) && !kxWidget_isOpaque(w) && !kxWidget_isFocusable(w));
  EXPECT_EQ(kxWidget_getOpacity(w), 255);
  // Cleared so that the refit flags checked below come from setSizeFlagW and setSizeFlagH alone;
  // both the widget and its parent get one.
  parent->mustRefit = w->mustRefit = 0;
  kxWidget_setSizeFlagW(w, 1);
  kxWidget_setSizeFlagH(w, 1);
  EXPECT_EQ(kxWidget_getSizeFlagW(w), 1);
  EXPECT_TRUE(kxWidget_needRefit(w) && kxWidget_needRefit(parent));
  kxWidget_setMinimumSize(w, kxSize{7, 8});
  // The preferred size follows the minimum size set just before.
  EXPECT_EQ(kxWidget_getPreferredSize(w), (kxSize{7, 8}));
  kxOOP_release(parent);
}

TEST_F(Widget, HidingAndShowingSendOneEventEachAndShowingInvalidates) {
  kxWidget* w = make(nullptr, {0, 0, 10, 10});
  kxGuiTestRecorder rec;
  rec.watch(w, "w");
  // Showing an already visible widget sends nothing, as the log holds only one hide and one show.
  kxWidget_setVisible(w, true);
  w->mustRefit = 0;
  kxWidget_setVisible(w, false);
  // Hiding doesn't ask for a refit; showing does.
  EXPECT_FALSE(kxWidget_needRefit(w));
  kxWidget_setVisible(w, true);
  EXPECT_TRUE(kxWidget_needRefit(w));
  EXPECT_EQ(rec.log, (std::vector<kxGuiTestSignal>{{"hide", "w"}, {"show", "w"}}));
  kxOOP_release(w);
}

TEST_F(Widget, PaletteAndFontComeFromTheNearestAncestorAndFollowItsChanges) {
  kxWidget* parent = make(nullptr, {0, 0, 10, 10});
  kxWidget* child = make(parent, {0, 0, 5, 5});
  EXPECT_EQ(kxWidget_getPalette(child), kxGuiDefaults_getPalette());
  kxPalette* mine = kxPalette_ctor(nullptr, true);
  kxWidget_setPalette(parent, mine);
  kxByteColor red{255, 0, 0, 255};
  kxPalette_setColor(mine, 0, &red);  // the widget kept its own copy
  EXPECT_NE(kxWidget_getPalette(child), mine);
  // The child reads the parent's copy itself, so a color set through the parent's palette can be
  // read back from the child.
  EXPECT_EQ(kxWidget_getPalette(child), kxWidget_getPalette(parent));
  kxPalette_setColor(kxWidget_getPalette(parent), 1, &red);
  EXPECT_EQ(*kxPalette_getColor(kxWidget_getPalette(child), 1), red);
  kxWidget_setPalette(parent, nullptr);
  // Clearing the parent's palette makes the whole branch fall back to the defaults.
  EXPECT_EQ(kxWidget_getPalette(child), kxGuiDefaults_getPalette());
  kxOOP_release(mine);

  kxFont* font = kxFont_ctor(nullptr, true);
  kxWidget_setFont(parent, font);
  // Fonts aren't copied: the child returns the very font object set on the parent.
  EXPECT_EQ(kxWidget_getFont(child), font);
  kxOOP_release(font);  // the widgets only watched it
  EXPECT_EQ(kxWidget_getFont(child), kxGuiDefaults_getFont());
  kxOOP_release(parent);
}

TEST_F(Widget, DecoratorAndIconSkipTheAncestors) {
  kxWidget* parent = make(nullptr, {0, 0, 10, 10});
  kxWidget* child = make(parent, {0, 0, 5, 5});
  kxBaseDecorator* own = kxBaseDecorator_ctor(nullptr, true);
  kxWidget_setDecorator(parent, own);
  kxWidget_setDecorator(parent, nullptr);  // refused: the parent keeps its own
  EXPECT_EQ(kxWidget_getDecorator(parent), own);
  // Unlike the palette, the decorator isn't inherited: the child gets the toolkit default, not the
  // parent's.
  EXPECT_EQ(kxWidget_getDecorator(child), kxGuiDefaults_getDecorator());

  kxImage* standard = kxGuiDefaults_getImageIcon();  // the toolkit's own, given back at the end
  if (standard) kxBaseClass_ref(standard);
  kxImage* first = kxImage_ctor(nullptr, true);
  kxImage* second = kxImage_ctor(nullptr, true);
  kxGuiDefaults_setImageIcon(first);
  EXPECT_EQ(kxWidget_getImageIcon(child), first);
  kxGuiDefaults_setImageIcon(second);
  EXPECT_EQ(kxWidget_getImageIcon(child), first);  // kept from the first read
  EXPECT_EQ(kxWidget_getImageIcon(parent), second);
  kxGuiDefaults_setImageIcon(standard);  // the widgets' references are the last ones
  if (standard) kxBaseClass_unRef(standard);
  kxOOP_release(parent);
}

TEST_F(Widget, TooltipAndUnitTypeTexts) {
  kxWidget* w = make(nullptr, {0, 0, 10, 10});
  EXPECT_TRUE(kxString_isEmpty(kxWidget_getToolTip(w)));
  kxWidget_setToolTip(w, "Opens a file");
  // A null tooltip is ignored and the text is kept.
  kxWidget_setToolTip(w, nullptr);
  EXPECT_STREQ(kxString_get(kxWidget_getToolTip(w)), "Opens a file");
  int changes = 0;
  kxObject* receiver = kxObject_ctor(nullptr, true);
  // Static so the lambda needs no capture and can become a plain function pointer for
  // kxSigSlot_connect.
  static int* counter;
  counter = &changes;
  kxSigSlot_connect(w, "sigUnitTypeChanged", receiver, "count", +[](kxObject*) { ++*counter; });
  kxWidget_setUnitType(w, "length");
  kxWidget_setUnitType(w, nullptr);
  EXPECT_STREQ(kxString_get(kxWidget_getUnitType(w)), "length");
  // The null unit type leaves the text "length" yet still counts as a change, so two emissions are
  // seen.
  EXPECT_EQ(changes, 2);
  kxOOP_release(receiver);
  kxOOP_release(w);
}

// A fresh action carrying the given text as its shortcut; an empty text gives an action with an
// empty shortcut.
kxAction* actionWith(const char* shortcut) {
  kxAction* action = kxAction_ctor(nullptr, true);
  kxString* text = kxString_newString(shortcut);
  kxAction_setShortcut(action, text);
  return action;
}

TEST_F(Widget, ActionsAreListedOnceAndRemovedLastFirst) {
  kxGuiTestManager gui;
  gui.main = make(nullptr, {0, 0, 100, 100});
  kxWidget* w = make(gui.main, {0, 0, 10, 10});
  kxAction* a = actionWith("Ctrl+s");
  kxAction* b = actionWith("");
  std::vector<kxAction*> removed;
  static std::vector<kxAction*>* out;
  out = &removed;
  kxObject* receiver = kxObject_ctor(nullptr, true);
  kxSigSlot_connect(w, "actionRemoved", receiver, "removed", +[](kxObject*, kxAction* x) { out->push_back(x); });
  kxWidget_addAction(w, a);
  kxWidget_addAction(w, a);
  kxWidget_addAction(w, b);
  kxWidget_addAction(w, nullptr);
  // The duplicate a and the null action aren't added, so two actions are listed.
  EXPECT_EQ(kxWidget_getNumActions(w), 2);
  kxString* text = kxString_newString("Ctrl+s");
  EXPECT_NE(kxWidget_addShortcut(gui.main, text), nullptr);  // registered on the main widget
  kxWidget_removeAllActions(w);
  // removeAllActions announces removals newest first: b was added after a.
  EXPECT_EQ(removed, (std::vector<kxAction*>{b, a}));
  EXPECT_EQ(kxWidget_getNumActions(w), 0);  // the widget's reference was the last one
  kxOOP_release(receiver);
  kxOOP_release(gui.main);
}

}  // namespace
