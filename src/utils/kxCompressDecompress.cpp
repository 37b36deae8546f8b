#include "kxCompressDecompress.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "kxBaseIO.h"
#include "kxDataStream.h"
#include "kxTypedArrays.h"

KX_DEFINE_CLASS(kxCompressDecompress)

namespace {

// A byte array counts its elements in 32 bits.
constexpr kxInt64 kMaxArraySize = 0x7fffffff;
// Deflate never expands more than this, so a block announcing more is forged.
constexpr kxInt64 kMaxInflateRatio = 1032;
// Compressed bytes are read in growing pieces so that a forged length costs no more memory than
// the input really holds.
constexpr kxInt64 kReadPiece = 1 << 20;
// Raw length and compressed length in front of every block.
constexpr kxInt64 kBlockFieldsSize = 16;

kxByte* bytesOf(kxByteArray* array) { return static_cast<kxByte*>(kxArray_getData(array)); }

// Grows the array to at least n bytes (never shrinks it); its storage, or null when refused.
kxByte* reserve(kxByteArray* array, kxInt64 n) {
  if (n < 1 || n > kMaxArraySize) return nullptr;
  if (kxContainer_getSize(array) < n && !kxArray_resize(array, static_cast<kxInt32>(n))) return nullptr;
  return bytesOf(array);
}

// The writer's output capacity for n input bytes: n × 1.1 + 12, truncated; -1 when too large.
kxInt64 provisionalSize(kxInt64 n) {
  const double size = static_cast<double>(n) * 1.1 + 12.0;
  return size > static_cast<double>(kMaxArraySize) ? -1 : static_cast<kxInt64>(size);
}

// One deflate and one inflate state for every block of a call: setting zlib up costs more than
// compressing a block of the default size, and a reset state writes what a fresh one would.
struct kxZlibStates {
  z_stream deflater{};
  z_stream inflater{};
  bool deflating = false;
  bool inflating = false;
  kxZlibStates() = default;
  kxZlibStates(const kxZlibStates&) = delete;
  kxZlibStates& operator=(const kxZlibStates&) = delete;
  ~kxZlibStates() {
    if (deflating) deflateEnd(&deflater);
    if (inflating) inflateEnd(&inflater);
  }
};

// Compresses n bytes into one zlib stream of at most capacity bytes; false when it does not fit.
bool deflateInto(kxZlibStates& zlib, const void* source, kxInt64 n, kxByte* destination, kxInt64 capacity,
                 kxInt64* length) {
  z_stream& s = zlib.deflater;
  if (zlib.deflating ? deflateReset(&s) != Z_OK : deflateInit(&s, Z_DEFAULT_COMPRESSION) != Z_OK) return false;
  zlib.deflating = true;
  s.next_in = const_cast<Bytef*>(static_cast<const Bytef*>(source));
  s.avail_in = static_cast<uInt>(n);
  s.next_out = destination;
  s.avail_out = static_cast<uInt>(capacity);
  if (deflate(&s, Z_FINISH) != Z_STREAM_END) return false;
  *length = static_cast<kxInt64>(s.total_out);
  return true;
}

// True only for one complete zlib stream of n bytes that fills exactly rawLength (at least 1) bytes.
bool inflateBlock(kxZlibStates& zlib, const void* source, kxInt64 n, kxByte* destination, kxInt64 rawLength) {
  z_stream& s = zlib.inflater;
  if (zlib.inflating ? inflateReset(&s) != Z_OK : inflateInit(&s) != Z_OK) return false;
  zlib.inflating = true;
  s.next_in = const_cast<Bytef*>(static_cast<const Bytef*>(source));
  s.avail_in = static_cast<uInt>(n);
  s.next_out = destination;
  s.avail_out = static_cast<uInt>(rawLength);
  return inflate(&s, Z_FINISH) == Z_STREAM_END && s.total_out == static_cast<uLong>(rawLength) && s.avail_in == 0;
}

// True only for one complete zlib stream that fills exactly rawLength bytes and uses every input byte.
bool inflateInto(const void* source, kxInt64 n, kxByte* destination, kxInt64 rawLength) {
  uLongf produced = static_cast<uLongf>(rawLength);
  uLong consumed = static_cast<uLong>(n);
  return uncompress2(destination, &produced, static_cast<const Bytef*>(source), &consumed) == Z_OK &&
         produced == static_cast<uLongf>(rawLength) && consumed == static_cast<uLong>(n);
}

// Reads until count bytes came or the device gives nothing more; the number read.
kxInt64 readUpTo(kxBaseIO* device, kxByte* destination, kxInt64 count) {
  kxInt64 total = 0;
  while (total < count) {
    const kxInt64 got = kxBaseIO_readBytes(device, destination + total, count - total);
    if (got <= 0) break;
    total += got;
  }
  return total;
}

// Fills the array's first count bytes from the device, growing it only as bytes arrive.
bool readExactly(kxBaseIO* device, kxByteArray* array, kxInt64 count) {
  kxInt64 filled = 0;
  while (filled < count) {
    const kxInt64 want = std::min(count, filled + std::max(kReadPiece, filled));
    kxByte* data = reserve(array, want);
    if (!data) return false;
    const kxInt64 got = readUpTo(device, data + filled, want - filled);
    filled += got;
    if (filled < want) return false;
  }
  return true;
}

// The two working buffers and the zlib states of one stream call, released on every path.
struct kxBlobBuffers {
  kxByteArray* raw = kxByteArray_ctor(nullptr, true);
  kxByteArray* packed = kxByteArray_ctor(nullptr, true);
  kxZlibStates zlib;
  kxBlobBuffers() = default;
  kxBlobBuffers(const kxBlobBuffers&) = delete;
  kxBlobBuffers& operator=(const kxBlobBuffers&) = delete;
  ~kxBlobBuffers() {
    kxOOP_release(raw);
    kxOOP_release(packed);
  }
  bool made() const { return raw && packed; }
};

bool writeBlock(kxDataStream* output, kxBaseIO* device, const kxByte* raw, kxInt64 n, kxBlobBuffers& buffers) {
  kxByteArray* packed = buffers.packed;
  kxInt64 length = 0;
  return kxDataStream_writeInt64(output, n) &&
         deflateInto(buffers.zlib, raw, n, bytesOf(packed), kxContainer_getSize(packed), &length) &&
         kxDataStream_writeInt64(output, length) && kxBaseIO_writeBytes(device, bytesOf(packed), length) == length;
}

bool writeBlocks(kxDataStream* input, kxDataStream* output, kxInt64 blockSize, kxBlobBuffers& buffers) {
  kxBaseIO* source = kxBaseStream_openIO(input);
  kxBaseIO* sink = kxBaseStream_openIO(output);
  kxByte* raw = reserve(buffers.raw, blockSize);
  const kxInt64 capacity = provisionalSize(blockSize);
  if (!source || !sink || !raw || !reserve(buffers.packed, capacity)) return false;
  while (!kxBaseStream_isAtEnd(input)) {
    const kxInt64 n = readUpTo(source, raw, blockSize);
    if (n == 0) return kxBaseStream_isAtEnd(input);
    if (!writeBlock(output, sink, raw, n, buffers)) return false;
  }
  return true;
}

// Writes the byte count of the blocks between first and the current position at countAt.
bool patchByteCount(kxDataStream* output, kxInt64 countAt, kxInt64 first) {
  const kxInt64 end = kxBaseStream_getPos(output);
  return kxBaseStream_goToAbs(output, countAt) && kxDataStream_writeInt64(output, end - first) &&
         kxBaseStream_goToAbs(output, end);
}

bool readHeader(kxDataStream* input) {
  char line[32] = {};
  return kxBaseStream_readLine(input, line, sizeof line) > 0 && std::strstr(line, kxCompressDecompress_Magic);
}

// A block must lie inside what is left of the byte count and announce a size deflate can produce.
bool blockFits(kxInt64 rawLength, kxInt64 packedLength, kxInt64 remaining) {
  return rawLength >= 1 && rawLength <= kMaxArraySize && packedLength >= 1 && packedLength <= kMaxArraySize &&
         packedLength <= remaining - kBlockFieldsSize && rawLength <= packedLength * kMaxInflateRatio;
}

bool readBlock(kxDataStream* input, kxDataStream* output, kxInt64* remaining, kxBlobBuffers& buffers) {
  kxBaseIO* source = kxBaseStream_openIO(input);
  kxBaseIO* sink = kxBaseStream_openIO(output);
  kxInt64 rawLength = 0;
  kxInt64 packedLength = 0;
  if (!source || !sink || !kxDataStream_readInt64(input, &rawLength) || !kxDataStream_readInt64(input, &packedLength) ||
      !blockFits(rawLength, packedLength, *remaining) || !readExactly(source, buffers.packed, packedLength)) {
    return false;
  }
  kxByte* raw = reserve(buffers.raw, rawLength);
  if (!raw || !inflateBlock(buffers.zlib, bytesOf(buffers.packed), packedLength, raw, rawLength)) return false;
  if (kxBaseIO_writeBytes(sink, raw, rawLength) != rawLength) return false;
  *remaining -= kBlockFieldsSize + packedLength;
  return true;
}

}  // namespace

