/*
 * An action owns a tooltip and a shortcut string, keeps a submenu pointer it does not own, and has
 * a separator flag. create makes the strings, clone gives the copy its own strings, and destroy
 * releases them. Checking a checkable action emits "toggled", and doAction emits "activated" with
 * the action.
 */
#include "kxAction.h"

#include "kxGuiStrings.h"
#include "kxString.h"

KX_DEFINE_CLASS(kxAction)

bool kxAction::create(kxAction* self) {
  // The string fields are nulled before the base create runs, so they hold no stale values if it
  // fails.
  self->tooltip = self->shortcut = nullptr;
  if (!kxSuper<kxAction>()->create(self)) return false;
  self->menu = nullptr;
  self->separator = 0;
  self->tooltip = kxString_ctor(nullptr, true);
  self->shortcut = kxString_ctor(nullptr, true);
  // Creation fails when either string could not be made.
  return self->tooltip && self->shortcut;
}

// The copy gets its own strings; the submenu stays shared, as it is not owned.
kxBaseClass* kxAction::clone(kxAction* self, kxAction* destination) {
  if (!kxSuper<kxAction>()->clone(self, destination)) return nullptr;
  destination->tooltip = kxGuiStrings_copy(self->tooltip);
  destination->shortcut = kxGuiStrings_copy(self->shortcut);
  return destination;
}

void kxAction::destroy(kxAction* self) {
  kxOOP_release(self->tooltip);
  kxOOP_release(self->shortcut);
  self->tooltip = self->shortcut = nullptr;
  kxSuper<kxAction>()->destroy(self);
}

void kxAction::setChecked(kxAction* self, bool checked) {
  kxSuper<kxAction>()->setChecked(self, checked);
  // The emitted state is read back from the element after the base set, not taken from the
  // argument. A non-checkable action emits nothing.
  if (kxBaseElement_getCheckable(self)) kxSigSlot_emit(self, "toggled", kxBaseElement_getChecked(self));
}

void kxAction::setMenu(kxAction* self, kxMenu* menu) { self->menu = menu; }

kxMenu* kxAction::getMenu(kxAction* self) { return self->menu; }

void kxAction::setSeparator(kxAction* self, bool separator) { self->separator = separator; }

bool kxAction::isSeparator(kxAction* self) { return self->separator != 0; }

void kxAction::doAction(kxAction* self) { kxSigSlot_emit(self, "activated", self); }

void kxAction::setToolTip(kxAction* self, kxString* text) {
  if (text && self->tooltip) kxBaseClass_assign(self->tooltip, text);
}

kxString* kxAction::getToolTip(kxAction* self) { return self->tooltip; }

void kxAction::setShortcut(kxAction* self, kxString* text) {
  if (text && self->shortcut) kxBaseClass_assign(self->shortcut, text);
}

kxString* kxAction::getShortcut(kxAction* self) { return self->shortcut; }
