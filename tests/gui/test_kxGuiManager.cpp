// The GUI manager's frame and routing: events are pushed into its queue and frames run with its
// loop; what each widget hears is read from the signals it emits.
#include <algorithm>

#include "kxGuiManager.h"
#include "kxGuiTestTree.h"
#include "kxHBoxLayout.h"
#include "kxKeyEvent.h"
#include "kxKeys.h"
#include "kxMouseEvent.h"
#include "kxObserver.h"
#include "kxShortcutEvent.h"
#include "kxString.h"
#include "kxTreeWidget.h"
#include "kxViewContainerManager.h"

namespace {

// Filled by recordShortcut, a free function that sees no fixture; SetUp clears both for each test.
std::vector<std::string> shortcutTexts;
std::vector<kxInt32> sentTypes;

// Connected to the manager's dispatchEvent: every dispatched event adds its type, and shortcut
// events also add their key-sequence text.
void recordShortcut(kxObject*, kxEvent* event) {
  sentTypes.push_back(kxEvent_getType(event));
  if (auto* s = kxOOP_cast<kxShortcutEvent>(event)) shortcutTexts.push_back(kxString_get(kxShortcutEvent_getKeySequence(s)));
}

// root (0,0,200,200) holds a (10,10,50,50), b (100,10,50,50) and c (10,100,50,50).
class Manager : public kxGuiTest {
 protected:
  void SetUp() override {
    manager = kxGuiManager_ctor(nullptr, true);
    root = make(nullptr, {0, 0, 200, 200});
    a = make(root, {10, 10, 50, 50});
    b = make(root, {100, 10, 50, 50});
    c = make(root, {10, 100, 50, 50});
    kxGuiManager_setMainWidget(manager, root);
    rec.watch(root, "root");
    rec.watch(a, "a");
    rec.watch(b, "b");
    rec.watch(c, "c");
    receiver = kxObject_ctor(nullptr, true);
    kxSigSlot_connect(manager, "dispatchEvent", receiver, "recordShortcut", &recordShortcut);
    shortcutTexts.clear();
    sentTypes.clear();
  }
  void TearDown() override {
    // Undoes what a test may have left: an input lock, a focus, a hovered widget. The frame
    // delivers the leave before anything is released.
    kxGuiManager_lockInput(false);
    if (kxWidget* focus = kxWidget_getInputFocusedWidget()) kxWidget_releaseFocus(focus);
    pushMouse(kxEventType_MouseMove, -5, -5);  // leaves whatever the test hovered
    frame();
    kxOOP_release(manager);
    kxOOP_release(receiver);
    kxOOP_release(root);
    kxGuiTest::TearDown();
  }
  // Coordinates are in root space, the main widget's, and receivers hear them in their own: b at
  // (100, 10) hears (110, 25) as (10, 15).
  void pushMouse(kxInt32 type, int x, int y, kxUInt32 button = kxMouseButton_Left) {
    kxMouseEvent* e = kxMouseEvent_ctor(nullptr, true);
    kxMouseEvent_mouseEvent(e, nullptr, type, 0, button, x, y);
    kxGuiManager_pushEvent(manager, e);
  }
  void pushKey(kxInt32 type, kxInt32 code, kxInt32 character = -1) {
    kxKeyEvent* e = kxKeyEvent_ctor(nullptr, true);
    kxKeyEvent_keyEvent(e, type, 0, code, character);
    kxGuiManager_pushEvent(manager, e);
  }
  void pushPlain(const char* className, kxInt32 type, kxWidget* source = nullptr) {
    kxGuiManager_pushEvent(manager, plain(className, source, type));
  }
  // Each call runs one frame of the manager's loop on whatever has been pushed.
  void frame() { kxGuiManager_loop(manager); }
  // A release at (110, 20) after a drag or a capture from a still goes to a; the next move is b's.
  void releaseOnAThenMoveOverB() {
    pushMouse(kxEventType_MouseRelease, 110, 20);
    pushMouse(kxEventType_MouseMove, 111, 20);
    frame();
    // 110-10 = 100 for a, 111-100 = 11 for b, both at height 20-10 = 10.
    std::vector<kxGuiTestSignal> expected{{"mouseReleased", "a", 100, 10}, {"mouseMoved", "b", 11, 10}};
    EXPECT_EQ(heard({"a", "b"}), expected);
  }
  // The log entries of the named widgets only, then the log cleared.
  std::vector<kxGuiTestSignal> heard(std::initializer_list<std::string> widgets) {
    std::vector<kxGuiTestSignal> out;
    for (const auto& s : rec.log) {
      if (std::find(widgets.begin(), widgets.end(), s.widget) != widgets.end()) out.push_back(s);
    }
    // Clearing the log each time lets the next check see only what follows.
    rec.log.clear();
    return out;
  }

