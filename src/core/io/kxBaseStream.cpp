/*
 * Forwards positioning and line and string calls from a stream to the device behind its weak
 * pointer, answering fixed fallbacks when that pointer reads null. setByteArray builds a memory
 * device, and setIO swaps devices, releasing the stream's own device only when it is replaced.
 */
#include "kxBaseStream.h"

#include "kxBuffer.h"
#include "kxObserver.h"

KX_DEFINE_CLASS(kxBaseStream)

namespace {

// Calls the device operation in slot Op, or answers fallback without a device.
template <auto Op, class R, class... A>
R forward(kxBaseStream* self, R fallback, A... args) {
  kxBaseIO* io = kxBaseStream_getIO(self);
  // Op is a slot of the device's vtable; the device is read afresh on each call, so a deleted
  // device yields the fallback.
  return io ? (kxVT(io)->*Op)(io, args...) : fallback;
}

// Drops the stream's hold on the device it made.
void releaseOwnDevice(kxBaseStream* self) {
  kxBuffer* owned = self->ownDevice;
  // Cleared before the release, so the field never points at a device the release may have freed.
  self->ownDevice = nullptr;
  kxOOP_release(owned);
}

}  // namespace

void kxBaseStream::setIO(kxBaseStream* self, kxBaseIO* device) {
  // Without the observer there is nothing to retarget, and the own device is kept.
  if (!self->device) return;
  kxObserver_setPtr(self->device, device);
  // Setting the own device again keeps it; any other device drops it.
  if (device != self->ownDevice) releaseOwnDevice(self);
}

kxBaseIO* kxBaseStream::getIO(kxBaseStream* self) { return kxBaseStream_device(self); }

void kxBaseStream::setByteArray(kxBaseStream* self, kxByteArray* array) {
  kxBuffer* buffer = kxBuffer_ctor(nullptr, true);
  if (!buffer || !self->device) {
    kxOOP_release(buffer);
    return;
  }
  kxBuffer_setByteArray(buffer, array);
  kxBaseIO_open(buffer, "w+");
  kxBaseClass_ref(buffer);
  // ownDevice is assigned only after setIO: assigned first, setIO would see the new buffer as the
  // own device and not release the previous one.
  kxBaseStream_setIO(self, buffer);
  self->ownDevice = buffer;
}

// A stream without a device counts as at its end, so read loops stop.
bool kxBaseStream::isAtEnd(kxBaseStream* self) { return forward<&kxBaseIO_VT::isAtEnd>(self, true); }

bool kxBaseStream::goToBegin(kxBaseStream* self) { return forward<&kxBaseIO_VT::goToBegin>(self, false); }

bool kxBaseStream::goToEnd(kxBaseStream* self) { return forward<&kxBaseIO_VT::goToEnd>(self, false); }

bool kxBaseStream::goTo(kxBaseStream* self, kxInt64 offset) { return forward<&kxBaseIO_VT::goTo>(self, false, offset); }

bool kxBaseStream::goToAbs(kxBaseStream* self, kxInt64 offset) {
  return forward<&kxBaseIO_VT::goToAbs>(self, false, offset);
}

kxInt64 kxBaseStream::getPos(kxBaseStream* self) { return forward<&kxBaseIO_VT::getPos>(self, kxInt64{0}); }

kxInt64 kxBaseStream::readLine(kxBaseStream* self, char* buffer, kxInt64 size) {
  return forward<&kxBaseIO_VT::readLine>(self, kxInt64{0}, buffer, size);
}

kxInt64 kxBaseStream::writeLine(kxBaseStream* self, const char* text) {
  return forward<&kxBaseIO_VT::writeLine>(self, kxInt64{0}, text);
}

kxInt64 kxBaseStream::readString(kxBaseStream* self, char* buffer, kxInt64 size) {
  return forward<&kxBaseIO_VT::readString>(self, kxInt64{0}, buffer, size);
}

kxInt64 kxBaseStream::writeString(kxBaseStream* self, const char* text) {
  return forward<&kxBaseIO_VT::writeString>(self, kxInt64{0}, text);
}

kxBaseIO* kxBaseStream_openIO(kxBaseStream* stream) {
  kxBaseIO* io = stream ? kxBaseStream_getIO(stream) : nullptr;
  return io && kxBaseIO_isOpen(io) ? io : nullptr;
}
