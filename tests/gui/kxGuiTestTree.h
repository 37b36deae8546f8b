// What the toolkit's tests share: the module started once, a small widget tree made and released
// per test, a recorder of the signals widgets emit, and a stand-in GUI manager installed through
// kxGuiLink.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "kxEvent.h"
#include "kxGuiLink.h"
#include "kxObject.h"
#include "kxTypedArrays.h"
#include "kxWidget.h"

#include "kxByteColor.h"

// Comparisons and printing of the plain value types in test expectations.
inline bool operator==(const kxRect& a, const kxRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
inline bool operator==(const kxPoint& a, const kxPoint& b) { return a.x == b.x && a.y == b.y; }
inline bool operator==(const kxSize& a, const kxSize& b) { return a.w == b.w && a.h == b.h; }
inline bool operator==(const kxByteColor& a, const kxByteColor& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
inline std::ostream& operator<<(std::ostream& o, const kxRect& r) {
  return o << "(" << r.x << "," << r.y << "," << r.w << "," << r.h << ")";
}
inline std::ostream& operator<<(std::ostream& o, const kxPoint& p) { return o << "(" << p.x << "," << p.y << ")"; }
inline std::ostream& operator<<(std::ostream& o, const kxSize& s) { return o << s.w << "x" << s.h; }
inline std::ostream& operator<<(std::ostream& o, const kxByteColor& c) {
  return o << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

// One emitted signal: its name, the emitter's test name and, for mouse events, the position.
struct kxGuiTestSignal {
  std::string signal;
  std::string widget;
  int x = 0;
  int y = 0;
  bool operator==(const kxGuiTestSignal&) const = default;
};
std::ostream& operator<<(std::ostream& out, const kxGuiTestSignal& s);

// Records every event signal of the widgets it watches, naming each widget as given.
class kxGuiTestRecorder {
 public:
  kxGuiTestRecorder();
  ~kxGuiTestRecorder();
  void watch(kxWidget* widget, const char* name);
  // The name given to the widget, or "?".
  std::string nameOf(kxBaseClass* widget) const;
  // When set, the signal of that name consumes the event at the widget of that name.
  void consumeAt(const char* signal, const char* widget);

  std::vector<kxGuiTestSignal> log;

 private:
  kxObject* receiver_;
};

// A GUI manager for tests: a main widget, the capture widget, the queued events, the tooltip.
struct kxGuiTestManager {
  kxGuiTestManager();
  ~kxGuiTestManager();
  kxWidget* main = nullptr;
  kxWidget* capture = nullptr;
  std::vector<kxEvent*> queue;
  std::string tipShown;
  int tipsHidden = 0;

 private:
  const kxGuiLinkOps* previous_;
};

// The module started before the first test.
class kxGuiTest : public testing::Test {
 protected:
  static void SetUpTestSuite();
  void TearDown() override;
  // A new widget of class W (owned by the caller, or by the parent it is given) at rect.
  template <class W = kxWidget>
  static W* make(kxWidget* parent, kxRect rect) {
    W* w = kxClassEngine<W>::construct(nullptr, true);
    if (parent) kxTree_addChild(parent, w);
    kxWidget_setRect(w, &rect);
    return w;
  }
  // Mouse, key and plain events (owned by the caller) with the source set.
  static kxEvent* mouse(kxWidget* source, kxInt32 type, int x, int y);
  static kxEvent* key(kxWidget* source, kxInt32 type);
  static kxEvent* plain(const char* className, kxWidget* source, kxInt32 type);
};

struct kxGuiManager;

// A real GUI manager over a main widget: events pushed into its queue, frames run by its loop.
// Leaves no hover or focus behind when it goes.
class kxGuiTestLoop {
 public:
  explicit kxGuiTestLoop(kxWidget* main);
  ~kxGuiTestLoop();
  void mouse(kxInt32 type, int x, int y, kxUInt32 buttons = 1);
  void key(kxInt32 type, kxInt32 code, kxInt32 character = -1);
  // Pushes a press and release of each character, then runs one frame.
  void type(const char* text);
  void frame();
  kxGuiManager* manager = nullptr;
};

struct kxBaseDecorator;

// Makes the "kestrix" decorator the default while it lives, then puts the previous one back, so
// the defaults the application set stay as they were for the next test.
class kxGuiTestKestrixLook {
 public:
  kxGuiTestKestrixLook();
  ~kxGuiTestKestrixLook();

 private:
  kxBaseDecorator* previous_ = nullptr;
};

// The widgets of a class (by name) under root, in tree order, cast to W.
template <class W>
std::vector<W*> kxGuiTest_childrenOf(kxTree* root, const char* className) {
  kxPtrArray* all = kxPtrArray_ctor(nullptr, true);
  kxTree_getAllChildren(root, className, all);
  std::vector<W*> out;
  for (kxInt32 i = 0; i < kxContainer_getSize(all); ++i) out.push_back(static_cast<W*>(kxArray_getAt(all, i)));
  kxOOP_release(all);
  return out;
}

// The widget's rectangle in the coordinates of its tree's root.
inline kxRect kxGuiTest_placeOf(kxWidget* widget) {
  kxPoint at = kxWidget_getAbsolutePos(widget);
  kxSize size = kxWidget_getSize(widget);
  return {at.x, at.y, size.w, size.h};
}
