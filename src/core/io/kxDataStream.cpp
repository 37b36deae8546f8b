#include "kxDataStream.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "kxBuffer.h"
#include "kxFile.h"

KX_DEFINE_TYPED_STREAM(kxDataStream)

namespace {

// The host's byte order, asked once: every integer of every stream consults it.
const bool kxHostIsBigEndian = kxGetByteOrdering() != 0;

// The value with its bytes in stream order: most significant first for integers, unless the host
// is big-endian already.
template <class T>
T streamOrder(T value) {
  if constexpr (sizeof(T) == 1) {
    return value;
  } else {
    using Bits = std::conditional_t<sizeof(T) == 2, kxUInt16, std::conditional_t<sizeof(T) == 4, kxUInt32, kxUInt64>>;
    if (kxHostIsBigEndian) return value;
    Bits bits;
    std::memcpy(&bits, &value, sizeof(T));
    if constexpr (sizeof(T) == 2) {
      bits = __builtin_bswap16(bits);
    } else if constexpr (sizeof(T) == 4) {
      bits = __builtin_bswap32(bits);
    } else {
      bits = __builtin_bswap64(bits);
    }
    std::memcpy(&value, &bits, sizeof(T));
    return value;
  }
}

// The value's bytes in one call, out of line so that the common case keeps the value in a register
// and nothing live across a call: a plain file device goes straight to stdio, as its writeBytes
// would; any other device gets its writeBytes.
template <class T>
[[gnu::noinline]] bool putThroughCall(kxBaseIO* io, T value) {
  const auto size = static_cast<kxInt64>(sizeof(T));
  FILE* handle = kxFile_plainHandle(io);
  return (handle ? kxFile_putBytes(handle, &value, size) : kxBuffer_put(io, &value, size)) == size;
}

// Hands the value's bytes to the device in one piece; true when all of them were written. The
// device itself refuses transfers while it is not open, so it is checked once per value.
template <class T>
bool writeRaw(kxDataStream* self, T value) {
  kxBaseIO* io = kxBaseStream_device(self);
  if (!io) return false;
  kxByteArray* array = kxBuffer_plainArray(io);
  return (array && kxBuffer_storeInPlace(static_cast<kxBuffer*>(io), array, &value, sizeof(T))) ||
         putThroughCall(io, value);
}

// A value read whole goes to the destination, in stream order undone when swapped.
template <class T>
bool deliver(T* destination, T value, bool swap) {
  *destination = swap ? streamOrder(value) : value;
  return true;
}

// Reads the value's bytes in one call, out of line like putThroughCall: straight from stdio for a
// plain file device, from readBytes for any other. False, destination untouched, unless all came.
template <class T>
[[gnu::noinline]] bool readThroughCall(kxBaseIO* io, T* destination, bool swap) {
  const auto size = static_cast<kxInt64>(sizeof(T));
  T value{};
  FILE* handle = kxFile_plainHandle(io);
  return (handle ? kxFile_getBytes(handle, &value, size) : kxBaseIO_readBytes(io, &value, size)) == size &&
         deliver(destination, value, swap);
}

// Reads the value's bytes in one piece into a local value; the destination receives it only when
// all of them came.
template <class T>
bool readRaw(kxDataStream* self, T* destination, bool swap) {
  kxBaseIO* io = kxBaseStream_device(self);
  if (!io || !destination) return false;
  kxByteArray* array = kxBuffer_plainArray(io);
  T value;
  if (!array || !kxBuffer_takeInPlace(static_cast<kxBuffer*>(io), array, &value, sizeof(T))) {
    return readThroughCall(io, destination, swap);
  }
  return deliver(destination, value, swap);
}

// A value as its bytes in host order.
struct Raw {
  template <class T>
  static bool write(kxDataStream* self, T value) {
    return writeRaw(self, value);
  }
  template <class T>
  static bool read(kxDataStream* self, T* destination) {
    return readRaw(self, destination, false);
  }
};

// An integer in stream order.
struct Integer {
  template <class T>
  static bool write(kxDataStream* self, T value) {
    return writeRaw(self, streamOrder(value));
  }
  template <class T>
  static bool read(kxDataStream* self, T* destination) {
    return readRaw(self, destination, true);
  }
};

// Blocks go to and from the device in pieces of at most this many bytes: a reversed block passes
// through a buffer of this size.
constexpr kxInt64 kxBlockPiece = 256;

// Writes the n bytes, last first when reversed, a piece per device call; the bytes the device
// takes are those that one call per byte would have stored. False at the first refusal.
bool writeBlock(kxDataStream* self, const void* address, kxInt64 n, bool reversed) {
  kxBaseIO* io = kxBaseStream_openIO(self);
  if (!io || n < 0 || (n > 0 && !address)) return false;
  const char* bytes = static_cast<const char*>(address);
  if (!reversed) return n == 0 || kxBaseIO_writeBytes(io, bytes, n) == n;
  char piece[kxBlockPiece];
  for (kxInt64 done = 0; done < n;) {
    kxInt64 size = std::min(kxBlockPiece, n - done);
    std::reverse_copy(bytes + n - done - size, bytes + n - done, piece);
    if (kxBaseIO_writeBytes(io, piece, size) != size) return false;
    done += size;
  }
  return true;
}

// Reads up to n bytes, filling from the last byte down when reversed, a piece per device call;
// the number of bytes read, which stops at the first byte the device cannot give.
kxInt64 readBlock(kxDataStream* self, void* address, kxInt64 n, bool reversed) {
  kxBaseIO* io = kxBaseStream_openIO(self);
  if (!io || !address || n <= 0) return 0;
  char* bytes = static_cast<char*>(address);
  if (!reversed) return std::max<kxInt64>(kxBaseIO_readBytes(io, bytes, n), 0);
  char piece[kxBlockPiece];
  kxInt64 read = 0;
  while (read < n) {
    kxInt64 want = std::min(kxBlockPiece, n - read);
    kxInt64 got = std::max<kxInt64>(kxBaseIO_readBytes(io, piece, want), 0);
    std::reverse_copy(piece, piece + got, bytes + n - read - got);
    read += got;
    if (got < want) break;
  }
  return read;
}

}  // namespace

