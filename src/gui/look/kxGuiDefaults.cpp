/*
 * Keeps the toolkit defaults in one file-level struct. The palette is made on first get, and the
 * decorator is held by a counted reference. The font is held through an observer that loses a dead
 * font, and the cursors and icon through reference holders made on the first set.
 * kxGuiDefaults_release drops them all and restores the initial values.
 */
#include "kxGuiDefaults.h"

#include "kxBaseDecorator.h"
#include "kxFont.h"
#include "kxImage.h"
#include "kxObserver.h"
#include "kxPalette.h"
#include "kxReference.h"

namespace {

struct Defaults {
  kxPalette* palette = nullptr;
  kxBaseDecorator* decorator = nullptr;
  kxObserver* font = nullptr;
  kxReference* cursor = nullptr;
  kxReference* overrideCursor = nullptr;
  kxReference* icon = nullptr;
  bool cursorVisible = true;
};
Defaults defaults;

// The holder in slot, made on first use.
template <class H>
H* holder(H*& slot) {
  // A failed construct leaves the slot null, and the setters then do nothing.
  if (!slot) slot = kxClassEngine<H>::construct(nullptr, true);
  return slot;
}

kxBaseClass* target(kxReference* reference) { return reference ? kxReference_getPtr(reference) : nullptr; }

}  // namespace

kxPalette* kxGuiDefaults_getPalette() {
  if (!defaults.palette) defaults.palette = kxPalette_ctor(nullptr, true);
  return defaults.palette;
}

void kxGuiDefaults_setPalette(kxPalette* palette) {
  // Copying first means a null or uncopyable palette leaves the current one in place.
  kxPalette* copy = kxPalette_copy(palette);
  if (!copy) return;
  kxOOP_release(defaults.palette);
  defaults.palette = copy;
}

kxBaseDecorator* kxGuiDefaults_getDecorator() { return defaults.decorator; }

// The defaults hold a reference of their own, so a decorator that others hold as well outlives its
// replacement as the default.
void kxGuiDefaults_setDecorator(kxBaseDecorator* decorator) {
  if (!decorator || decorator == defaults.decorator) return;
  // The same decorator was turned away above, so releasing the old one here cannot free the new
  // one.
  kxBaseClass_ref(decorator);
  kxOOP_release(defaults.decorator);
  defaults.decorator = decorator;
}

kxFont* kxGuiDefaults_getFont() {
  return defaults.font ? static_cast<kxFont*>(kxObserver_getPtr(defaults.font)) : nullptr;
}

void kxGuiDefaults_setFont(kxFont* font) {
  if (kxObserver* watch = holder(defaults.font)) kxObserver_setPtr(watch, font);
}

kxMouseCursor* kxGuiDefaults_getMouseCursor() {
  return reinterpret_cast<kxMouseCursor*>(target(defaults.cursor));
}

void kxGuiDefaults_setMouseCursor(kxMouseCursor* cursor) {
  if (kxReference* hold = holder(defaults.cursor)) kxReference_setPtr(hold, reinterpret_cast<kxBaseClass*>(cursor));
}

kxMouseCursor* kxGuiDefaults_getOverrideCursor() {
  return reinterpret_cast<kxMouseCursor*>(target(defaults.overrideCursor));
}

void kxGuiDefaults_overrideMouseCursor(kxMouseCursor* cursor) {
  // Clearing while no override holder exists makes none.
  if (!cursor && !defaults.overrideCursor) return;
  if (kxReference* hold = holder(defaults.overrideCursor)) kxReference_setPtr(hold, reinterpret_cast<kxBaseClass*>(cursor));
}

kxImage* kxGuiDefaults_getImageIcon() { return static_cast<kxImage*>(target(defaults.icon)); }

void kxGuiDefaults_setImageIcon(kxImage* image) {
  if (kxReference* hold = holder(defaults.icon)) kxReference_setPtr(hold, image);
}

bool kxGuiDefaults_getCursorVisible() { return defaults.cursorVisible; }

bool kxGuiDefaults_setCursorVisible(bool visible) {
  bool previous = defaults.cursorVisible;
  defaults.cursorVisible = visible;
  return previous;
}

void kxGuiDefaults_release() {
  kxOOP_release(defaults.palette);
  kxOOP_release(defaults.font);
  kxOOP_release(defaults.decorator);
  kxOOP_release(defaults.cursor);
  kxOOP_release(defaults.overrideCursor);
  kxOOP_release(defaults.icon);
  // Resetting to {} nulls every pointer and turns cursorVisible back to true.
  defaults = {};
}
