// The widget's input focus and its shortcut table, and the search of a shortcut event from the
// target up to the main widget.
#include "kxFocusEvent.h"
#include "kxGuiLink.h"
#include "kxReference.h"
#include "kxShortcut.h"
#include "kxShortcutEvent.h"
#include "kxTypedMaps.h"
#include "kxWidgetShared.h"

namespace {

// Hands a focus event of that type about the widget straight to its processFocusEvent.
void sendFocusEvent(kxWidget* self, kxInt32 type) {
  kxFocusEvent* event = kxFocusEvent_ctor(nullptr, true);
  if (!event) return;
  kxEvent_setType(event, type);
  kxEvent_setSource(event, self);
  kxWidget_processFocusEvent(self, event);
  kxOOP_release(event);
}

// The shortcut the table holds for that text, or null.
kxShortcut* shortcutFor(kxWidget* self, kxString* text) {
  if (!text || !self->shortcuts) return nullptr;
  auto* holder = static_cast<kxReference*>(kxMap_findValue(self->shortcuts, text));
  return holder ? kxOOP_cast<kxShortcut>(kxReference_getPtr(holder)) : nullptr;
}

// Makes the table's entry of the text hold the shortcut, replacing the entry there was.
void enterShortcut(kxWidget* self, kxString* text, kxShortcut* shortcut) {
  kxReference* holder = kxReference_ctor(nullptr, true);
  if (!holder || !self->shortcuts) {
    kxOOP_release(holder);
    return;
  }
  kxReference_setPtr(holder, shortcut);
  kxMap_pop(self->shortcuts, text);
  kxMap_push(self->shortcuts, text, holder);
  kxOOP_release(holder);
}

}  // namespace

kxWidget* kxWidget::requestFocus(kxWidget* self) {
  kxWidget* previous = kxWidget_globals.inputFocusWidget;
  if (!kxWidget_isFocusable(self) || previous == self) return previous;
  if (previous) {
    kxWidgetHold hold(previous);
    if (!kxWidget_releaseFocus(previous)) return previous;
  }
  kxWidgetHold hold(self);
  kxWidget_globals.inputFocusWidget = self;
  sendFocusEvent(self, kxEventType_FocusIn);
  return previous;
}

bool kxWidget::releaseFocus(kxWidget* self) {
  sendFocusEvent(self, kxEventType_FocusOut);
  kxWidget_globals.inputFocusWidget = nullptr;
  return true;
}

void kxWidget::clearFocus(kxWidget*) {}

kxShortcut* kxWidget::addShortcut(kxWidget* self, kxString* text) {
  if (kxShortcut* existing = shortcutFor(self, text)) return existing;
  if (!text || !self->shortcuts) return nullptr;
  kxShortcut* made = kxShortcut_ctor(nullptr, true);
  if (!made) return nullptr;
  kxShortcut_setKeySequence(made, text);
  enterShortcut(self, text, made);  // the table's reference is then the only one
  kxShortcut* entered = shortcutFor(self, text);
  if (entered != made) kxOOP_release(made);
  return entered;
}

void kxWidget::addShortcutObject(kxWidget* self, kxShortcut* shortcut) {
  if (shortcut) enterShortcut(self, kxShortcut_getKeySequence(shortcut), shortcut);
}

void kxWidget::removeShortcut(kxWidget* self, kxString* text) {
  if (text && self->shortcuts) kxMap_pop(self->shortcuts, text);
}

bool kxWidget_handleShortcutEvent(kxWidget* widget, kxShortcutEvent* event) {
  kxShortcut* shortcut = widget && event ? shortcutFor(widget, kxShortcutEvent_getKeySequence(event)) : nullptr;
  if (!shortcut) return false;
  kxWidgetHold hold(shortcut);
  kxSigSlot_emit<"activated">(shortcut, shortcut);
  kxEvent_consume(event);
  return true;
}

// From the target up to the main widget, then the main widget itself, also when the target lies
// outside its tree.
void kxWidget::processShortcutEvent(kxWidget* self, kxShortcutEvent* event) {
  kxWidget* main = kxGuiLink_getMainWidget();
  for (kxWidget* w = self; w && w != main; w = kxWidget_parentWidget(w)) {
    if (kxWidget_handleShortcutEvent(w, event)) return;
  }
  kxWidget_handleShortcutEvent(main, event);
}
