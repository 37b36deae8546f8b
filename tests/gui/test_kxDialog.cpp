// The modal dialog: placement over the main window, the results of Escape, Return, done and the
// close button, nested dialogs, and dialogs released while their loop runs. exec runs real frames
// of the GUI manager (no desktop window: the frames paint nothing); what a test does inside the
// loop it does from "sigIdle".
#include <functional>
#include <string>
#include <vector>

#include "kxApplication.h"
#include "kxDialog.h"
#include "kxEventLoop.h"
#include "kxKeys.h"
#include "kxMenu.h"
#include "kxObserver.h"
#include "kxTimer.h"
#include "kxTimersThread.h"
#include "kxWindowTest.h"

namespace {

// Safety net: a loop that has not ended after this many frames is ended with this answer.
constexpr int kMaxFrames = 50;
// This value differs from every answer the tests expect, so a loop ended by the safety net shows
// up as a failed comparison instead of a hang.
constexpr kxInt32 kRunaway = -99;

// Each frame of the manager emits sigIdle. The idle object's slot counts the frame, runs the steps
// due at that frame and applies the safety net. The slot is a plain function, so it reaches the
// fixture through the static current, which is set in SetUp and cleared in TearDown.
class Dialog : public kxWindowTest {
 protected:
  void SetUp() override {
    kxWindowTest::SetUp();
    current = this;
    idle = kxObject_ctor(nullptr, true);
    kxSigSlot_connect(manager, "sigIdle", idle, "onIdle", &onIdle);
  }
  void TearDown() override {
    kxOOP_release(idle);
    current = nullptr;
    kxWindowTest::TearDown();
  }
  // A 200 x 100 dialog without a parent; owned by the caller.
  static kxDialog* newDialog() {
    kxDialog* d = kxDialog_ctor(nullptr, true);
    kxWidget_setSize(d, kxSize{200, 100});
    return d;
  }
  // Runs step once at the given frame of whatever loop is running (frames counted from now).
  void atFrame(int frame, std::function<void()> step) { steps.push_back({frames + frame, std::move(step)}); }
  // exec, with the safety net on the dialog.
  kxInt32 exec(kxDialog* d) {
    // guarded is a stack whose innermost running dialog is last, so the safety net ends only the
    // innermost loop. Nested execs pop in reverse order.
    guarded.push_back(d);
    kxInt32 answer = kxDialog_exec(d);
    guarded.pop_back();
    return answer;
  }

  struct Step {
    int frame;
    std::function<void()> run;
  };
  std::vector<Step> steps;
  std::vector<kxDialog*> guarded;
  int frames = 0;
  int loopStart = 0;
  kxObject* idle = nullptr;

