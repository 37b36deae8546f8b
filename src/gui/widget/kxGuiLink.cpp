/*
 * Forwards each widget request to the GUI manager's installed table of function pointers. Every
 * call checks both the table and its one entry, so a missing table or a null entry gives the same
 * "no GUI manager" result.
 */
#include "kxGuiLink.h"

#include "kxEvent.h"

namespace {
const kxGuiLinkOps* installed = nullptr;

// The installed op, or null when there is none.
template <class F>
F op(F kxGuiLinkOps::*entry) {
  // Reads one entry through a pointer to member, so every forwarding function shares the null
  // check on the table.
  return installed ? installed->*entry : nullptr;
}
}  // namespace

const kxGuiLinkOps* kxGuiLink_install(const kxGuiLinkOps* ops) {
  const kxGuiLinkOps* previous = installed;
  installed = ops;
  return previous;
}

bool kxGuiLink_hasManager() { return installed != nullptr; }

kxWidget* kxGuiLink_getMainWidget() {
  auto fn = op(&kxGuiLinkOps::getMainWidget);
  return fn ? fn() : nullptr;
}

bool kxGuiLink_pushEvent(kxEvent* event) {
  if (!event) return false;
  auto fn = op(&kxGuiLinkOps::pushEvent);
  if (!fn) {
    // The event is released here so that ownership leaves the caller on both paths.
    kxOOP_release(event);
    return false;
  }
  fn(event);
  return true;
}

void kxGuiLink_captureMouse(kxWidget* widget) {
  if (auto fn = op(&kxGuiLinkOps::captureMouse)) fn(widget);
}

void kxGuiLink_rescheduleTooltip() {
  if (auto fn = op(&kxGuiLinkOps::rescheduleTooltip)) fn();
}

void kxGuiLink_widgetGone(kxWidget* widget) {
  if (auto fn = op(&kxGuiLinkOps::widgetGone)) fn(widget);
}

void kxGuiLink_showToolTip(const kxRect* at, kxString* text) {
  if (auto fn = op(&kxGuiLinkOps::showToolTip)) fn(at, text);
}

void kxGuiLink_hideToolTip() {
  if (auto fn = op(&kxGuiLinkOps::hideToolTip)) fn();
}

kxPoint kxGuiLink_tipPosition() {
  auto fn = op(&kxGuiLinkOps::tipPosition);
  // Without a tipPosition entry, the origin is answered.
  return fn ? fn() : kxPoint{0, 0};
}

void kxGuiLink_requestRepaint() {
  if (auto fn = op(&kxGuiLinkOps::requestRepaint)) fn();
}
