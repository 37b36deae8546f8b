#include "kxAction.h"

#include "kxObserver.h"
#include "kxString.h"

KX_DEFINE_CLASS(kxAction)

bool kxAction::create(kxAction* self) {
  self->separator = 0;
  return kxFields_create(self);
}

void kxAction::setChecked(kxAction* self, bool checked) {
  kxSuper<kxAction>()->setChecked(self, checked);
  if (kxBaseElement_getCheckable(self)) kxSigSlot_emit<"toggled">(self, kxBaseElement_getChecked(self));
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

void kxAction::doAction(kxAction* self) { kxSigSlot_emit<"activated">(self, self); }

void kxAction::setToolTip(kxAction* self, kxString* text) {
  if (text && self->tooltip) kxBaseClass_assign(self->tooltip, text);
}

kxString* kxAction::getToolTip(kxAction* self) { return self->tooltip; }

void kxAction::setShortcut(kxAction* self, kxString* text) {
  if (text && self->shortcut) kxBaseClass_assign(self->shortcut, text);
}

kxString* kxAction::getShortcut(kxAction* self) { return self->shortcut; }
