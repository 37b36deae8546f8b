/*
 * Serializes a proxy as its source link followed by its target link, and passes sets and gets
 * straight through to those links. Every method first checks that the link objects exist and
 * answers false, null or 0 without them.
 */
#include "kxSelectionProxy.h"

KX_DEFINE_CLASS(kxSelectionProxy)

bool kxSelectionProxy::write(kxSelectionProxy* self, kxDataStream* stream) {
  // Both links are checked before anything is written, so a missing target writes nothing at all;
  // read takes the links in this same order.
  return self->source && self->target && kxBaseClass_writeObject(self->source, stream) &&
         kxBaseClass_writeObject(self->target, stream);
}

// The version argument is not used.
bool kxSelectionProxy::read(kxSelectionProxy* self, kxDataStream* stream, kxUInt32) {
  return self->source && self->target && kxBaseClass_readObject(self->source, stream) &&
         kxBaseClass_readObject(self->target, stream);
}

// Without a source link object, the call does nothing.
void kxSelectionProxy::setSource(kxSelectionProxy* self, kxBaseClass* object) {
  if (self->source) kxObserverLink_setPtr(self->source, object);
}

void kxSelectionProxy::setTarget(kxSelectionProxy* self, kxBaseClass* object) {
  if (self->target) kxObserverLink_setPtr(self->target, object);
}

kxBaseClass* kxSelectionProxy::getSource(kxSelectionProxy* self) {
  return self->source ? kxObserverLink_getPtr(self->source) : nullptr;
}

kxBaseClass* kxSelectionProxy::getTarget(kxSelectionProxy* self) {
  return self->target ? kxObserverLink_getPtr(self->target) : nullptr;
}

// 0 stands for no link object, the same uid a null object records.
kxUid kxSelectionProxy::getSourceUid(kxSelectionProxy* self) {
  return self->source ? kxObserverLink_getPtrUid(self->source) : 0;
}

kxUid kxSelectionProxy::getTargetUid(kxSelectionProxy* self) {
  return self->target ? kxObserverLink_getPtrUid(self->target) : 0;
}