  kxGuiManager* manager = nullptr;
  kxObject* receiver = nullptr;
  kxWidget* root = nullptr;
  kxWidget* a = nullptr;
  kxWidget* b = nullptr;
  kxWidget* c = nullptr;
  kxGuiTestRecorder rec;
};

TEST_F(Manager, MovingBetweenSiblingsSendsMoveThenLeaveThenEnterInReceiverCoordinates) {
  pushMouse(kxEventType_MouseMove, 20, 20);
  frame();
  rec.log.clear();
  pushMouse(kxEventType_MouseMove, 110, 25);
  frame();
  // The move is delivered first, and to b; a's leave carries the point in a's coordinates, 110-10
  // = 100 by 25-10 = 15.
  std::vector<kxGuiTestSignal> expected{
      {"mouseMoved", "b", 10, 15}, {"mouseLeaved", "a", 100, 15}, {"mouseEntered", "b", 10, 15}};
  EXPECT_EQ(heard({"a", "b"}), expected);
  EXPECT_EQ(kxWidget_getMouseFocusedWidget(), b);
}

// A button consumes its leave, and the main window every move that bubbles up to it: the widget
// entered next must still hear its enter and take the hover.
TEST_F(Manager, TheWidgetEnteredTakesTheHoverWhateverAnEarlierDeliveryConsumed) {
  const struct {
    const char* what;
    const char* signal;
    const char* widget;
    bool drag;
  } cases[] = {
      {"a parent consumed the move", "mouseMoved", "root", false},
      {"the widget left consumed its leave", "mouseLeaved", "a", false},
      {"the drag widget consumed its drag", "mouseDragged", "a", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    kxWidget_setAcceptDrag(a, c.drag);
    // Hovers a first, and presses on it in the drag case, so the next move leaves a for b.
    pushMouse(kxEventType_MouseMove, 20, 20);
    if (c.drag) pushMouse(kxEventType_MousePress, 20, 20);
    frame();
    // Marks the chosen signal at the chosen widget as consumed for the next frame.
    rec.consumeAt(c.signal, c.widget);
    rec.log.clear();
    pushMouse(kxEventType_MouseMove, 110, 25);
    frame();
    std::vector<kxGuiTestSignal> entered{{"mouseEntered", "b", 10, 15}};
    std::vector<kxGuiTestSignal> heardByB = heard({"b"});
    // Only b's enter matters here: what else b hears differs between the cases.
    heardByB.erase(std::remove_if(heardByB.begin(), heardByB.end(), [](auto& s) { return s.signal != "mouseEntered"; }),
                   heardByB.end());
    EXPECT_EQ(heardByB, entered);
    EXPECT_EQ(kxWidget_getMouseFocusedWidget(), b);
    // Empty names stop the consuming; then the drag is released and the pointer goes back over a
    // for the next case.
    rec.consumeAt("", "");
    if (c.drag) pushMouse(kxEventType_MouseRelease, 110, 25);
    pushMouse(kxEventType_MouseMove, 20, 20);
    frame();
  }
}

TEST_F(Manager, DragWidgetTakesEveryMotionUntilReleaseButHoverStillChanges) {
  kxWidget_setAcceptDrag(a, true);
  pushMouse(kxEventType_MouseMove, 20, 20);
  pushMouse(kxEventType_MousePress, 20, 20);
  frame();
  rec.log.clear();
  pushMouse(kxEventType_MouseMove, 110, 20);
  frame();
  std::vector<kxGuiTestSignal> expected{
      {"mouseDragged", "a", 100, 10}, {"mouseLeaved", "a", 100, 10}, {"mouseEntered", "b", 10, 10}};
  EXPECT_EQ(heard({"a", "b"}), expected);
  releaseOnAThenMoveOverB();
}

TEST_F(Manager, CaptureTakesMotionWithoutHoverChangesAndReleaseEndsIt) {
  pushMouse(kxEventType_MouseMove, 20, 20);
  frame();
  kxWidget_captureMouse(a);
  rec.log.clear();
  pushMouse(kxEventType_MouseMove, 110, 20);
  frame();
  // Under capture only a hears the move, and no leave or enter is sent.
  std::vector<kxGuiTestSignal> expected{{"mouseMoved", "a", 100, 10}};
  EXPECT_EQ(heard({"a", "b"}), expected);
  releaseOnAThenMoveOverB();
}

TEST_F(Manager, PressOnDisabledWidgetIsOfferedActivationButNoPress) {
  kxWidget_setEnabled(a, false);
  pushMouse(kxEventType_MousePress, 20, 20);
  frame();
  // The only event dispatched is the activation offer, and a hears no press. Yet the manager
  // records the left button as held until its release.
  EXPECT_EQ(sentTypes, std::vector<kxInt32>{kxEventType_Activate});
  EXPECT_EQ(heard({"a"}), std::vector<kxGuiTestSignal>{});
  EXPECT_EQ(kxGuiManager_getMouseButtons(manager), kxMouseButton_Left);
  pushMouse(kxEventType_MouseRelease, 20, 20);
  frame();
  EXPECT_EQ(kxGuiManager_getMouseButtons(manager), 0u);
}

TEST_F(Manager, HeldKeysFormOneShortcutPerChangeAndAReleaseForgetsOnlyItsKey) {
  pushKey(kxEventType_KeyPress, kxKey_Left_Control);
  pushKey(kxEventType_KeyPress, kxKey_Unknow, 'c');
  pushKey(kxEventType_KeyPress, kxKey_Unknow, 'c');  // auto-repeat
  pushKey(kxEventType_KeyRelease, kxKey_Unknow, 'c');
  pushKey(kxEventType_KeyPress, kxKey_Unknow, 'c');  // Control still held
  frame();
  // Three shortcuts: Control alone, then Control+c, then Control+c again after the release. The
  // auto-repeat adds none because nothing changed.
  ASSERT_EQ(shortcutTexts.size(), 3u);
  EXPECT_EQ(shortcutTexts[1], shortcutTexts[0] + "+c");
  EXPECT_EQ(shortcutTexts[2], shortcutTexts[1]);
  // The release of c left Control held.
  EXPECT_EQ(kxGuiManager_getModifiers(manager), kxKeyModifier_Ctrl);
}

TEST_F(Manager, LosingTheWindowFocusForgetsHeldModifiersButtonsAndKeys) {
  pushKey(kxEventType_KeyPress, kxKey_Left_Shift);
  pushMouse(kxEventType_MousePress, 20, 20, kxMouseButton_Right);
  pushPlain("kxEvent", kxEventType_Deactivate);
  frame();
  // Deactivation clears the modifier and the right button, so the next key forms a shortcut of its
  // own alone.
  EXPECT_EQ(kxGuiManager_getModifiers(manager), 0u);
  EXPECT_EQ(kxGuiManager_getMouseButtons(manager), 0u);
  shortcutTexts.clear();
  pushKey(kxEventType_KeyPress, kxKey_Unknow, 'x');
  frame();
  EXPECT_EQ(shortcutTexts, std::vector<std::string>{"x"});
}

TEST_F(Manager, TabPressMovesFocusToTheNextFocusableSiblingAndItsReleaseDoesNot) {
  for (kxWidget* w : {a, b, c}) kxWidget_setFocusable(w, true);
  kxWidget_requestFocus(a);
  pushKey(kxEventType_KeyPress, kxKey_Tab);
  frame();
  EXPECT_EQ(kxWidget_getInputFocusedWidget(), b);
  pushKey(kxEventType_KeyRelease, kxKey_Tab);
  frame();
  EXPECT_EQ(kxWidget_getInputFocusedWidget(), b);
  pushKey(kxEventType_KeyPress, kxKey_Tab);
  pushKey(kxEventType_KeyPress, kxKey_Tab);  // past the last sibling: no wrap-around
  frame();
  EXPECT_EQ(kxWidget_getInputFocusedWidget(), c);
}

TEST_F(Manager, InputLockSendsInputToTheMainWidgetAndQuitNowhere) {
  // lockInput answers the previous state, here unlocked.
  EXPECT_FALSE(kxGuiManager_lockInput(true));
  EXPECT_TRUE(kxGuiManager_isInputLocked());
  pushMouse(kxEventType_MousePress, 20, 20);
  pushPlain("kxQuitEvent", kxEventType_Quit);
  frame();
  auto log = heard({"root", "a"});
  // The press at a's position is delivered to root instead, and the quit event reaches no widget.
  EXPECT_TRUE(std::none_of(log.begin(), log.end(), [](const auto& s) { return s.widget == "a"; }));
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const auto& s) { return s.signal == "mousePressed"; }));
  EXPECT_TRUE(std::none_of(log.begin(), log.end(), [](const auto& s) { return s.signal == "quitted"; }));
  // Releases the button so TearDown starts with none held.
  pushMouse(kxEventType_MouseRelease, 20, 20);
  frame();
}

