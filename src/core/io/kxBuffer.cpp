#include "kxBuffer.h"

#include <algorithm>
#include <cstring>

#include "kxObserver.h"

KX_DEFINE_CLASS(kxBuffer)

namespace {

// The attached array while the device is open; null otherwise, and once the array is deleted.
// Every transfer asks, so the device's own mode and weak pointer are read without a call.
kxByteArray* liveArray(kxBuffer* self) {
  return kxBaseIO_hasOpenMode(self) && self->byteArray ? static_cast<kxByteArray*>(self->byteArray->target) : nullptr;
}

kxInt64 sizeOf(const kxByteArray* array) { return array->count; }

// The marker's index, where reading ends; 0 for an empty array.
kxInt64 endOf(const kxByteArray* array) { return std::max<kxInt64>(sizeOf(array) - 1, 0); }

kxByte* bytesOf(const kxByteArray* array) { return static_cast<kxByte*>(array->data); }

// Copies the bytes of a transfer; the common widths of typed values go without a call.
void copyBytes(void* to, const void* from, kxInt64 count) {
  if (count == 4) {
    std::memcpy(to, from, 4);
  } else if (count == 8) {
    std::memcpy(to, from, 8);
  } else {
    std::memcpy(to, from, static_cast<size_t>(count));
  }
}

// Moves to a position of the array (0 to size - 1); false leaves the position as it was.
bool moveTo(kxBuffer* self, kxInt64 position) {
  kxByteArray* array = liveArray(self);
  if (!array || position < 0 || position >= sizeOf(array)) return false;
  self->position = position;
  return true;
}

}  // namespace

bool kxBuffer::create(kxBuffer* self) {
  self->position = 0;
  return kxFields_create(self);
}

kxBaseClass* kxBuffer::clone(kxBuffer* self, kxBuffer* destination) { return kxFields_clone(self, destination); }

void kxBuffer::destroy(kxBuffer* self) { kxFields_destroy(self); }

bool kxBuffer::open(kxBuffer* self, const char* mode) {
  kxBaseIO_close(self);
  if (!kxBuffer_getByteArray(self)) return false;
  kxBaseIO_setOpenMode(self, mode);
  self->position = 0;
  return kxBaseIO_isOpen(self);
}

void kxBuffer::close(kxBuffer* self) {
  self->position = 0;
  kxSuper<kxBuffer>()->close(self);
}

bool kxBuffer::goToBegin(kxBuffer* self) {
  if (!liveArray(self)) return false;
  self->position = 0;
  return true;
}

bool kxBuffer::goToEnd(kxBuffer* self) {
  kxByteArray* array = liveArray(self);
  if (!array) return false;
  self->position = endOf(array);
  return true;
}

bool kxBuffer::goTo(kxBuffer* self, kxInt64 offset) {
  kxInt64 position = 0;
  return !__builtin_add_overflow(self->position, offset, &position) && moveTo(self, position);
}

bool kxBuffer::goToAbs(kxBuffer* self, kxInt64 offset) { return moveTo(self, offset); }

kxInt64 kxBuffer::getPos(kxBuffer* self) { return liveArray(self) ? self->position : 0; }

void kxBuffer::flush(kxBuffer*) {}

bool kxBuffer::isAtEnd(kxBuffer* self) {
  kxByteArray* array = liveArray(self);
  return !array || self->position >= sizeOf(array) - 1;
}

kxInt64 kxBuffer::readBytes(kxBuffer* self, void* destination, kxInt64 count) {
  kxByteArray* array = liveArray(self);
  if (!array || !destination || count < 0 || self->position >= sizeOf(array) - 1) return 0;
  const kxInt64 n = std::min(count, sizeOf(array) - 1 - self->position);
  copyBytes(destination, bytesOf(array) + self->position, n);
  self->position += n;
  return n;
}

// The bytes go in as one block: the array's contents and size are those of storing them one by
// one, without a call per byte.
kxInt64 kxBuffer::writeBytes(kxBuffer* self, const void* source, kxInt64 count) {
  kxByteArray* array = liveArray(self);
  kxInt64 end = 0;
  if (!array || !source || count <= 0 || __builtin_add_overflow(self->position, count, &end)) return 0;
  return kxBuffer_store(self, array, source, count);
}

// After the array grew, the bytes fall before the marker.
kxInt64 kxBuffer_store(kxBuffer* buffer, kxByteArray* array, const void* source, kxInt64 count) {
  if (kxBuffer_storeInPlace(buffer, array, source, count)) return count;
  const kxInt64 end = buffer->position + count;
  if (end >= INT32_MAX || !kxArray_regrow(array, static_cast<kxInt32>(end + 1))) return 0;
  static_cast<kxByte*>(array->data)[end] = __bufeof__;
  return kxBuffer_storeInPlace(buffer, array, source, count) ? count : 0;
}

kxInt64 kxBuffer_put(kxBaseIO* device, const void* source, kxInt64 count) {
  kxByteArray* array = kxBuffer_plainArray(device);
  return array ? kxBuffer_store(static_cast<kxBuffer*>(device), array, source, count)
               : kxBaseIO_writeBytes(device, source, count);
}

void kxBuffer::setByteArray(kxBuffer* self, kxByteArray* array) {
  self->position = 0;
  if (self->byteArray) kxObserver_setPtr(self->byteArray, array);
}

kxByteArray* kxBuffer::getByteArray(kxBuffer* self) {
  return self->byteArray ? static_cast<kxByteArray*>(kxObserver_getPtr(self->byteArray)) : nullptr;
}
