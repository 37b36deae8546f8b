#include "kxTextStream.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "kxBaseIO.h"
#include "kxCu.h"

KX_DEFINE_TYPED_STREAM(kxTextStream)

namespace {

constexpr int kxSmallLine = 16;
constexpr int kxIntLine = 32;
constexpr int kxWideLine = 256;

// Writes all of count bytes to the open device; false when any of them was not written.
bool writeAll(kxTextStream* self, const void* bytes, kxInt64 count) {
  kxBaseIO* io = kxBaseStream_openIO(self);
  return io && count >= 0 && kxBaseIO_writeBytes(io, bytes, count) == count;
}

// Formats one value into a zeroed buffer of Size bytes and writes the text.
template <int Size, class V>
bool writeText(kxTextStream* self, const char* format, V value) {
  char text[Size] = {};
  kxCu_sfmt(text, format, value);
  return writeAll(self, text, static_cast<kxInt64>(std::strlen(text)));
}

// Reads one line of at most Size - 1 characters and parses it into a P; the destination receives
// the parsed value's low bits only when a value was converted.
template <int Size, class P, class D>
bool readText(kxTextStream* self, const char* format, D* destination) {
  kxBaseIO* io = kxBaseStream_openIO(self);
  if (!io || !destination) return false;
  char line[Size] = {};
  P parsed{};
  if (kxBaseIO_readLine(io, line, Size) == 0 || std::sscanf(line, format, &parsed) != 1) return false;
  const D value = static_cast<D>(parsed);
  std::memcpy(destination, &value, sizeof(D));
  return true;
}

}  // namespace

// The bool's byte as a number, without normalising it.
bool kxTextStream::writeBool(kxTextStream* self, bool value) {
  kxUInt8 byte = 0;
  std::memcpy(&byte, &value, 1);
  return writeText<kxSmallLine>(self, "%d\n", static_cast<int>(byte));
}

// The low byte of the number is stored as it is: a bool read back may hold any byte value.
bool kxTextStream::readBool(kxTextStream* self, bool* destination) {
  return readText<kxSmallLine, int>(self, "%d", reinterpret_cast<kxUInt8*>(destination));
}

bool kxTextStream::writeInt(kxTextStream* self, kxInt32 value) {
  return writeText<kxIntLine>(self, "%d\n", static_cast<int>(value));
}

bool kxTextStream::readInt(kxTextStream* self, kxInt32* destination) {
  return readText<kxIntLine, int>(self, "%d", destination);
}

bool kxTextStream::writeUInt(kxTextStream* self, kxUInt32 value) {
  return writeText<kxIntLine>(self, "%ud\n", static_cast<unsigned>(value));
}

bool kxTextStream::readUInt(kxTextStream* self, kxUInt32* destination) {
  return readText<kxIntLine, unsigned>(self, "%ud", destination);
}

bool kxTextStream::writeInt8(kxTextStream* self, kxInt8 value) {
  return writeText<kxSmallLine>(self, "%d\n", static_cast<int>(value));
}

bool kxTextStream::readInt8(kxTextStream* self, kxInt8* destination) {
  return readText<kxSmallLine, int>(self, "%d", destination);
}

bool kxTextStream::writeUInt8(kxTextStream* self, kxUInt8 value) {
  return writeText<kxSmallLine>(self, "%ud\n", static_cast<unsigned>(value));
}

bool kxTextStream::readUInt8(kxTextStream* self, kxUInt8* destination) {
  return readText<kxSmallLine, unsigned>(self, "%ud", destination);
}

bool kxTextStream::writeInt16(kxTextStream* self, kxInt16 value) {
  return writeText<kxIntLine>(self, "%d\n", static_cast<int>(value));
}

bool kxTextStream::readInt16(kxTextStream* self, kxInt16* destination) {
  return readText<kxIntLine, int>(self, "%d", destination);
}

bool kxTextStream::writeUInt16(kxTextStream* self, kxUInt16 value) {
  return writeText<kxIntLine>(self, "%ud\n", static_cast<unsigned>(value));
}

bool kxTextStream::readUInt16(kxTextStream* self, kxUInt16* destination) {
  return readText<kxIntLine, unsigned>(self, "%ud", destination);
}

bool kxTextStream::writeInt32(kxTextStream* self, kxInt32 value) { return kxTextStream::writeInt(self, value); }

bool kxTextStream::readInt32(kxTextStream* self, kxInt32* destination) {
  return kxTextStream::readInt(self, destination);
}

bool kxTextStream::writeUInt32(kxTextStream* self, kxUInt32 value) { return kxTextStream::writeUInt(self, value); }

bool kxTextStream::readUInt32(kxTextStream* self, kxUInt32* destination) {
  return kxTextStream::readUInt(self, destination);
}

bool kxTextStream::writeInt64(kxTextStream* self, kxInt64 value) {
  return writeText<kxWideLine>(self, "%" PRId64 "\n", value);
}

bool kxTextStream::readInt64(kxTextStream* self, kxInt64* destination) {
  return readText<kxWideLine, kxInt64>(self, "%" SCNd64, destination);
}

// All 64 bits as a signed number: values of 2^63 and above are written negative.
bool kxTextStream::writeUInt64(kxTextStream* self, kxUInt64 value) {
  return kxTextStream::writeInt64(self, static_cast<kxInt64>(value));
}

bool kxTextStream::readUInt64(kxTextStream* self, kxUInt64* destination) {
  return readText<kxWideLine, kxInt64>(self, "%" SCNd64, destination);
}

// The uid's 32 bits as a signed number: uids of 2^31 and above are written negative.
bool kxTextStream::writeUid(kxTextStream* self, kxUid value) {
  return kxTextStream::writeInt(self, static_cast<kxInt32>(value));
}

bool kxTextStream::readUid(kxTextStream* self, kxUid* destination) {
  return readText<kxIntLine, int>(self, "%d", destination);
}

bool kxTextStream::writeFloat(kxTextStream* self, kxFloat value) { return writeText<kxWideLine>(self, "%g\n", value); }

bool kxTextStream::readFloat(kxTextStream* self, kxFloat* destination) {
  return readText<kxWideLine, double>(self, "%lg", destination);
}

bool kxTextStream::writeBytes(kxTextStream* self, const void* address, kxInt64 n) { return writeAll(self, address, n); }

kxInt64 kxTextStream::readBytes(kxTextStream* self, void* address, kxInt64 n) {
  kxBaseIO* io = kxBaseStream_openIO(self);
  return io ? kxBaseIO_readBytes(io, address, n) : 0;
}

bool kxTextStream::writeRawBytes(kxTextStream* self, const void* address, kxInt64 n) {
  return writeAll(self, address, n);
}

kxInt64 kxTextStream::readRawBytes(kxTextStream* self, void* address, kxInt64 n) {
  return kxTextStream::readBytes(self, address, n);
}

bool kxTextStream::writeChar(kxTextStream* self, char byte) {
  kxBaseIO* io = kxBaseStream_openIO(self);
  return io && kxBaseIO_writeChar(io, byte);
}

bool kxTextStream::readChar(kxTextStream* self, char* destination) {
  kxBaseIO* io = kxBaseStream_openIO(self);
  return io && destination && kxBaseIO_readChar(io, destination);
}
