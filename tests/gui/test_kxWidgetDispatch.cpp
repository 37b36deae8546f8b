// Event delivery through a small tree: who receives, in which coordinates, which signals fire,
// what climbs; focus on press, shortcuts, activation, capture and the faults of bad callers.
#include "kxFocusManager.h"
#include "kxGuiTestTree.h"
#include "kxShortcut.h"
#include "kxShortcutEvent.h"
#include "kxString.h"
#include "kxTipEvent.h"

namespace {

// root (0,0,200,200), content inset by 3; panel at (10,10) inside it, content inset by 3; label
// at (10,20) inside the panel.
class Dispatch : public kxGuiTest {
 protected:
  // Root content is {3, 3, 194, 194} and panel content is {3, 3, 94, 94}, so every child position
  // is offset by 3 from its parent's corner.
  void SetUp() override {
    root = make(nullptr, {0, 0, 200, 200});
    panel = make(root, {10, 10, 100, 100});
    label = make(panel, {10, 20, 50, 30});
    for (kxWidget* w : {root, panel}) {
      kxRect content{3, 3, w->rect.w - 6, w->rect.h - 6};
      kxWidget_setContentRect(w, &content);
    }
    rec.watch(root, "root");
    rec.watch(panel, "panel");
    rec.watch(label, "label");
  }
  void TearDown() override {
    kxOOP_release(root);
    kxGuiTest::TearDown();
  }
  // Dispatches, then releases the event, which each test creates and hands over here.
  void deliver(kxWidget* to, kxEvent* event) {
    kxWidget_dispatchEvent(to, event);
    kxOOP_release(event);
  }

