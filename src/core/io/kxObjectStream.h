// Helpers for the blocks that classes write into the object stream: counts read from a stream
// are checked against the bytes that remain before anything is allocated for them.
#pragma once

#include "kxDataStream.h"

// Bytes between the stream's position and its end; -1 when the device cannot tell.
kxInt64 kxObjectStream_remaining(kxDataStream* stream);

// False for a negative count, or when count items of at least bytesEach bytes cannot fit in
// what remains of the stream.
bool kxObjectStream_countFits(kxDataStream* stream, kxInt32 count, kxInt64 bytesEach);

// The fewest bytes a nested object can take in a stream (name, chain of one, size, version).
inline constexpr kxInt64 kxObjectStream_minObjectBytes = 4 + 2 + 4 + 4 + 2 + 4 + 4;