bool kxCompressDecompress::compressData(kxClassRecord*, const void* source, kxInt64 length, kxByteArray* output) {
  const kxInt64 capacity = provisionalSize(length);
  kxInt64 produced = 0;
  kxZlibStates zlib;
  if ((!source && length > 0) || length < 0 || !output || capacity < 0 ||
      !kxArray_resize(output, static_cast<kxInt32>(capacity)) ||
      !deflateInto(zlib, source, length, bytesOf(output), capacity, &produced)) {
    return false;
  }
  return kxArray_resize(output, static_cast<kxInt32>(produced));
}

bool kxCompressDecompress::decompressData(kxClassRecord*, const void* source, kxInt64 length, kxInt64 rawLength,
                                          kxByteArray* output) {
  if (!source || length < 0 || !output || rawLength < 0 || rawLength > kMaxArraySize ||
      !kxArray_resize(output, static_cast<kxInt32>(rawLength))) {
    return false;
  }
  return inflateInto(source, length, bytesOf(output), rawLength);
}

bool kxCompressDecompress::compressDataStream(kxClassRecord*, kxDataStream* input, kxDataStream* output,
                                              kxInt32 blockSize) {
  if (!input || !output || kxBaseStream_writeLine(output, kxCompressDecompress_Magic) <= 0) return false;
  const kxInt64 countAt = kxBaseStream_getPos(output);
  if (!kxDataStream_writeInt64(output, 0)) return false;
  const kxInt64 first = kxBaseStream_getPos(output);
  kxBlobBuffers buffers;
  const bool written =
      buffers.made() &&
      writeBlocks(input, output, blockSize >= 1 ? blockSize : kxCompressDecompress_DefaultBlockSize, buffers);
  return patchByteCount(output, countAt, first) && written;
}

bool kxCompressDecompress::decompressDataStream(kxClassRecord*, kxDataStream* input, kxDataStream* output) {
  kxInt64 remaining = 0;
  if (!input || !output || !readHeader(input) || !kxDataStream_readInt64(input, &remaining) || remaining < 0) {
    return false;
  }
  kxBlobBuffers buffers;
  if (!buffers.made()) return false;
  while (remaining > 0) {
    if (!readBlock(input, output, &remaining, buffers)) return false;
  }
  return true;
}
