// kxBuffer: an IO device over a kxByteArray in memory. The device keeps one extra byte, the end
// marker, as the array's last element: L data bytes make an array of L + 1 elements, index L is
// the end position and no read ever returns the marker. The device never checks the marker's
// value, so an array filled by other code has its last byte taken as the marker. An empty array
// has its end at 0. Positions run from 0 to the end position; arrays are 32-bit, so a device
// holds less than 2^31 bytes.
//
// The device never owns its array: it refers to it through a weak pointer and behaves as closed
// once the array is deleted. The open mode is recorded only; reading and writing are allowed
// whatever it says.
#pragma once

#include <cstdint>
#include <cstring>

#include "kxBaseIO.h"
#include "kxObserver.h"
#include "kxTypedArrays.h"

struct kxBuffer;
struct kxObserver;

// The end marker's value, written after the data.
inline constexpr kxByte __bufeof__ = 0xFF;

#define kxBuffer_METHODS(X, C)                                                                   \
  KX_DEVICE_OPERATIONS(X, C)                                                                     \
  /* Attaches the array (null detaches) and rewinds; the open mode is kept. The caller keeps the \
     array. */                                                                                   \
  X(C, NEW, void, setByteArray, kxByteArray* array)                                              \
  /* The attached array, or null (none attached, or deleted since); owned elsewhere. */          \
  X(C, NEW, kxByteArray*, getByteArray)
#define kxBuffer_FIELDS(X, C) X(C, WEAK, kxByteArray, byteArray)
struct kxBuffer : kxBaseIO {
  KX_MEMBERS(kxBuffer, kxBaseIO)
  KX_FIELDS(kxBuffer)
  kxInt64 position;
};

KX_CLASS(kxBuffer)

// The typed streams' way to a memory device, one value at a time. A device that is exactly a
// kxBuffer (a subclass keeps its own operations), open and over a live array is served in line:
// bytes before the end marker or within the array's room are copied in place, bytes past that
// grow the array by one direct call. Any other device gets its own readBytes/writeBytes. Both
// answer what those would answer.

// The array of a plain kxBuffer device that is open; null for any other device or state.
inline kxByteArray* kxBuffer_plainArray(kxBaseIO* device) {
  if (device->classRecord != &kxBufferClass_Inst || !kxBaseIO_hasOpenMode(device)) return nullptr;
  const kxObserver* observer = static_cast<kxBuffer*>(device)->byteArray;
  return observer ? static_cast<kxByteArray*>(observer->target) : nullptr;
}

// Stores count (> 0) bytes from source (not null) at the position of an open buffer over the live
// array when that needs no call: the bytes fall before the end marker, or within the array's room
// (the marker then moves behind them). False, nothing changed, when the array must grow.
inline bool kxBuffer_storeInPlace(kxBuffer* buffer, kxByteArray* array, const void* source, kxInt64 count) {
  const kxInt64 at = buffer->position;
  const kxInt64 end = at + count;
  const bool pastMarker = end >= array->count;
  if (pastMarker && (end >= INT32_MAX || !kxArray_growInRoom(array, static_cast<kxInt32>(end + 1)))) return false;
  auto* bytes = static_cast<kxByte*>(array->data);
  std::memcpy(bytes + at, source, static_cast<size_t>(count));
  if (pastMarker) bytes[end] = __bufeof__;
  buffer->position = end;
  return true;
}

// kxBuffer_storeInPlace, growing the array when it must; the count stored, 0 when the array
// cannot grow that far.
kxInt64 kxBuffer_store(kxBuffer* buffer, kxByteArray* array, const void* source, kxInt64 count);

// Writes count (> 0, small) bytes from source (not null) at the device's position; the count
// written. Callers that keep the value in a register try kxBuffer_storeInPlace first themselves.
kxInt64 kxBuffer_put(kxBaseIO* device, const void* source, kxInt64 count);

// Reads count (> 0) bytes at the position of an open buffer over the live array into destination
// (not null) when all of them lie before the end marker; false, nothing read, otherwise.
inline bool kxBuffer_takeInPlace(kxBuffer* buffer, const kxByteArray* array, void* destination, kxInt64 count) {
  const kxInt64 at = buffer->position;
  if (at + count >= array->count) return false;
  std::memcpy(destination, static_cast<const kxByte*>(array->data) + at, static_cast<size_t>(count));
  buffer->position = at + count;
  return true;
}