KX_STREAM_SCALAR(kxDataStream, Bool, bool, kxStreamBoolByte<Raw>)
KX_STREAM_SCALAR(kxDataStream, Int, kxInt32, Integer)
KX_STREAM_SCALAR(kxDataStream, UInt, kxUInt32, Integer)
KX_STREAM_SCALAR(kxDataStream, Int8, kxInt8, Raw)
KX_STREAM_SCALAR(kxDataStream, UInt8, kxUInt8, Raw)
KX_STREAM_SCALAR(kxDataStream, Int16, kxInt16, Integer)
KX_STREAM_SCALAR(kxDataStream, UInt16, kxUInt16, Integer)
KX_STREAM_SCALAR(kxDataStream, Int32, kxInt32, Integer)
KX_STREAM_SCALAR(kxDataStream, UInt32, kxUInt32, Integer)
KX_STREAM_SCALAR(kxDataStream, Int64, kxInt64, Integer)
KX_STREAM_SCALAR(kxDataStream, UInt64, kxUInt64, Integer)
KX_STREAM_SCALAR(kxDataStream, Uid, kxUid, Integer)
// Host order, not swapped.
KX_STREAM_SCALAR(kxDataStream, Float, kxFloat, Raw)
KX_STREAM_SCALAR(kxDataStream, Char, char, Raw)

bool kxDataStream::writeBytes(kxDataStream* self, const void* address, kxInt64 n) {
  return writeBlock(self, address, n, true);
}

kxInt64 kxDataStream::readBytes(kxDataStream* self, void* address, kxInt64 n) {
  return readBlock(self, address, n, true);
}

bool kxDataStream::writeRawBytes(kxDataStream* self, const void* address, kxInt64 n) {
  return writeBlock(self, address, n, false);
}

kxInt64 kxDataStream::readRawBytes(kxDataStream* self, void* address, kxInt64 n) {
  return readBlock(self, address, n, false);
}
