#include "kxAction.h"

#include "kxGuiStrings.h"
#include "kxObserver.h"
#include "kxString.h"

KX_DEFINE_CLASS(kxAction)

bool kxAction::create(kxAction* self) {
  self->tooltip = self->shortcut = nullptr;
  self->menu = nullptr;
  if (!kxSuper<kxAction>()->create(self)) return false;
  self->separator = 0;
  self->menu = kxObserver_ctor(nullptr, true);
  self->tooltip = kxString_ctor(nullptr, true);
  self->shortcut = kxString_ctor(nullptr, true);
  return self->menu && self->tooltip && self->shortcut;
}

// The copy gets its own strings and its own watch on the same submenu, which stays the creator's.
kxBaseClass* kxAction::clone(kxAction* self, kxAction* destination) {
  if (!kxSuper<kxAction>()->clone(self, destination)) return nullptr;
  destination->menu = kxObserver_ctor(nullptr, true);
  if (destination->menu) kxObserver_setPtr(destination->menu, kxObserver_getPtr(self->menu));
  destination->tooltip = kxGuiStrings_copy(self->tooltip);
  destination->shortcut = kxGuiStrings_copy(self->shortcut);
  return destination;
}

void kxAction::destroy(kxAction* self) {
  kxOOP_release(self->menu);
  kxOOP_release(self->tooltip);
  kxOOP_release(self->shortcut);
  self->menu = nullptr;
  self->tooltip = self->shortcut = nullptr;
  kxSuper<kxAction>()->destroy(self);
}

void kxAction::setChecked(kxAction* self, bool checked) {
  kxSuper<kxAction>()->setChecked(self, checked);
  if (kxBaseElement_getCheckable(self)) kxSigSlot_emit(self, "toggled", kxBaseElement_getChecked(self));
}

// Menus are windows, above the widget base: here a menu is known by its class name only. Every
// object starts with the root's header, so a menu and its kxBaseClass share one address.
void kxAction::setMenu(kxAction* self, kxMenu* menu) {
  if (self->menu) kxObserver_setPtr(self->menu, reinterpret_cast<kxBaseClass*>(menu));
}

kxMenu* kxAction::getMenu(kxAction* self) {
  kxBaseClass* menu = self->menu ? kxObserver_getPtr(self->menu) : nullptr;
  return kxOOP_objectIsClassOf(menu, "kxMenu") ? reinterpret_cast<kxMenu*>(menu) : nullptr;
}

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
