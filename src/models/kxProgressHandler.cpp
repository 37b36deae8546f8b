/*
 * Forwards each progress call to the interface the handler's target observer points at. When there
 * is no observer or no interface, the call is skipped and the two queries answer 0. create binds
 * the current models manager's interface once. destroy calls end before the fields go, so progress
 * is ended even when the caller never ended it.
 */
#include "kxProgressHandler.h"

#include "kxModelsManager.h"
#include "kxObserver.h"

KX_DEFINE_CLASS(kxProgressHandler)

namespace {

// Looks the interface up through the observer on every call instead of caching a pointer, so an
// interface that has gone is not called.
kxProgressInterface* targetOf(kxProgressHandler* self) {
  return self->target ? static_cast<kxProgressInterface*>(kxObserver_getPtr(self->target)) : nullptr;
}

}  // namespace

bool kxProgressHandler::create(kxProgressHandler* self) {
  if (!kxFields_create(self)) return false;
  // Without a current manager the observer is left unset, and every forwarded call then does
  // nothing.
  if (kxModelsManager* manager = kxModelsManager_getCurrentInstance()) {
    kxObserver_setPtr(self->target, kxModelsManager_getProgressInterface(manager));
  }
  return true;
}

void kxProgressHandler::destroy(kxProgressHandler* self) {
  // Ends the progress while the target field still exists; after kxFields_destroy there would be
  // nothing to forward to.
  kxProgressHandler::end(self);
  kxFields_destroy(self);
}

void kxProgressHandler::setRange(kxProgressHandler* self, kxInt32 minimum, kxInt32 maximum) {
  if (kxProgressInterface* target = targetOf(self)) kxProgressInterface_setRange(target, minimum, maximum);
}

void kxProgressHandler::setInfoText(kxProgressHandler* self, const char* text) {
  if (kxProgressInterface* target = targetOf(self)) kxProgressInterface_setInfoText(target, text);
}

void kxProgressHandler::begin(kxProgressHandler* self) {
  if (kxProgressInterface* target = targetOf(self)) kxProgressInterface_begin(target);
}

void kxProgressHandler::end(kxProgressHandler* self) {
  if (kxProgressInterface* target = targetOf(self)) kxProgressInterface_end(target);
}

void kxProgressHandler::setRefreshInterval(kxProgressHandler* self, kxInt32 interval) {
  if (kxProgressInterface* target = targetOf(self)) kxProgressInterface_setRefreshInterval(target, interval);
}

// With no interface to ask, the answer is 0, meaning not canceled.
kxUInt8 kxProgressHandler::canceled(kxProgressHandler* self) {
  kxProgressInterface* target = targetOf(self);
  return target ? kxProgressInterface_canceled(target) : 0;
}

kxUInt8 kxProgressHandler::progressing(kxProgressHandler* self) {
  kxProgressInterface* target = targetOf(self);
  return target ? kxProgressInterface_progressing(target) : 0;
}

void kxProgressHandler::setValue(kxProgressHandler* self, kxInt32 value) {
  if (kxProgressInterface* target = targetOf(self)) kxProgressInterface_setValue(target, value);
}
