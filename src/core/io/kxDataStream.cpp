#include "kxDataStream.h"

#include <algorithm>
#include <cstring>

#include "kxBaseIO.h"

KX_DEFINE_TYPED_STREAM(kxDataStream)

namespace {

// The value with its bytes in stream order: most significant first for integers, unless the host
// is big-endian already.
template <class T>
T streamOrder(T value) {
  if (sizeof(T) == 1 || kxGetByteOrdering() != 0) return value;
  unsigned char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  std::reverse(bytes, bytes + sizeof(T));
  std::memcpy(&value, bytes, sizeof(T));
  return value;
}

// Hands the value's bytes to the device in one call; true when all of them were written.
template <class T>
bool writeRaw(kxDataStream* self, T value) {
  kxBaseIO* io = kxBaseStream_openIO(self);
  return io && kxBaseIO_writeBytes(io, &value, sizeof(T)) == static_cast<kxInt64>(sizeof(T));
}

// Reads the value's bytes in one call into a local value; the destination receives it (in
// stream order undone) only when all of them came.
template <class T>
bool readRaw(kxDataStream* self, T* destination, bool swap) {
  kxBaseIO* io = kxBaseStream_openIO(self);
  T value{};
  if (!io || !destination || kxBaseIO_readBytes(io, &value, sizeof(T)) != static_cast<kxInt64>(sizeof(T))) {
    return false;
  }
  *destination = swap ? streamOrder(value) : value;
  return true;
}

template <class T>
bool writeInteger(kxDataStream* self, T value) {
  return writeRaw(self, streamOrder(value));
}

template <class T>
bool readInteger(kxDataStream* self, T* destination) {
  return readRaw(self, destination, true);
}

// Writes the n bytes through writeChar, last first when reversed; false at the first refusal.
bool writeBlock(kxDataStream* self, const void* address, kxInt64 n, bool reversed) {
  kxBaseIO* io = kxBaseStream_openIO(self);
  if (!io || n < 0 || (n > 0 && !address)) return false;
  const char* bytes = static_cast<const char*>(address);
  for (kxInt64 i = 0; i < n; ++i) {
    if (!kxBaseIO_writeChar(io, bytes[reversed ? n - 1 - i : i])) return false;
  }
  return true;
}

// Reads up to n bytes through readChar, filling from the last byte down when reversed; the
// number of bytes read.
kxInt64 readBlock(kxDataStream* self, void* address, kxInt64 n, bool reversed) {
  kxBaseIO* io = kxBaseStream_openIO(self);
  if (!io || !address || n <= 0) return 0;
  char* bytes = static_cast<char*>(address);
  kxInt64 read = 0;
  while (read < n && kxBaseIO_readChar(io, &bytes[reversed ? n - 1 - read : read])) ++read;
  return read;
}

}  // namespace

// The bool's byte as it is held, without normalising it.
bool kxDataStream::writeBool(kxDataStream* self, bool value) {
  kxUInt8 byte = 0;
  std::memcpy(&byte, &value, 1);
  return writeRaw(self, byte);
}

// The byte is stored as it came: a bool read back may hold any byte value.
bool kxDataStream::readBool(kxDataStream* self, bool* destination) {
  return readRaw(self, reinterpret_cast<kxUInt8*>(destination), false);
}

bool kxDataStream::writeInt(kxDataStream* self, kxInt32 value) { return writeInteger(self, value); }

bool kxDataStream::readInt(kxDataStream* self, kxInt32* destination) { return readInteger(self, destination); }

bool kxDataStream::writeUInt(kxDataStream* self, kxUInt32 value) { return writeInteger(self, value); }

bool kxDataStream::readUInt(kxDataStream* self, kxUInt32* destination) { return readInteger(self, destination); }

bool kxDataStream::writeInt8(kxDataStream* self, kxInt8 value) { return writeRaw(self, value); }

bool kxDataStream::readInt8(kxDataStream* self, kxInt8* destination) { return readRaw(self, destination, false); }

bool kxDataStream::writeUInt8(kxDataStream* self, kxUInt8 value) { return writeRaw(self, value); }

bool kxDataStream::readUInt8(kxDataStream* self, kxUInt8* destination) { return readRaw(self, destination, false); }

bool kxDataStream::writeInt16(kxDataStream* self, kxInt16 value) { return writeInteger(self, value); }

bool kxDataStream::readInt16(kxDataStream* self, kxInt16* destination) { return readInteger(self, destination); }

bool kxDataStream::writeUInt16(kxDataStream* self, kxUInt16 value) { return writeInteger(self, value); }

bool kxDataStream::readUInt16(kxDataStream* self, kxUInt16* destination) { return readInteger(self, destination); }

bool kxDataStream::writeInt32(kxDataStream* self, kxInt32 value) { return writeInteger(self, value); }

bool kxDataStream::readInt32(kxDataStream* self, kxInt32* destination) { return readInteger(self, destination); }

bool kxDataStream::writeUInt32(kxDataStream* self, kxUInt32 value) { return writeInteger(self, value); }

bool kxDataStream::readUInt32(kxDataStream* self, kxUInt32* destination) { return readInteger(self, destination); }

bool kxDataStream::writeInt64(kxDataStream* self, kxInt64 value) { return writeInteger(self, value); }

bool kxDataStream::readInt64(kxDataStream* self, kxInt64* destination) { return readInteger(self, destination); }

bool kxDataStream::writeUInt64(kxDataStream* self, kxUInt64 value) { return writeInteger(self, value); }

bool kxDataStream::readUInt64(kxDataStream* self, kxUInt64* destination) { return readInteger(self, destination); }

bool kxDataStream::writeUid(kxDataStream* self, kxUid value) { return writeInteger(self, value); }

bool kxDataStream::readUid(kxDataStream* self, kxUid* destination) { return readInteger(self, destination); }

// Host order, not swapped.
bool kxDataStream::writeFloat(kxDataStream* self, kxFloat value) { return writeRaw(self, value); }

bool kxDataStream::readFloat(kxDataStream* self, kxFloat* destination) { return readRaw(self, destination, false); }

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

bool kxDataStream::writeChar(kxDataStream* self, char byte) { return writeBlock(self, &byte, 1, false); }

bool kxDataStream::readChar(kxDataStream* self, char* destination) {
  return readBlock(self, destination, 1, false) == 1;
}
