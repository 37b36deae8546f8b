/*
 * Turns mouse presses and releases, and the Space key, into "click", and keeps the checked state
 * of checkable buttons. A file-wide pointer names the button that holds the mouse press in
 * progress. A release clicks only when that pointer is this button and the pointer is inside it.
 * setPressed(false) clears the pointer, whichever button calls it, and destroy clears it when it
 * names the dying button. Checking an auto-exclusive button unchecks its sibling buttons under the
 * same tree parent.
 */
#include "kxBaseButton.h"

#include "kxControls.h"
#include "kxEvent.h"
#include "kxImage.h"
#include "kxKeyEvent.h"
#include "kxKeys.h"
#include "kxMouseEvent.h"
#include "kxString.h"

KX_DEFINE_CLASS(kxBaseButton)

namespace {

// Shared by every button: at most one mouse press is in progress at a time.
kxBaseButton* _pressedbutton_ = nullptr;

// A checkable button toggles on every release; an auto-exclusive one stays checked.
void toggleOnRelease(kxBaseButton* self) {
  // A non-checkable button's checked flag is never touched on release.
  if (!kxBaseButton_isCheckable(self)) return;
  // An auto-exclusive button calls setChecked(true) again. That still unchecks its siblings and
  // emits "toggled"(true). Any other checkable button flips its state.
  kxBaseButton_setChecked(self, self->autoExclusive ? true : !self->checked);
}

}  // namespace

kxBaseButton* kxBaseButton_pressedButton() { return _pressedbutton_; }

bool kxBaseButton::create(kxBaseButton* self) {
  if (!kxFields_create(self)) return false;
  self->imageSize = {-1, -1};
  self->pressed = self->checked = self->checkable = self->autoExclusive = 0;
  // Focusable, so the requestFocus on a mouse press can give it the focus.
  kxWidget_setFocusable(self, true);
  return true;
}

void kxBaseButton::destroy(kxBaseButton* self) {
  // So kxBaseButton_pressedButton never answers a destroyed button.
  if (_pressedbutton_ == self) _pressedbutton_ = nullptr;
  kxFields_destroy(self);
}

void kxBaseButton::processMouseEvent(kxBaseButton* self, kxMouseEvent* event) {
  switch (kxEvent_getType(event)) {
    case kxEventType_MouseEnter:
      // Enter presses the button again only when it still holds the press in progress.
      if (_pressedbutton_ == self) {
        kxEvent_consume(event);
        kxBaseButton_setPressed(self, true);
      }
      break;
    case kxEventType_MouseLeave:
      kxEvent_consume(event);
      // setPressed(false) also clears the button in progress, so the press no longer belongs to
      // this button after a leave.
      kxBaseButton_setPressed(self, false);
      break;
    case kxEventType_MousePress:
      kxEvent_consume(event);
      // Records this button as the press holder before showing it pressed.
      _pressedbutton_ = self;
      kxWidget_requestFocus(self);
      kxBaseButton_setPressed(self, true);
      break;
    case kxEventType_MouseRelease: {
      kxEvent_consume(event);
      // Receivers run while the button still shows pressed: they defer deleting it.
      if (_pressedbutton_ == self && kxWidget_pointIn(self, event->x, event->y)) kxSigSlot_emit<"click">(self);
      kxBaseButton_setPressed(self, false);
      // The toggle runs on every release, whether or not "click" was emitted.
      toggleOnRelease(self);
      _pressedbutton_ = nullptr;
      break;
    }
    default:
      break;
  }
  // Every mouse event reaches the base class, consumed or not.
  kxSuper<kxBaseButton>()->processMouseEvent(self, event);
}

void kxBaseButton::processKeyEvent(kxBaseButton* self, kxKeyEvent* event) {
  if (kxKeyEvent_getKey(event) == kxKey_Space) {
    kxInt32 type = kxEvent_getType(event);
    if (type == kxEventType_KeyPress) {
      kxBaseButton_setPressed(self, true);
      kxEvent_consume(event);
    } else if (type == kxEventType_KeyRelease) {
      // A Space release clicks only if nothing unpressed the button since the Space press.
      if (kxBaseButton_isPressed(self)) {
        kxBaseButton_setPressed(self, false);
        kxEvent_consume(event);
        kxSigSlot_emit<"click">(self);
      }
      // Checkable buttons toggle on every Space release, even without a click.
      toggleOnRelease(self);
    }
  }
  // Every key event, Space included, reaches the base class.
  kxSuper<kxBaseButton>()->processKeyEvent(self, event);
}

void kxBaseButton::setPressed(kxBaseButton* self, bool pressed) {
  self->pressed = pressed;
  // A true value does not make this button the press holder; only a mouse press does that.
  if (!pressed) _pressedbutton_ = nullptr;
}

bool kxBaseButton::isPressed(kxBaseButton* self) { return self->pressed; }

void kxBaseButton::setImage(kxBaseButton* self, kxImage* image) { kxControls_shareImage(self, &self->image, image); }

kxImage* kxBaseButton::getImage(kxBaseButton* self) { return self->image; }

void kxBaseButton::setText(kxBaseButton* self, kxString* text) { kxControls_copyText(self, self->text, text); }

kxString* kxBaseButton::getText(kxBaseButton* self) { return self->text; }

void kxBaseButton::setChecked(kxBaseButton* self, bool checked) {
  // Non-checkable buttons ignore the call and emit nothing.
  if (!kxBaseButton_isCheckable(self)) return;
  self->checked = checked;
  // A parent is fetched only when checking an auto-exclusive button, so unchecking never walks the
  // siblings.
  kxTree* parent = checked && self->autoExclusive ? kxTree_getParent(self) : nullptr;
  for (kxInt32 i = 0; parent && i < kxTree_getChildCount(parent); ++i) {
    auto* sibling = kxOOP_cast<kxBaseButton>(kxTree_getChildAt(parent, i));
    // Each sibling's setChecked(false) emits its own "toggled"(false), even when it was already
    // unchecked. Non-checkable siblings ignore it. For radio buttons A, B and C, checking B emits
    // A false, then C false, then B true.
    if (sibling && sibling != self) kxBaseButton_setChecked(sibling, false);
  }
  // Emitted even when the value did not change.
  kxSigSlot_emit<"toggled">(self, bool(self->checked));
}

// A checked flag left over after setCheckable(false) reads as unchecked.
bool kxBaseButton::isChecked(kxBaseButton* self) { return self->checkable && self->checked; }

bool kxBaseButton::isCheckable(kxBaseButton* self) { return self->checkable; }

// Does not clear the checked flag.
void kxBaseButton::setCheckable(kxBaseButton* self, bool checkable) { self->checkable = checkable; }

bool kxBaseButton::isAutoExclusive(kxBaseButton* self) { return self->autoExclusive; }

void kxBaseButton::setAutoExclusive(kxBaseButton* self, bool exclusive) { self->autoExclusive = exclusive; }

void kxBaseButton::setImageSize(kxBaseButton* self, kxSize size) { self->imageSize = size; }

kxSize kxBaseButton::getImageSize(kxBaseButton* self) { return self->imageSize; }
