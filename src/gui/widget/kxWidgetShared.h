// What the widget's sources share: the class-wide widget state and the safe walk over a widget's
// children. Not for use outside the widget's own sources.
#pragma once

#include <vector>

#include "kxWidget.h"

struct kxTimer;

// The class-wide widget state; no pointer owns its widget.
struct kxWidgetGlobals {
  kxWidget* inputFocusWidget = nullptr;
  kxWidget* mouseFocusWidget = nullptr;
  kxWidget* activeWidget = nullptr;
  // Shared by every widget, made by the first create; lives as long as the application's timers.
  kxTimer* tipHideTimer = nullptr;
};
extern kxWidgetGlobals kxWidget_globals;

// The children of a widget as they were when the walk began, each kept alive until the walk ends:
// code run for one child may add, remove, re-parent or release any of them. Visit each with
// forEach, which skips the children that left the parent meanwhile.
class kxWidgetChildren {
 public:
  explicit kxWidgetChildren(kxWidget* parent);
  ~kxWidgetChildren();
  kxWidgetChildren(const kxWidgetChildren&) = delete;
  kxWidgetChildren& operator=(const kxWidgetChildren&) = delete;

  template <class F>
  void forEach(F&& visit) {
    for (kxWidget* child : *this) {
      if (child->parent == parent_) visit(child);
    }
  }

 private:
  kxWidget* const* begin() const { return spill_.empty() ? inline_ : spill_.data(); }
  kxWidget* const* end() const { return begin() + count_; }
  void add(kxWidget* child);

  static constexpr size_t kInline = 32;
  kxWidget* parent_;
  kxWidget* inline_[kInline];
  std::vector<kxWidget*> spill_;
  size_t count_ = 0;
};

// Keeps an object alive for a scope although code run meanwhile releases it: a deletion that came
// meanwhile happens at the end of the scope. Null is ignored.
class kxWidgetHold {
 public:
  explicit kxWidgetHold(kxSigSlot* object) : object_(object) { kxSigSlot_hold(object_); }
  ~kxWidgetHold() { kxSigSlot_endHold(object_); }
  kxWidgetHold(const kxWidgetHold&) = delete;
  kxWidgetHold& operator=(const kxWidgetHold&) = delete;

 private:
  kxSigSlot* object_;
};

// Emits the signal with the event and answers the event's consumed flag afterwards; no signal
// (null) only answers the flag.
bool kxWidget_emitEvent(kxWidget* widget, const char* signal, kxEvent* event);