TEST_F(Manager, WidgetClosedDuringDispatchIsDeletedAtTheEndOfThatFrameNotBefore) {
  kxWidget_setDestroyOnClose(c, true);
  kxObserver* watch = kxObserver_ctor(nullptr, true);
  kxObserver_setPtr(watch, c);
  kxWidget_close(c);
  EXPECT_EQ(kxObserver_getPtr(watch), c);  // queued, not yet dispatched
  frame();
  // The observer's pointer turns null once the widget is deleted, at the end of the frame.
  EXPECT_EQ(kxObserver_getPtr(watch), nullptr);
  // c now points to a deleted widget.
  c = nullptr;
  kxOOP_release(watch);
}

// What a widget does to end itself from inside its own slot, in the middle of a frame.
struct SelfDeletion {
  const char* what;
  void (*deleteItself)(kxGuiManager* manager, kxWidget* self);
};
// The capture-less slot below cannot reach the test's locals, so the manager and the chosen action
// go through these globals.
kxGuiManager* deleting = nullptr;
void (*deleteItself)(kxGuiManager*, kxWidget*) = nullptr;

TEST_F(Manager, AWidgetDeletedFromItsOwnSlotHearsTheRestOfTheFrameAndIsGoneAtItsEnd) {
  const SelfDeletion cases[] = {
      {"scheduled for deletion", [](kxGuiManager* m, kxWidget* self) { kxGuiManager_pushDirtyWidget(m, self); }},
      {"closed, destroyed on close",
       [](kxGuiManager*, kxWidget* self) {
         kxWidget_setDestroyOnClose(self, true);
         kxWidget_close(self);
       }},
  };
  deleting = manager;
  for (const SelfDeletion& c : cases) {
    SCOPED_TRACE(c.what);
    kxWidget* victim = make(root, {10, 10, 50, 50});  // above a
    rec.watch(victim, "victim");
    kxObserver* watch = kxObserver_ctor(nullptr, true);
    kxObserver_setPtr(watch, victim);
    deleteItself = c.deleteItself;
    // The slot finds the widget through the sender of the current emission and applies the case's
    // action to it.
    kxSigSlot_connect(victim, "mousePressed", receiver, "deleteItself", +[](kxObject* r, kxEvent*) {
      deleteItself(deleting, kxOOP_cast<kxWidget>(reinterpret_cast<kxBaseClass*>(kxSigSlot_getSender(r))));
    });
    pushMouse(kxEventType_MouseMove, 20, 20);
    pushMouse(kxEventType_MousePress, 20, 20);
    pushMouse(kxEventType_MouseRelease, 20, 20);
    frame();
    std::vector<std::string> signals;
    for (const auto& s : heard({"victim"})) signals.push_back(s.signal);
    auto pressed = std::find(signals.begin(), signals.end(), "mousePressed");
    // The victim still hears its release after the press that doomed it, and is deleted when the
    // frame ends.
    EXPECT_NE(std::find(pressed, signals.end(), "mouseReleased"), signals.end()) << "alive after its slot";
    EXPECT_EQ(kxObserver_getPtr(watch), nullptr) << "gone at the end of the frame";
    pushMouse(kxEventType_MouseMove, 21, 20);  // what lay under it hears the pointer now
    frame();
    // With the victim gone, (21, 20) lands on a, heard as (11, 10).
    EXPECT_EQ(heard({"a"}), (std::vector<kxGuiTestSignal>{{"mouseMoved", "a", 11, 10}}));
    kxOOP_release(watch);
  }
}

