#include "kxDialog.h"

#include "kxCloseEvent.h"
#include "kxEventLoop.h"
#include "kxGuiLink.h"
#include "kxKeyEvent.h"
#include "kxKeys.h"
#include "kxObserver.h"
#include "kxString.h"

KX_DEFINE_CLASS(kxDialog)

namespace {

constexpr kxUInt32 kDialogFlags =
    kxWindowFlag_Close | kxWindowFlag_TitleBar | kxWindowFlag_Border | kxWindowFlag_Resizable;

// The parent to centre against: the dialog's own, else the main window it is then given to.
kxWidget* placeIn(kxDialog* self) {
  if (kxWidget* parent = kxWidget_parentWidget(self)) return parent;
  kxWidget* main = kxGuiLink_getMainWidget();
  if (!main || main == self) return nullptr;
  kxTree_addChild(main, self);
  return main;
}

void stopLoop(kxDialog* self) {
  if (self->eventLoop) kxBaseEventLoop_stop(self->eventLoop);
}

// Hands the focus back to the widget that held it before exec, when the dialog still holds it.
void giveFocusBack(kxDialog* self, kxObserver* before) {
  if (!kxWidget_haveInputFocus(self)) return;
  auto* previous = before ? kxOOP_cast<kxWidget>(kxObserver_getPtr(before)) : nullptr;
  kxWidget_releaseFocus(self);
  if (previous) kxWidget_requestFocus(previous);
}

// Every dialog field but the listed ones at its creation value; false without memory.
bool initDialog(kxDialog* self) {
  self->result = 0;
  kxString* title = kxString_ctor(nullptr, true);
  if (!title) {
    kxOOP_release(title);
    return false;
  }
  kxString_set(title, "Dialog");
  kxWindow_setTitle(self, title);
  kxOOP_release(title);
  self->windowFlags = kDialogFlags;
  kxWidget_setVisible(self, false);
  kxWidget_setFocusable(self, true);
  return true;
}

}  // namespace

bool kxDialog::create(kxDialog* self) { return kxFields_create(self) && initDialog(self); }

// A copy starts as a new dialog, with a loop of its own.
kxBaseClass* kxDialog::clone(kxDialog* self, kxDialog* destination) {
  return kxFields_cloneFresh(self, destination) && destination->eventLoop && initDialog(destination) ? destination
                                                                                                     : nullptr;
}

// The release that would delete a held dialog leaves it alive until the hold ends: its exec.
kxUInt32 kxDialog::unRef(kxDialog* self) {
  bool last = self->refCount == 1 && kxSigSlot_isEmitting(self);
  kxUInt32 answer = kxSuper<kxDialog>()->unRef(self);
  if (last) stopLoop(self);
  return answer;
}

void kxDialog::dealloc(kxDialog* self) {
  bool held = self->refCount == 0 && kxSigSlot_isEmitting(self);
  kxSuper<kxDialog>()->dealloc(self);
  if (held) stopLoop(self);
}

void kxDialog::processKeyEvent(kxDialog* self, kxKeyEvent* event) {
  if (kxEvent_getType(event) == kxEventType_KeyPress) {
    if (event->key == kxKey_Escape) {
      kxEvent_consume(event);
      kxDialog_reject(self);
    } else if (event->key == kxKey_Return) {
      kxEvent_consume(event);
      kxDialog_accept(self);
    }
  }
  kxSuper<kxDialog>()->processKeyEvent(self, event);
}

void kxDialog::processCloseEvent(kxDialog* self, kxCloseEvent* event) {
  stopLoop(self);
  kxSuper<kxDialog>()->processCloseEvent(self, event);
}

// The dialog is held for the whole call: whoever releases it meanwhile, it dies only after the
// result has been read.
kxInt32 kxDialog::exec(kxDialog* self) {
  if (!self->eventLoop || kxBaseEventLoop_isRunning(self->eventLoop)) return self->result;
  kxWidget* parent = placeIn(self);
  if (!parent) return self->result;
  kxSigSlot_hold(self);
  kxSize outer = kxWidget_getSize(parent);
  kxSize own = kxWidget_getSize(self);
  kxWidget_setPos(self, kxPoint{outer.w / 2 - own.w / 2, outer.h / 2 - own.h / 2});
  kxObserver* before = kxObserver_ctor(nullptr, true);
  if (before) kxObserver_setPtr(before, kxWidget_getInputFocusedWidget());
  kxWidget_setVisible(self, true);
  kxWidget_moveToTop(self);  // above the siblings added after it
  kxWidget_requestActivate(self);
  kxWidget_requestFocus(self);
  kxBaseEventLoop_start(self->eventLoop);
  giveFocusBack(self, before);
  kxOOP_release(before);
  kxInt32 result = self->result;
  kxSigSlot_endHold(self);
  return result;
}

void kxDialog::accept(kxDialog* self) { kxDialog_done(self, 1); }

void kxDialog::reject(kxDialog* self) { kxDialog_done(self, 0); }

void kxDialog::done(kxDialog* self, kxInt32 value) {
  self->result = value;
  kxWidget_close(self);
}
