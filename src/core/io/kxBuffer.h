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

#include "kxBaseIO.h"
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
struct kxBuffer : kxBaseIO {
  KX_MEMBERS(kxBuffer, kxBaseIO)
  kxObserver* byteArray;
  kxInt64 position;
};

KX_CLASS(kxBuffer)

