/*
 * Builds the example's main window and reports each event on standard output through
 * kxExampleWindow_say. create adds two buttons at the fixed rects from the header and builds a
 * popup menu that the window holds but does not parent. It then connects the button clicks, the
 * menu's actionActivated and the GUI manager's sigEndLoop to the window's slots. Menu items are
 * told apart only by their text, which is matched against the same constants used to build them.
 * Opening the dialog builds a new one each time and prints the answer that kxDialog_exec returns.
 */
#include "kxExampleWindow.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "kxAction.h"
#include "kxApplication.h"
#include "kxDialog.h"
#include "kxGuiManager.h"
#include "kxMenu.h"
#include "kxPushButton.h"
#include "kxString.h"

KX_DEFINE_CLASS(kxExampleWindow)

namespace {

// These labels are also the items' identities: slotMenuItem compares the activated action's text
// with these same strings, so a changed label still dispatches correctly.
constexpr const char* kHello = "Say hello";
constexpr const char* kDialog = "Open dialog";
constexpr const char* kQuit = "Quit";

// On a failed construction nothing is added and null is returned; create checks for that.
kxPushButton* addButton(kxExampleWindow* self, const char* text, kxRect rect) {
  kxPushButton* button = kxPushButton_ctor(nullptr, true);
  if (!button) return nullptr;
  kxBaseButton_setText(button, kxString_newString(text));
  kxWidget_setRect(button, &rect);
  kxTree_addChild(self, button);
  return button;
}

void addItem(kxMenu* menu, const char* text) {
  if (kxAction* action = kxAction_ctor(nullptr, true)) {
    kxBaseElement_setText(action, kxString_newString(text));
    kxMenu_addItem(menu, action);
  }
}

// The items are Hello, Dialog, a separator, then Quit; every activation goes to slotMenuItem with
// the chosen action.
kxMenu* makeMenu(kxExampleWindow* self) {
  kxMenu* menu = kxMenu_ctor(nullptr, true);
  if (!menu) return nullptr;
  addItem(menu, kHello);
  addItem(menu, kDialog);
  kxMenu_addSeparator(menu);
  addItem(menu, kQuit);
  kxSigSlot_connect(menu, "actionActivated", self, "slotMenuItem", kxVT(self)->slotMenuItem);
  return menu;
}

// A 200 x 100 dialog with an OK button that accepts it; Escape answers 0 and Return 1.
kxDialog* makeDialog() {
  kxDialog* dialog = kxDialog_ctor(nullptr, true);
  if (!dialog) return nullptr;
  kxWindow_setTitle(dialog, kxString_newString("Example dialog"));
  kxWidget_setSize(dialog, kxSize{200, 100});
  kxPushButton* ok = kxPushButton_ctor(nullptr, true);
  if (ok) {
    kxBaseButton_setText(ok, kxString_newString("OK"));
    kxRect rect{62, 30, 70, 26};
    kxWidget_setRect(ok, &rect);
    kxTree_addChild(dialog, ok);
    // Clicking OK calls the dialog's own accept slot, which is what ends kxDialog_exec.
    kxSigSlot_connect(ok, "click", dialog, "accept", kxVT(dialog)->accept);
  }
  return dialog;
}

}  // namespace

// Each line is flushed because stdout is usually fully buffered when piped, so a script reading it
// could otherwise see lines late.
void kxExampleWindow_say(const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  std::fputs("kxexample: ", stdout);
  std::vprintf(format, arguments);
  std::fputc('\n', stdout);
  std::fflush(stdout);
  va_end(arguments);
}

bool kxExampleWindow::create(kxExampleWindow* self) {
  // Nothing is built unless the base window's create succeeds.
  if (!kxSuper<kxExampleWindow>()->create(self)) return false;
  kxWindow_setTitle(self, kxString_newString("Kestrix example"));
  self->framesReported = 0;
  self->dialogButton = addButton(self, "Open dialog", kxExampleWindow_dialogButton);
  self->menuButton = addButton(self, "Menu", kxExampleWindow_menuButton);
  self->menu = makeMenu(self);
  // Any one failure returns false before a click is connected; the pieces that were made stay in
  // their fields.
  if (!self->dialogButton || !self->menuButton || !self->menu) return false;
  kxSigSlot_connect(self->dialogButton, "click", self, "slotOpenDialog", kxVT(self)->slotOpenDialog);
  kxSigSlot_connect(self->menuButton, "click", self, "slotOpenMenu", kxVT(self)->slotOpenMenu);
  // slotFrameDone removes this connection itself after the first frame.
  kxSigSlot_connect(self->guiManager, "sigEndLoop", self, "slotFrameDone", kxVT(self)->slotFrameDone);
  return true;
}

void kxExampleWindow::destroy(kxExampleWindow* self) {
  // The menu is closed first in case it is still popped up, then released, and the field is
  // cleared.
  if (self->menu) kxWidget_close(self->menu);
  kxOOP_release(self->menu);
  self->menu = nullptr;
  kxSuper<kxExampleWindow>()->destroy(self);
}

void kxExampleWindow::slotOpenDialog(kxExampleWindow*) {
  // The dialog is only held in this local, so every call builds and discards a fresh one.
  kxDialog* dialog = makeDialog();
  if (!dialog) return;
  kxExampleWindow_say("dialog open");
  kxSigSlot_hold(dialog);
  kxInt32 answer = kxDialog_exec(dialog);
  kxExampleWindow_say("dialog answered %d", answer);
  kxTree_setParent(dialog, nullptr);
  kxSigSlot_endHold(dialog);
}

void kxExampleWindow::slotOpenMenu(kxExampleWindow* self) {
  // The menu opens 2 units below the button's bottom edge: x = 180, y = 20 + 30 + 2 = 52.
  const kxRect& at = kxExampleWindow_menuButton;
  kxMenu_popupAt(self->menu, at.x, at.y + at.h + 2);
  kxExampleWindow_say("menu open");
}

// Text that matches none of the three labels only produces the report line.
void kxExampleWindow::slotMenuItem(kxExampleWindow* self, kxAction* action) {
  const char* text = kxString_get(kxBaseElement_getText(action));
  kxExampleWindow_say("menu item \"%s\"", text);
  if (std::strcmp(text, kHello) == 0) {
    kxExampleWindow_say("hello");
  } else if (std::strcmp(text, kDialog) == 0) {
    // This goes through the same slot as the dialog button, so both paths print the same lines.
    kxExampleWindow_slotOpenDialog(self);
  } else if (std::strcmp(text, kQuit) == 0) {
    // Nothing happens when no application object exists.
    if (kxApplication* app = kxApplication_getApplication()) kxApplication_quit(app);
  }
}

// Only the first frame is told: the listener then leaves, so that the idle window can sleep.
void kxExampleWindow::slotFrameDone(kxExampleWindow* self) {
  // create sets framesReported to 0, so this returns at once from the second call on.
  if (self->framesReported) return;
  self->framesReported = 1;
  kxExampleWindow_say("first frame");
  kxSigSlot_disconnectReceiver(self->guiManager, "sigEndLoop", self);
}
