// Byte-order reversal of integers, used by the data stream's big-endian encoding.
// Each function returns its argument with the byte order reversed and never fails.
#pragma once

#include "kxTypes.h"

// The swapped value, sign-extended from 16 bits.
inline kxInt16 kxSwap_kxInt16(kxInt16 value) {
  return static_cast<kxInt16>(__builtin_bswap16(static_cast<kxUInt16>(value)));
}

// The swapped value.
inline kxUInt16 kxSwap_kxUInt16(kxUInt16 value) { return __builtin_bswap16(value); }

// The swapped value.
inline kxInt32 kxSwap_kxInt32(kxInt32 value) {
  return static_cast<kxInt32>(__builtin_bswap32(static_cast<kxUInt32>(value)));
}

// The swapped value.
inline kxUInt32 kxSwap_kxUInt32(kxUInt32 value) { return __builtin_bswap32(value); }

// The swapped value.
inline kxInt64 kxSwap_kxInt64(kxInt64 value) {
  return static_cast<kxInt64>(__builtin_bswap64(static_cast<kxUInt64>(value)));
}

// The swapped value.
inline kxUInt64 kxSwap_kxUInt64(kxUInt64 value) { return __builtin_bswap64(value); }