TEST_F(Manager, AQueuedCloseForAWidgetThatDiedMeanwhileIsDropped) {
  kxWidget_setDestroyOnClose(c, true);
  kxWidget_close(c);
  kxTree_deleteChild(root, c);  // the parent held the last reference
  c = nullptr;
  frame();
  // The close queued for c was dropped: the queue is empty and no Close event was dispatched.
  EXPECT_EQ(kxGuiManager_popEvent(manager), nullptr);
  EXPECT_TRUE(std::none_of(sentTypes.begin(), sentTypes.end(), [](kxInt32 t) { return t == kxEventType_Close; }));
}

// No paint runs between the layout change and the press: the press still finds the new widget.
TEST_F(Manager, PressInTheFrameAfterALayoutChangeHitsWhereTheLayoutPutsTheWidget) {
  kxWidget* bar = make(root, {0, 160, 200, 40});
  kxHBoxLayout* layout = kxHBoxLayout_ctor(nullptr, true);
  kxLayout_setMargin(layout, 0);
  kxWidget_setLayout(bar, layout);
  kxWidget* shown = make(nullptr, {0, 0, 0, 0});
  // shown starts with an empty rectangle; the layout gives it the bar's whole 200 by 40, and the
  // first signal it hears is its resize.
  kxLayout_addWidget(layout, shown);
  rec.watch(shown, "shown");
  pushMouse(kxEventType_MouseMove, 100, 180);
  pushMouse(kxEventType_MousePress, 100, 180);
  pushMouse(kxEventType_MouseRelease, 100, 180);
  frame();
  // (100, 180) is (100, 20) in shown's space, since the bar starts at y 160 and its layout has no
  // margin.
  std::vector<kxGuiTestSignal> expected{{"resize", "shown", 0, 0},         {"mouseMoved", "shown", 100, 20},
                                        {"mouseEntered", "shown", 100, 20}, {"activate", "shown", 0, 0},
                                        {"mousePressed", "shown", 100, 20},
                                        {"mouseReleased", "shown", 100, 20}};
  EXPECT_EQ(heard({"shown", "bar"}), expected);
}