 private:
  static void onIdle(kxObject*) {
    Dialog* t = current;
    int now = ++t->frames;
    // The loop indexes and reads size() each time, and it copies run before calling it. A step may
    // call atFrame or exec, whose push_back can reallocate steps. A step appended for the current
    // frame still runs in this pass.
    for (size_t i = 0; i < t->steps.size(); ++i) {
      if (t->steps[i].frame != now) continue;
      auto run = t->steps[i].run;
      run();
    }
    // frames counts across the whole test, not per loop. Once past 50, every frame asks the
    // innermost guarded dialog to end with kRunaway.
    if (now > kMaxFrames && !t->guarded.empty()) kxDialog_done(t->guarded.back(), kRunaway);
  }
  static Dialog* current;
};
Dialog* Dialog::current = nullptr;

// The dialog has no parent, and exec parents it to the main window. Its position (150, 175)
// matches centring 200 x 100 in 500 x 450: (500 − 200) / 2 = 150 and (450 − 100) / 2 = 175.
TEST_F(Dialog, ExecCentresOverTheMainWindowAndPressingEscapeAnswersZero) {
  kxDialog* d = newDialog();
  // The key is queued before exec, so the dialog's loop handles it in its first frames.
  pushKey(kxEventType_KeyPress, kxKey_Escape);
  EXPECT_EQ(exec(d), 0);
  EXPECT_EQ(kxWidget_parentWidget(d), root);
  EXPECT_EQ(kxWidget_getPos(d), (kxPoint{150, 175}));
  make(root, {0, 0, 500, 450});  // a page added after the dialog
  pushKey(kxEventType_KeyPress, kxKey_Escape);
  exec(d);
  // The dialog was child 0 and the page child 1. After the second exec the dialog is child 1, so
  // exec moves it to the top of its parent's children.
  EXPECT_EQ(kxTree_getChildAt(root, 1), d);  // the dialog runs above it
  EXPECT_FALSE(kxWidget_isVisible(d));
  EXPECT_EQ(kxWidget_getInputFocusedWidget(), nullptr);
  // The dialog is never released on its own, so deleting it from root disposes it.
  kxTree_deleteChild(root, d);
}

TEST_F(Dialog, KeysAndDoneAnswerTheirResults) {
  const struct {
    const char* what;
    std::function<void(kxDialog*)> act;
    kxInt32 answer;
  } cases[] = {
      {"Escape", [this](kxDialog*) { pushKey(kxEventType_KeyPress, kxKey_Escape); }, 0},
      {"Return", [this](kxDialog*) { pushKey(kxEventType_KeyPress, kxKey_Return); }, 1},
      {"done(7)", [this](kxDialog* d) { atFrame(2, [d] { kxDialog_done(d, 7); }); }, 7},
      {"accept", [this](kxDialog* d) { atFrame(1, [d] { kxDialog_accept(d); }); }, 1},
      {"releases of Escape and Return do nothing",
       [this](kxDialog* d) {
         // Releases of Escape and Return leave the loop running, so only done(5) at frame 3 ends
         // it.
         pushKey(kxEventType_KeyRelease, kxKey_Escape);
         pushKey(kxEventType_KeyRelease, kxKey_Return);
         atFrame(3, [d] { kxDialog_done(d, 5); });
       },
       5},
  };
  // Each case gets a fresh dialog. Steps from earlier cases stay in the vector, but their frames
  // have passed, so their stale dialog pointers are never used.
  for (const auto& c : cases) {
    kxDialog* d = make<kxDialog>(root, {0, 0, 200, 100});
    c.act(d);
    EXPECT_EQ(exec(d), c.answer) << c.what;
    kxTree_deleteChild(root, d);
  }
}

TEST_F(Dialog, TheCloseButtonAnswersTheResultHeld) {
  kxDialog* d = make<kxDialog>(root, {0, 0, 200, 100});
  // Setting result directly shows that the close button ends the loop with the result held, not
  // with a fixed value.
  d->result = 3;
  // The dialog lands at (150, 175); its close button spans x 328..343, y 178..193.
  pushMouse(kxEventType_MouseMove, 335, 185);
  pushMouse(kxEventType_MousePress, 335, 185);
  pushMouse(kxEventType_MouseRelease, 335, 185);
  EXPECT_EQ(exec(d), 3);
  EXPECT_FALSE(kxWidget_isVisible(d));
  kxTree_deleteChild(root, d);
}

// At least 10 frames pass before accept, so frames run while the dialog is open. A dialog that has
// ended can run exec again.
TEST_F(Dialog, FramesGoOnWhileTheDialogIsOpenAndItCanRunAgain) {
  kxDialog* d = make<kxDialog>(root, {0, 0, 200, 100});
  atFrame(10, [d] { kxDialog_accept(d); });
  EXPECT_EQ(exec(d), 1);
  EXPECT_GE(frames, 10);
  pushKey(kxEventType_KeyPress, kxKey_Escape);
  EXPECT_EQ(exec(d), 0);
  kxTree_deleteChild(root, d);
}

TEST_F(Dialog, ASecondDialogOpenedFromTheFirstReturnsFirst) {
  kxDialog* outer = make<kxDialog>(root, {0, 0, 200, 100});
  kxDialog* inner = make<kxDialog>(root, {0, 0, 100, 50});
  std::vector<std::string> order;
  // This step runs inside outer's loop, and exec(inner) runs a second loop on top of it. The
  // Return pushed first is consumed by inner, which answers 1. After inner returns, the focus is
  // back on outer, and done(outer, 9) ends the outer loop.
  atFrame(1, [&] {
    pushKey(kxEventType_KeyPress, kxKey_Return);
    kxInt32 answer = exec(inner);
    order.push_back("inner " + std::to_string(answer));
    EXPECT_TRUE(kxWidget_haveInputFocus(outer));  // the focus came back
    kxDialog_done(outer, 9);
  });
  kxInt32 answer = exec(outer);
  order.push_back("outer " + std::to_string(answer));
  EXPECT_EQ(order, (std::vector<std::string>{"inner 1", "outer 9"}));
  kxTree_deleteChild(root, outer);
  kxTree_deleteChild(root, inner);
}

TEST_F(Dialog, TheFocusGoesBackToItsHolderBeforeExec) {
  kxWidget* field = make(root, {10, 10, 50, 20});
  kxWidget_setFocusable(field, true);
  kxWidget_requestFocus(field);
  kxDialog* d = make<kxDialog>(root, {0, 0, 200, 100});
  pushKey(kxEventType_KeyPress, kxKey_Return);
  EXPECT_EQ(exec(d), 1);
  // exec gives the input focus back to the widget that held it before the dialog opened.
  EXPECT_EQ(kxWidget_getInputFocusedWidget(), field);
  kxWidget_releaseFocus(field);
  kxTree_deleteChild(root, d);
}

// Each way of releasing a running dialog: the loop ends, exec answers the result held, and the
// dialog is gone once exec has returned.
TEST_F(Dialog, ADialogReleasedWhileRunningEndsItsLoopAndDiesAfterExec) {
  const struct {
    const char* what;
    std::function<void(kxWidget* parent, kxDialog* d)> release;
  } cases[] = {
      {"its owner takes it out of its parent", [](kxWidget*, kxDialog* d) { kxTree_setParent(d, nullptr); }},
      {"its parent dies", [](kxWidget* parent, kxDialog*) { kxTree_setParent(parent, nullptr); }},
      {"it is destroyed on close",
       [](kxWidget*, kxDialog* d) {
         kxWidget_setDestroyOnClose(d, true);
         kxDialog_done(d, 4);
       }},
  };
  for (const auto& c : cases) {
    kxWidget* parent = make(root, {0, 0, 400, 300});
    kxDialog* d = make<kxDialog>(parent, {0, 0, 200, 100});
    d->result = 4;
    kxObserver* watch = kxObserver_ctor(nullptr, true);
    kxObserver* parentWatch = kxObserver_ctor(nullptr, true);
    kxObserver_setPtr(watch, d);
    kxObserver_setPtr(parentWatch, parent);
    // The lambda captures c, parent and d by reference. It runs at frame 2, while exec(d) is still
    // on the stack inside this iteration, so the references are still valid.
    atFrame(2, [&] { c.release(parent, d); });
    EXPECT_EQ(exec(d), 4) << c.what;
    EXPECT_LT(frames, kMaxFrames) << c.what;
    // The observer reads null once the dialog has been destroyed, so all three ways end with the
    // dialog gone after exec returns.
    EXPECT_EQ(kxObserver_getPtr(watch), nullptr) << c.what;
    // In the first and third cases the parent survives and is deleted here. In the second case it
    // has already died.
    if (kxObserver_getPtr(parentWatch)) kxTree_deleteChild(root, parent);
    kxOOP_release(watch);
    kxOOP_release(parentWatch);
  }
}

// These are globals because the clock and the slots are captureless lambdas turned into function
// pointers with unary plus, and such lambdas cannot capture locals.
kxInt64 fakeNow = 0;
int ticks = 0;
kxDialog* ticked = nullptr;

TEST_F(Dialog, TimersKeepFiringWhileTheDialogIsOpen) {
  kxTimersThread_setClock(+[] { return fakeNow; });
  fakeNow = 1000;
  ticks = 0;
  kxApplication* app = kxApplication_ctor(nullptr, true);
  kxTimer* timer = kxTimer_ctor(nullptr, true);
  kxTimer_setTicks(timer, 2000);
  ticked = make<kxDialog>(root, {0, 0, 200, 100});
  // Each frame's sigBeginLoop moves the fake clock forward by 1000 while the timer interval is
  // 2000, so ticks keep coming while the dialog runs. The third tick ends the dialog with 6.
  kxSigSlot_connect(
      manager, "sigBeginLoop", idle, "clock", +[](kxObject*) { fakeNow += 1000; });
  kxSigSlot_connect(
      timer, "tick", idle, "tick", +[](kxObject*) {
        if (++ticks == 3) kxDialog_done(ticked, 6);
      });
  kxTimer_start(timer);
  EXPECT_EQ(exec(ticked), 6);
  EXPECT_EQ(ticks, 3);
  kxTimer_stop(timer);
  kxTree_deleteChild(root, ticked);
  kxOOP_release(timer);
  kxOOP_release(app);
  // Clears the fake clock so it is not left installed for later tests.
  kxTimersThread_setClock(nullptr);
}

TEST_F(Dialog, AQuitWhileTheDialogRunsEndsItsLoop) {
  kxApplication* app = kxApplication_ctor(nullptr, true);
  // The application is marked as running so that terminate has a running application to end. Its
  // quit ends the dialog's loop with answer 0, well before the safety net.
  app->running = true;
  kxDialog* d = make<kxDialog>(root, {0, 0, 200, 100});
  atFrame(2, [app] { kxApplication_terminate(app, 0); });
  EXPECT_EQ(exec(d), 0);
  EXPECT_LT(frames, kMaxFrames);
  kxTree_deleteChild(root, d);
  kxOOP_release(app);
}

TEST_F(Dialog, WithoutAParentOrAMainWindowExecAnswersAtOnce) {
  // With no parent and no main window, exec answers the held result without running a frame, and
  // the dialog stays hidden. The main widget is restored afterwards for TearDown.
  kxGuiManager_setMainWidget(manager, nullptr);
  kxDialog* d = newDialog();
  d->result = 2;
  EXPECT_EQ(exec(d), 2);
  EXPECT_EQ(frames, 0);
  EXPECT_FALSE(kxWidget_isVisible(d));
  kxOOP_release(d);
  kxGuiManager_setMainWidget(manager, root);
}

TEST_F(Dialog, CreatedHiddenFocusableTitledDialogWithItsFlags) {
  kxDialog* d = newDialog();
  EXPECT_FALSE(kxWidget_isVisible(d));
  EXPECT_TRUE(kxWidget_isFocusable(d));
  EXPECT_STREQ(kxString_get(kxWindow_getTitle(d)), "Dialog");
  EXPECT_EQ(d->windowFlags, 0xb1u);
  EXPECT_EQ(d->result, 0);
  kxOOP_release(d);
}

TEST(EventLoop, WithoutAGuiManagerTheLoopEndsAtOnce) {
  kxEventLoop* loop = kxEventLoop_ctor(nullptr, true);
  EXPECT_FALSE(kxBaseEventLoop_start(loop));
  EXPECT_FALSE(kxBaseEventLoop_isRunning(loop));
  // processEvents can still be called on a loop that failed to start.
  kxBaseEventLoop_processEvents(loop);
  kxOOP_release(loop);
}

template <class W>
W* copyOf(W* object) {
  // Builds a blank object of the object's own runtime class through its class record's newop, then
  // clones the source into it.
  return static_cast<W*>(kxBaseClass_clone(object, object->classRecord->classFunctions->newop()));
}

// A copy is a dialog at its creation values and shares no holder with its source: both are
// released on their own.
TEST_F(Dialog, CopiesOfDialogsStartAfreshWithTheirOwnTitleMenuAndLoop) {
  kxDialog* d = newDialog();
  // Clearing a flag on the source shows that the copy does not take its window flags: it has the
  // creation value 0xb1.
  kxWindow_setWindowFlag(d, kxWindowFlag_Border, false);
  kxDialog* copy = copyOf(d);
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(kxString_get(kxWindow_getTitle(copy)), "Dialog");
  EXPECT_NE(kxWindow_getTitle(copy), kxWindow_getTitle(d));
  EXPECT_NE(copy->titleMenu, d->titleMenu);
  EXPECT_EQ(kxWidget_getNumActions(copy->titleMenu), 3);
  EXPECT_NE(copy->eventLoop, d->eventLoop);
  EXPECT_EQ(copy->windowFlags, 0xb1u);
  EXPECT_TRUE(kxWidget_isFocusable(copy));
  EXPECT_FALSE(kxWidget_isVisible(copy));
  // The source is released before the copy runs. The copy, parented to root, then runs its own
  // loop and answers 1 to Return.
  kxOOP_release(d);
  kxTree_addChild(root, copy);
  pushKey(kxEventType_KeyPress, kxKey_Return);
  EXPECT_EQ(exec(copy), 1);
  kxTree_deleteChild(root, copy);
}

}  // namespace