  kxWidget* root = nullptr;
  kxWidget* panel = nullptr;
  kxWidget* label = nullptr;
  kxGuiTestRecorder rec;
};

struct WidgetDispatchCase {
  const char* name;
  kxInt32 type;
  std::vector<kxGuiTestSignal> expected;
};

TEST_F(Dispatch, MouseEventsClimbWithConvertedPositionsButEnterAndLeaveStay) {
  // Label (5, 5) climbs to panel as 5+10+3 and 5+20+3, i.e. (18, 28), then to root as 18+10+3 and
  // 28+10+3, i.e. (31, 41). Enter and leave reach label only.
  const WidgetDispatchCase cases[] = {
      {"press", kxEventType_MousePress,
       {{"mousePressed", "label", 5, 5}, {"mousePressed", "panel", 18, 28}, {"mousePressed", "root", 31, 41}}},
      {"release", kxEventType_MouseRelease,
       {{"mouseReleased", "label", 5, 5}, {"mouseReleased", "panel", 18, 28}, {"mouseReleased", "root", 31, 41}}},
      {"double", kxEventType_MouseDoublePress,
       {{"mouseDoublePressed", "label", 5, 5},
        {"mouseDoublePressed", "panel", 18, 28},
        {"mouseDoublePressed", "root", 31, 41}}},
      {"move", kxEventType_MouseMove,
       {{"mouseMoved", "label", 5, 5}, {"mouseMoved", "panel", 18, 28}, {"mouseMoved", "root", 31, 41}}},
      {"drag", kxEventType_MouseDrag,
       {{"mouseDragged", "label", 5, 5}, {"mouseDragged", "panel", 18, 28}, {"mouseDragged", "root", 31, 41}}},
      {"wheel", kxEventType_MouseWheel,
       {{"mouseWheel", "label", 5, 5}, {"mouseWheel", "panel", 18, 28}, {"mouseWheel", "root", 31, 41}}},
      {"enter", kxEventType_MouseEnter, {{"mouseEntered", "label", 5, 5}}},
      {"leave", kxEventType_MouseLeave, {{"mouseLeaved", "label", 5, 5}}},
  };
  for (const WidgetDispatchCase& c : cases) {
    rec.log.clear();
    deliver(label, mouse(label, c.type, 5, 5));
    EXPECT_EQ(rec.log, c.expected) << c.name;
  }
  EXPECT_EQ(kxWidget_getMouseFocusedWidget(), nullptr);  // the leave cleared what the enter set
}

TEST_F(Dispatch, KeyTipAndActivateEventsClimbAndWidgetEventsStay) {
  // The events are made when the table is built, and deliver releases each one after its single
  // dispatch.
  const struct {
    const char* name;
    kxEvent* event;
    std::vector<kxGuiTestSignal> expected;
  } cases[] = {
      {"key press", key(label, kxEventType_KeyPress),
       {{"keyPress", "label"}, {"keyPress", "panel"}, {"keyPress", "root"}}},
      {"key release", key(label, kxEventType_KeyRelease),
       {{"keyRelease", "label"}, {"keyRelease", "panel"}, {"keyRelease", "root"}}},
      {"tip", plain("kxTipEvent", label, kxEventType_Tip), {{"tip", "label"}, {"tip", "panel"}, {"tip", "root"}}},
      {"activate", plain("kxEvent", label, kxEventType_Activate),
       {{"activate", "label"}, {"activate", "panel"}, {"activate", "root"}}},
      {"deactivate", plain("kxEvent", label, kxEventType_Deactivate), {{"deactivate", "label"}}},
      {"show", plain("kxEvent", label, kxEventType_Show), {{"show", "label"}}},
      {"focus", plain("kxFocusEvent", label, kxEventType_FocusIn), {{"focusIn", "label"}}},
      {"close", plain("kxCloseEvent", label, kxEventType_Close), {{"closed", "label"}, {"hide", "label"}}},
  };
  for (const auto& c : cases) {
    rec.log.clear();
    deliver(label, c.event);
    EXPECT_EQ(rec.log, c.expected) << c.name;
  }
}

TEST_F(Dispatch, AConsumingListenerStopsProcessingFocusAndClimbing) {
  kxWidget_setFocusable(label, true);
  rec.consumeAt("mousePressed", "label");
  deliver(label, mouse(label, kxEventType_MousePress, 1, 1));
  // Consuming at label stops the climb, and the focus move that would follow the listeners doesn't
  // happen either.
  EXPECT_EQ(rec.log.size(), 1u);
  EXPECT_EQ(kxWidget_getInputFocusedWidget(), nullptr);
  rec.consumeAt("closed", "label");
  deliver(label, plain("kxCloseEvent", label, kxEventType_Close));
  // A consumed close leaves the label shown.
  EXPECT_TRUE(kxWidget_isVisible(label));
}

TEST_F(Dispatch, ADisabledWidgetEmitsNothingButPassesItsEventsUp) {
  kxWidget_setEnabled(label, false);
  deliver(label, mouse(label, kxEventType_MousePress, 0, 0));
  // With label disabled, panel first gets (0+13, 0+23) and root then (13+13, 23+13).
  EXPECT_EQ(rec.log, (std::vector<kxGuiTestSignal>{{"mousePressed", "panel", 13, 23}, {"mousePressed", "root", 26, 36}}));
}

TEST_F(Dispatch, APressMovesTheFocusOnceToItsFirstReceiver) {
  kxWidget_setFocusable(label, true);
  kxWidget_setFocusable(panel, true);
  kxWidget_requestFocus(panel);
  std::vector<kxWidget*> announced;
  static std::vector<kxWidget*>* out;
  out = &announced;
  kxObject* receiver = kxObject_ctor(nullptr, true);
  kxSigSlot_connect(kxFocusManager_getFocusManager(), "focusWidgetChanged", receiver, "changed",
                    +[](kxObject*, kxWidget* w) { out->push_back(w); });
  rec.log.clear();
  deliver(label, mouse(label, kxEventType_MousePress, 1, 1));
  // rec.log[0] is label's mousePressed, so the focus moves only after the first receiver's
  // listeners have run.
  EXPECT_EQ(rec.log[1], (kxGuiTestSignal{"focusOut", "panel"}));
  EXPECT_EQ(rec.log[2], (kxGuiTestSignal{"focusIn", "label"}));
  deliver(label, mouse(label, kxEventType_MousePress, 1, 1));  // a second press: no focus events
  EXPECT_EQ(std::count_if(rec.log.begin(), rec.log.end(), [](auto& s) { return s.signal == "focusIn"; }), 1);
  deliver(root, mouse(root, kxEventType_MousePress, 1, 1));  // not focusable: the focus stays
  // focusWidgetChanged is sent on each of the three presses, naming label each time, even though
  // focusIn was sent only once.
  EXPECT_EQ(announced, (std::vector<kxWidget*>{label, label, label}));
  kxOOP_release(receiver);
  // Dropped so no widget of this fixture keeps the focus after teardown.
  kxWidget_releaseFocus(label);
}

// A shortcut event aimed at target, holding the given key sequence.
kxShortcutEvent* shortcutEvent(kxWidget* target, const char* text) {
  kxShortcutEvent* e = kxShortcutEvent_ctor(nullptr, true);
  kxEvent_setSource(e, target);
  kxString* s = kxString_newString(text);
  kxShortcutEvent_setKeySequence(e, s);
  return e;
}

// Counted in a global because countActivation is a plain function with no fixture.
int activationsWidgetDispatch = 0;
void countActivation(kxObject*, kxShortcut*) { ++activationsWidgetDispatch; }

TEST_F(Dispatch, ShortcutsAreFoundFromTheTargetUpAndOnTheMainWidget) {
  kxGuiTestManager gui;
  // Root is both the top of the tree and the main widget, while stranger is neither an ancestor of
  // label nor the main widget.
  gui.main = root;
  kxWidget* stranger = make(nullptr, {0, 0, 5, 5});
  kxObject* receiver = kxObject_ctor(nullptr, true);
  const struct {
    kxWidget* owner;
    bool found;
  } cases[] = {{label, true}, {panel, true}, {root, true}, {stranger, false}};
  for (const auto& c : cases) {
    kxString* text = kxString_newString("Ctrl+k");
    kxShortcut* shortcut = kxWidget_addShortcut(c.owner, text);
    // Adding the same text again returns the shortcut already registered.
    EXPECT_EQ(kxWidget_addShortcut(c.owner, text), shortcut);
    kxSigSlot_connect(shortcut, "activated", receiver, "count", &countActivation);
    activationsWidgetDispatch = 0;
    // The event always targets label, so only owners on its way up, or the main widget, can answer
    // it.
    kxShortcutEvent* e = shortcutEvent(label, "Ctrl+k");
    kxWidget_dispatchEvent(label, e);
    EXPECT_EQ(activationsWidgetDispatch, c.found ? 1 : 0);
    EXPECT_EQ(kxEvent_isConsumed(e), c.found);
    kxOOP_release(e);
    kxWidget_removeShortcut(c.owner, text);
    kxWidget_removeShortcut(c.owner, text);  // a second removal changes nothing
  }
  kxOOP_release(stranger);  // its table, and the shortcut in it, go with it
  kxOOP_release(receiver);
}

TEST_F(Dispatch, ActivationDeactivatesThePreviousWhileItIsStillActive) {
  // requestActivate returns the widget active before; nothing was active.
  EXPECT_EQ(kxWidget_requestActivate(panel), nullptr);
  // Statics so the captureless lambda can read which widget to check and report what it saw.
  static bool stillActive;
  static kxWidget* watched;
  watched = panel;
  stillActive = false;
  kxObject* receiver = kxObject_ctor(nullptr, true);
  kxSigSlot_connect(panel, "deactivate", receiver, "check",
                    +[](kxObject*, kxEvent*) { stillActive = kxWidget_isActive(watched); });
  kxWidget_setEnabled(label, false);
  // A disabled label still gets the previous widget back, and the activation doesn't move.
  EXPECT_EQ(kxWidget_requestActivate(label), panel);  // disabled: nothing changes
  EXPECT_TRUE(kxWidget_isActive(panel));
  kxWidget_setEnabled(label, true);
  EXPECT_EQ(kxWidget_requestActivate(label), panel);
  EXPECT_TRUE(kxWidget_isActive(label));
  EXPECT_EQ(rec.log.back(), (kxGuiTestSignal{"deactivate", "panel"}));
  // Panel was still active when its deactivate signal fired, so the old widget is deactivated
  // before the new one becomes active.
  EXPECT_TRUE(stillActive);
  kxOOP_release(receiver);
}

TEST_F(Dispatch, CaptureGoesThroughTheGuiManagerAndIsDroppedWithItsWidget) {
  // Called before any GUI manager exists, so there is no capture to record.
  kxWidget_captureMouse(label);  // no GUI manager: nothing
  kxGuiTestManager gui;
  kxWidget_captureMouse(label);
  EXPECT_EQ(gui.capture, label);
  kxWidget_releaseMouse(label);
  EXPECT_EQ(gui.capture, nullptr);
  kxWidget* gone = make(label, {0, 0, 1, 1});
  kxWidget_captureMouse(gone);
  // Deleting the capturing widget empties the manager's capture.
  kxTree_deleteChild(label, gone);  // the parent's reference was the last one
  EXPECT_EQ(gui.capture, nullptr);
}

TEST_F(Dispatch, TipsShowTheNearestTextAndLeavingHidesThem) {
  kxGuiTestManager gui;
  kxWidget_setToolTip(panel, "Panel tip");
  deliver(label, plain("kxTipEvent", label, kxEventType_Tip));
  // Label has no tooltip, so the text comes from panel, the nearest ancestor that has one.
  EXPECT_EQ(gui.tipShown, "Panel tip");
  EXPECT_EQ(rec.log.back().widget, "panel");  // consumed there: the root never heard of it
  deliver(label, mouse(label, kxEventType_MouseLeave, 0, 0));
  // Leaving the label hides the shown tip, once.
  EXPECT_EQ(gui.tipsHidden, 1);
}

TEST_F(Dispatch, AQuitListenerThatConsumesCancelsTheQuit) {
  rec.consumeAt("quitted", "root");
  kxEvent* quit = plain("kxQuitEvent", root, kxEventType_Quit);
  kxWidget_dispatchEvent(root, quit);
  // Consumption is read on the event after dispatch, so it is released here rather than through
  // deliver.
  EXPECT_TRUE(kxEvent_isConsumed(quit));
  kxOOP_release(quit);
}

// Bad callers: widgets released while they hold the focus, the hover or a shortcut, or while they
// handle an event; a child re-parented while it handles one.
TEST_F(Dispatch, ReleasedWidgetsLeaveNoPointerBehind) {
  // This child takes the focus, the hover, a shortcut and the activation, and is then deleted
  // while holding them all.
  kxWidget* focused = make(panel, {0, 0, 5, 5});
  kxWidget_setFocusable(focused, true);
  kxWidget_requestFocus(focused);
  kxEvent* enter = mouse(focused, kxEventType_MouseEnter, 0, 0);
  kxWidget_dispatchEvent(focused, enter);
  kxOOP_release(enter);
  kxString* text = kxString_newString("x");
  kxWidget_addShortcut(focused, text);
  kxWidget_requestActivate(focused);
  kxTree_deleteChild(panel, focused);
  EXPECT_EQ(kxWidget_getInputFocusedWidget(), nullptr);
  EXPECT_EQ(kxWidget_getMouseFocusedWidget(), nullptr);
}

// Globals so the captureless slot lambdas can reach the widget and its new parent.
kxWidget* victim = nullptr;
kxWidget* newParent = nullptr;

TEST_F(Dispatch, AWidgetReleasedOrMovedDuringItsDispatchPassesTheEventToNobody) {
  kxObject* receiver = kxObject_ctor(nullptr, true);
  victim = make(label, {0, 0, 5, 5});
  newParent = root;
  kxSigSlot_connect(victim, "mousePressed", receiver, "move",
                    +[](kxObject*, kxEvent*) { kxTree_addChild(newParent, victim); });
  deliver(victim, mouse(victim, kxEventType_MousePress, 0, 0));
  // Re-parenting inside the listener ends the climb: neither the old ancestors nor root's recorder
  // hear of it.
  EXPECT_TRUE(rec.log.empty());  // neither the old parent nor the new one heard of it

  kxSigSlot_connect(victim, "keyPress", receiver, "drop", +[](kxObject*, kxEvent*) {
    kxTree_deleteChild(newParent, victim);  // deletes it, once its dispatch is over
  });
  deliver(victim, key(victim, kxEventType_KeyPress));
  EXPECT_TRUE(rec.log.empty());
  // Root is back to panel alone: the first slot added victim there and the second deleted it.
  EXPECT_EQ(kxTree_getChildCount(root), 1);
  kxOOP_release(receiver);
}

}  // namespace
