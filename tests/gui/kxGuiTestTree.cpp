#include "kxGuiTestTree.h"

#include <map>
#include <ostream>
#include <utility>

#include "kxBaseDecorator.h"
#include "kxGuiDefaults.h"
#include "kxGuiManager.h"
#include "kxKeyEvent.h"
#include "kxKeys.h"
#include "kxMouseEvent.h"
#include "kxapp.h"
#include "kxgui.h"

namespace {

// Signal names by index: record<I> reports kSignals[I], and connectAll connects kSignals[I] to a
// slot of the same name, so reordering this table changes which name each slot logs.
constexpr const char* kSignals[] = {
    "mouseMoved", "mouseEntered", "mouseLeaved", "mouseDragged", "mousePressed", "mouseDoublePressed",
    "mouseReleased", "mouseWheel", "keyPress", "keyRelease", "focusIn", "focusOut", "move", "resize", "show",
    "hide", "activate", "deactivate", "closed", "tip", "shortcut", "quitted"};

// The recorder being built or used; when it is null, record still runs but logs nothing and names
// every sender "?".
kxGuiTestRecorder* recording = nullptr;
// Test names by widget pointer, filled by watch and cleared when a recorder is destroyed.
std::map<kxBaseClass*, std::string> names;
// The (signal, widget name) pair set by consumeAt; record consumes an event only when both parts
// match.
std::pair<std::string, std::string> consumer;

// One slot per signal index, because the slot itself does not carry the signal's name. It builds
// an entry from the sender's test name and, for mouse events only, the position. Other events keep
// (0,0). For example, after consumeAt("mousePressed", "ok"), record<4> fired by the widget named
// "ok" consumes the event before logging it.
template <int I>
void record(kxObject* receiver, kxEvent* event) {
  // The names map is keyed by kxBaseClass*, so the sender is cast to that type for the lookup.
  auto* sender = reinterpret_cast<kxBaseClass*>(kxSigSlot_getSender(receiver));
  kxGuiTestSignal s{kSignals[I], recording ? recording->nameOf(sender) : "?"};
  if (auto* m = kxOOP_cast<kxMouseEvent>(event)) {
    s.x = m->x;
    s.y = m->y;
  }
  if (consumer.first == s.signal && consumer.second == s.widget) kxEvent_consume(event);
  if (recording) recording->log.push_back(s);
}

// The fold expression makes one connect call per index, from 0 through N-1.
template <int... I>
void connectAll(kxWidget* widget, kxObject* receiver, std::integer_sequence<int, I...>) {
  (kxSigSlot_connect(widget, kSignals[I], receiver, kSignals[I], &record<I>), ...);
}

// The test manager whose fields the kTestOps lambdas read and write. It is null outside one, so
// the ops must only run while a kxGuiTestManager lives.
kxGuiTestManager* manager = nullptr;

// The entries fill kxGuiLinkOps in field order: main widget, posted events appended to the queue
// (which the manager then owns), capture, the tooltip text, a count of hides, and a fixed (0,0)
// position.
const kxGuiLinkOps kTestOps = {
    [] { return manager->main; },
    [](kxEvent* event) { manager->queue.push_back(event); },
    [](kxWidget* widget) { manager->capture = widget; },
    nullptr,
    [](kxWidget* widget) {
      // Releasing a widget that does not hold the capture leaves the capture as it is.
      if (manager->capture == widget) manager->capture = nullptr;
    },
    [](const kxRect*, kxString* text) { manager->tipShown = kxString_get(text); },
    [] { ++manager->tipsHidden; },
    [] { return kxPoint{0, 0}; },
    nullptr,
};

}  // namespace

// Prints as signal@widget(x,y), for example "mousePressed@ok(3,4)", so gtest failure messages show
// whole entries.
std::ostream& operator<<(std::ostream& out, const kxGuiTestSignal& s) {
  return out << s.signal << "@" << s.widget << "(" << s.x << "," << s.y << ")";
}

kxGuiTestRecorder::kxGuiTestRecorder() : receiver_(kxObject_ctor(nullptr, true)) { recording = this; }

// Clears the shared names and consumer so the next test's recorder starts empty.
kxGuiTestRecorder::~kxGuiTestRecorder() {
  kxOOP_release(receiver_);
  recording = nullptr;
  names.clear();
  consumer = {};
}

// Watching the same pointer again replaces its name.
void kxGuiTestRecorder::watch(kxWidget* widget, const char* name) {
  names[widget] = name;
  // kSignals has 22 names, so this connects record<0> through record<21>.
  connectAll(widget, receiver_, std::make_integer_sequence<int, std::size(kSignals)>{});
}

std::string kxGuiTestRecorder::nameOf(kxBaseClass* widget) const {
  auto found = names.find(widget);
  return found == names.end() ? "?" : found->second;
}

