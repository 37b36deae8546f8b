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

// The printf and scanf conversions of the types values are written as.
template <class P>
struct Conversion;
template <>
struct Conversion<int> {
  static constexpr const char* print = "%d\n";
  static constexpr const char* scan = "%d";
};
template <>
struct Conversion<unsigned> {
  static constexpr const char* print = "%ud\n";
  static constexpr const char* scan = "%ud";
};
template <>
struct Conversion<kxInt64> {
  static constexpr const char* print = "%" PRId64 "\n";
  static constexpr const char* scan = "%" SCNd64;
};
template <>
struct Conversion<double> {
  static constexpr const char* print = "%g\n";
  static constexpr const char* scan = "%lg";
};

// A value as a line of text of at most Size - 1 characters, converted to and from a P.
template <int Size, class P>
struct Text {
  template <class T>
  static bool write(kxTextStream* self, T value) {
    return writeText<Size>(self, Conversion<P>::print, static_cast<P>(value));
  }
  template <class T>
  static bool read(kxTextStream* self, T* destination) {
    return readText<Size, P>(self, Conversion<P>::scan, destination);
  }
};

// A character as the device's own character.
struct Character {
  static bool write(kxTextStream* self, char byte) {
    kxBaseIO* io = kxBaseStream_openIO(self);
    return io && kxBaseIO_writeChar(io, byte);
  }
  static bool read(kxTextStream* self, char* destination) {
    kxBaseIO* io = kxBaseStream_openIO(self);
    return io && destination && kxBaseIO_readChar(io, destination);
  }
};

}  // namespace

KX_STREAM_SCALAR(kxTextStream, Bool, bool, kxStreamBoolByte<Text<kxSmallLine, int>>)
KX_STREAM_SCALAR(kxTextStream, Int, kxInt32, Text<kxIntLine, int>)
KX_STREAM_SCALAR(kxTextStream, UInt, kxUInt32, Text<kxIntLine, unsigned>)
KX_STREAM_SCALAR(kxTextStream, Int8, kxInt8, Text<kxSmallLine, int>)
KX_STREAM_SCALAR(kxTextStream, UInt8, kxUInt8, Text<kxSmallLine, unsigned>)
KX_STREAM_SCALAR(kxTextStream, Int16, kxInt16, Text<kxIntLine, int>)
KX_STREAM_SCALAR(kxTextStream, UInt16, kxUInt16, Text<kxIntLine, unsigned>)
KX_STREAM_SCALAR(kxTextStream, Int32, kxInt32, Text<kxIntLine, int>)
KX_STREAM_SCALAR(kxTextStream, UInt32, kxUInt32, Text<kxIntLine, unsigned>)
KX_STREAM_SCALAR(kxTextStream, Int64, kxInt64, Text<kxWideLine, kxInt64>)
// All 64 bits as a signed number: values of 2^63 and above are written negative.
KX_STREAM_SCALAR(kxTextStream, UInt64, kxUInt64, Text<kxWideLine, kxInt64>)
// The uid's 32 bits as a signed number: uids of 2^31 and above are written negative.
KX_STREAM_SCALAR(kxTextStream, Uid, kxUid, Text<kxIntLine, int>)
KX_STREAM_SCALAR(kxTextStream, Float, kxFloat, Text<kxWideLine, double>)
KX_STREAM_SCALAR(kxTextStream, Char, char, Character)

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