TEST_F(Manager, FrameEmitsItsSignalsInOrderAndDropsEventsForNoWidget) {
  static std::vector<std::string> order;
  order.clear();
  kxSigSlot_connect(manager, "sigBeginLoop", receiver, "b", +[](kxObject*) { order.push_back("begin"); });
  kxSigSlot_connect(manager, "sigEndLoop", receiver, "e", +[](kxObject*) { order.push_back("end"); });
  kxSigSlot_connect(manager, "sigIdle", receiver, "i", +[](kxObject*) { order.push_back("idle"); });
  pushMouse(kxEventType_MousePress, 500, 500);  // outside every widget
  pushPlain("kxEvent", kxEventType_Move);       // not routed
  frame();
  // begin and end enclose the dispatch, and idle comes after end.
  EXPECT_EQ(order, (std::vector<std::string>{"begin", "end", "idle"}));
  // Both events were taken from the queue, though neither reached a widget.
  EXPECT_EQ(kxGuiManager_popEvent(manager), nullptr);
  // The release clears the button the outside press set.
  pushMouse(kxEventType_MouseRelease, 500, 500);
  frame();
}

// An idle window sleeps only while nothing is promised a frame at each tick: a listener of one of
// the frame's signals, or a visible widget whose pulse wants every frame. The view stack wakes
// the loop itself when it needs a frame.
TEST_F(Manager, AFrameIsWantedWhileAFrameSignalHasListenersOrAVisibleWidgetPulsesEveryFrame) {
  kxTreeWidget* tree = make<kxTreeWidget>(a, {0, 0, 40, 40});
  // Hidden, the tree widget is not pulsed; the view container manager on b wants no frame by
  // itself.
  kxWidget_setVisible(tree, false);
  make<kxViewContainerManager>(b, {0, 0, 40, 40});
  // Writing the member directly clears any pending repaint, so only the other reasons are
  // measured.
  manager->repaintWanted = 0;  // nothing to paint
  EXPECT_FALSE(kxGuiManager_isFrameWanted(manager));
  for (const char* name : {"sigBeginLoop", "sigEndLoop", "sigIdle"}) {
    SCOPED_TRACE(name);
    kxSigSlot_connect(manager, name, receiver, "perFrame", +[](kxObject*) {});
    EXPECT_TRUE(kxGuiManager_isFrameWanted(manager));
    kxSigSlot_disconnectReceiver(manager, name, receiver);
    // Disconnecting the receiver leaves the frame signal with no listeners again.
    EXPECT_FALSE(kxGuiManager_isFrameWanted(manager));
  }
  kxWidget_setVisible(tree, true);
  // Visible, the tree widget wants a frame at every tick.
  EXPECT_TRUE(kxGuiManager_isFrameWanted(manager));
  kxWidget_setVisible(a, false);  // an invisible subtree is not pulsed
  // Cleared again so that any repaint the visibility change asked for does not count.
  manager->repaintWanted = 0;
  EXPECT_FALSE(kxGuiManager_isFrameWanted(manager));
}

}  // namespace