// Only one consumer is kept; a later call replaces the earlier one.
void kxGuiTestRecorder::consumeAt(const char* signal, const char* widget) { consumer = {signal, widget}; }

// Keeps the ops that were installed before, so the destructor can put them back.
kxGuiTestManager::kxGuiTestManager() {
  manager = this;
  previous_ = kxGuiLink_install(&kTestOps);
}

// The queued events are owned here and released before the previous ops are restored.
kxGuiTestManager::~kxGuiTestManager() {
  for (kxEvent* event : queue) kxOOP_release(event);
  kxGuiLink_install(previous_);
  manager = nullptr;
}

// Starts the app and GUI class modules once for each suite.
void kxGuiTest::SetUpTestSuite() {
  kxappClassInit();
  kxguiClassInit();
}

// No test leaves a focus, hover or active widget behind for the next one.
void kxGuiTest::TearDown() {
  EXPECT_EQ(kxWidget_getInputFocusedWidget(), nullptr);
  EXPECT_EQ(kxWidget_getMouseFocusedWidget(), nullptr);
}

// A left-button mouse event with no modifiers; the caller releases it.
kxEvent* kxGuiTest::mouse(kxWidget* source, kxInt32 type, int x, int y) {
  kxMouseEvent* e = kxMouseEvent_ctor(nullptr, true);
  kxMouseEvent_mouseEvent(e, source, type, 0, kxMouseButton_Left, x, y);
  return e;
}

// Always a fixed key code with the character 'a'; only the type and source vary.
kxEvent* kxGuiTest::key(kxWidget* source, kxInt32 type) {
  kxKeyEvent* e = kxKeyEvent_ctor(nullptr, true);
  kxKeyEvent_keyEvent(e, type, 0, 65, 'a');
  kxEvent_setSource(e, source);
  return e;
}

// className must name an event class, since the new object is used as a kxEvent without a check.
kxEvent* kxGuiTest::plain(const char* className, kxWidget* source, kxInt32 type) {
  auto* e = reinterpret_cast<kxEvent*>(kxOOP_newFromName(className));
  kxEvent_setType(e, type);
  kxEvent_setSource(e, source);
  return e;
}

kxGuiTestLoop::kxGuiTestLoop(kxWidget* main) {
  manager = kxGuiManager_ctor(nullptr, true);
  kxGuiManager_setMainWidget(manager, main);
}

// Releases the focus and moves the pointer to (-5,-5), above and left of the origin, then runs a
// frame to deliver these before the manager goes. This lets kxGuiTest::TearDown find no focused or
// hovered widget.
kxGuiTestLoop::~kxGuiTestLoop() {
  if (kxWidget* focus = kxWidget_getInputFocusedWidget()) kxWidget_releaseFocus(focus);
  mouse(kxEventType_MouseMove, -5, -5);
  frame();
  kxOOP_release(manager);
}

// The event has no source; only the position and the buttons are given.
void kxGuiTestLoop::mouse(kxInt32 type, int x, int y, kxUInt32 buttons) {
  kxMouseEvent* e = kxMouseEvent_ctor(nullptr, true);
  kxMouseEvent_mouseEvent(e, nullptr, type, 0, buttons, x, y);
  kxGuiManager_pushEvent(manager, e);
}

void kxGuiTestLoop::key(kxInt32 type, kxInt32 code, kxInt32 character) {
  kxKeyEvent* e = kxKeyEvent_ctor(nullptr, true);
  kxKeyEvent_keyEvent(e, type, 0, code, character);
  kxGuiManager_pushEvent(manager, e);
}

// All characters go into the queue with no key code and are delivered in one frame; empty text
// just runs a frame.
void kxGuiTestLoop::type(const char* text) {
  for (const char* c = text; *c; ++c) {
    key(kxEventType_KeyPress, kxKey_Unknow, *c);
    key(kxEventType_KeyRelease, kxKey_Unknow, *c);
  }
  frame();
}

void kxGuiTestLoop::frame() { kxGuiManager_loop(manager); }

// The previous decorator is referenced so it survives being replaced until the destructor restores
// it.
kxGuiTestKestrixLook::kxGuiTestKestrixLook() {
  previous_ = kxGuiDefaults_getDecorator();
  if (previous_) kxBaseClass_ref(previous_);
  kxGuiDefaults_setDecorator(kxBaseDecorator_newDecoratorFromName("kestrix"));
}

// When there was no previous decorator, "kestrix" stays set.
kxGuiTestKestrixLook::~kxGuiTestKestrixLook() {
  if (!previous_) return;
  kxGuiDefaults_setDecorator(previous_);
  kxBaseClass_unRef(previous_);
}
