/*
 * Tests the kxCompressDecompress stream format through in-memory streams. The compressor writes a
 * header line carrying kxCompressDecompress_Magic, an 8-byte big-endian byte count at offset 24,
 * then one record per block: raw length, compressed length, and the zlib data. The decompressor
 * reads one such blob and writes the raw bytes to its output. Helpers build test input, forge
 * blobs field by field, and walk the block records to check how input is split and which malformed
 * blobs are refused.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "kxTestMemoryStream.h"
#include "kxCompressDecompress.h"

namespace {

using Bytes = std::vector<kxUInt8>;

// The header line the compressor writes; it fills the bytes before the byte count at offset 24.
const std::string kHeader = std::string(kxCompressDecompress_Magic) + "\n";

Bytes mixedBytes(size_t n, unsigned seed) {
  std::mt19937 random(seed);
  Bytes out(n);
  // 64-byte runs alternate: even runs repeat "key=value\n" and odd runs are random, so bytes 0-63
  // are text and 64-127 random. The seed fixes the random runs, making each call repeatable.
  for (size_t i = 0; i < n; ++i) out[i] = (i / 64) % 2 ? static_cast<kxUInt8>(random()) : "key=value\n"[i % 10];
  return out;
}

Bytes compressBlob(const Bytes& input, kxInt32 blockSize) {
  kxTestMemoryStream in(input);
  kxTestMemoryStream out;
  EXPECT_TRUE(kxCompressDecompress_compressDataStream(in.stream, out.stream, blockSize));
  return out.data();
}

// Decompresses a blob; the bytes written, and whether the reader succeeded.
bool decompressBlob(const Bytes& blob, Bytes* output) {
  // The output is returned even on failure, so tests can inspect what was written before the
  // error.
  kxTestMemoryStream in(blob);
  kxTestMemoryStream out;
  const bool ok = kxCompressDecompress_decompressDataStream(in.stream, out.stream);
  *output = out.data();
  return ok;
}

void putInt64(Bytes* out, kxInt64 value) {
  // Big-endian: 25 becomes seven zero bytes followed by 25.
  for (int shift = 56; shift >= 0; shift -= 8)
    out->push_back(static_cast<kxUInt8>(static_cast<kxUInt64>(value) >> shift));
}

kxInt64 int64At(const Bytes& bytes, size_t at) {
  kxUInt64 value = 0;
  // Reads the eight bytes at the given offset back in the same big-endian order.
  for (size_t i = 0; i < 8; ++i) value = value << 8 | bytes[at + i];
  return static_cast<kxInt64>(value);
}

// A blob assembled field by field: header, byte count, then (raw length, compressed length, data).
Bytes forgedBlob(kxInt64 byteCount, const std::vector<std::pair<std::pair<kxInt64, kxInt64>, Bytes>>& blocks) {
  // Each length is set by hand, so the byte count and block lengths can be made to disagree. A
  // well-formed count is 16 plus the data size, summed over the blocks.
  Bytes out(kHeader.begin(), kHeader.end());
  putInt64(&out, byteCount);
  for (const auto& [lengths, data] : blocks) {
    putInt64(&out, lengths.first);
    putInt64(&out, lengths.second);
    out.insert(out.end(), data.begin(), data.end());
  }
  return out;
}

Bytes zlibOf(const Bytes& raw) {
  // One-shot zlib compress into a buffer sized by compressBound, then trimmed to the length
  // actually used.
  uLongf length = compressBound(raw.size());
  Bytes out(length);
  EXPECT_EQ(compress(out.data(), &length, raw.data(), raw.size()), Z_OK);
  out.resize(length);
  return out;
}

// The raw lengths of the blocks of a well-formed blob.
std::vector<kxInt64> blockRawLengths(const Bytes& blob) {
  std::vector<kxInt64> lengths;
  // Records start at offset 32; each is 16 bytes of lengths plus its compressed length, and the
  // walk stops when fewer than 16 bytes remain.
  for (size_t at = 32; at + 16 <= blob.size(); at += 16 + static_cast<size_t>(int64At(blob, at + 8))) {
    lengths.push_back(int64At(blob, at));
  }
  return lengths;
}

}  // namespace

TEST(kxCompressDecompress, EmptyInputMakesTheBare32ByteBlob) {
  Bytes expected(kHeader.begin(), kHeader.end());
  expected.resize(32, 0);
  const Bytes blob = compressBlob({}, 0);
  // Empty input gives the header plus a zero byte count, 32 bytes with no blocks, and
  // decompressing it writes nothing.
  EXPECT_EQ(blob, expected);
  Bytes output{1};
  EXPECT_TRUE(decompressBlob(blob, &output));
  EXPECT_TRUE(output.empty());
}

TEST(kxCompressDecompress, OneByteBlobHasTheExpectedBytes) {
  Bytes expected(kHeader.begin(), kHeader.end());
  const Bytes tail = {0, 0, 0, 0, 0, 0, 0, 25,   0,    0,    0,    0,    0,    0,    0,    1,   0,
                      0, 0, 0, 0, 0, 0, 9, 0x78, 0x9C, 0x4B, 0x04, 0x00, 0x00, 0x62, 0x00, 0x62};
  expected.insert(expected.end(), tail.begin(), tail.end());
  // One byte: the byte count is 25, a 16-byte record plus 9 compressed bytes, with raw length 1
  // and compressed length 9.
  EXPECT_EQ(compressBlob({'a'}, 0), expected);
}

TEST(kxCompressDecompress, BlockSizesSplitTheInput) {
  const struct {
    kxInt32 blockSize;
    std::vector<kxInt64> blocks;
  } cases[] = {{0, {256}}, {-5, {256}}, {100, {100, 100, 56}}, {256, {256}}, {1, std::vector<kxInt64>(256, 1)}};
  for (const auto& c : cases) {
    const Bytes input = mixedBytes(256, 1);
    const Bytes blob = compressBlob(input, c.blockSize);
    EXPECT_EQ(blockRawLengths(blob), c.blocks) << c.blockSize;
    // The byte count covers everything after offset 32.
    EXPECT_EQ(int64At(blob, 24), static_cast<kxInt64>(blob.size()) - 32);
    Bytes output;
    EXPECT_TRUE(decompressBlob(blob, &output));
    EXPECT_EQ(output, input);
  }
}

TEST(kxCompressDecompress, RoundTripsMixedInputs) {
  for (size_t size : {size_t{1}, size_t{255}, size_t{4096}, size_t{300001}}) {
    for (kxInt32 blockSize : {7, 4096, 1 << 20}) {
      const Bytes input = mixedBytes(size, static_cast<unsigned>(size));
      Bytes output;
      EXPECT_TRUE(decompressBlob(compressBlob(input, blockSize), &output));
      EXPECT_EQ(output, input) << size << " " << blockSize;
    }
  }
}

TEST(kxCompressDecompress, BackToBackBlobsReadOneAtATime) {
  const Bytes first = mixedBytes(1000, 2);
  const Bytes second = mixedBytes(50, 3);
  Bytes both = compressBlob(first, 300);
  const size_t secondAt = both.size();
  const Bytes tail = compressBlob(second, 0);
  both.insert(both.end(), tail.begin(), tail.end());
  kxTestMemoryStream in(both);
  kxTestMemoryStream out;
  ASSERT_TRUE(kxCompressDecompress_decompressDataStream(in.stream, out.stream));
  // One call reads exactly one blob and leaves the stream at the start of the next, so a second
  // call can read it.
  EXPECT_EQ(in.pos(), static_cast<kxInt64>(secondAt));
  EXPECT_EQ(out.data(), first);
  kxTestMemoryStream out2;
  ASSERT_TRUE(kxCompressDecompress_decompressDataStream(in.stream, out2.stream));
  EXPECT_EQ(out2.data(), second);
}

TEST(kxCompressDecompress, HeaderLineMayCarryOtherTextUpTo31Bytes) {
  const Bytes blob = compressBlob({'x', 'y'}, 0);
  // The magic may have other text around it on the line, as long as the line, newline included,
  // stays within 31 bytes.
  for (const std::string& line : {std::string("ab") + kxCompressDecompress_Magic + "cd\n",
                                  std::string(kxCompressDecompress_Magic) + "1234567\n"}) {
    Bytes other(line.begin(), line.end());
    other.insert(other.end(), blob.begin() + 24, blob.end());
    Bytes output;
    EXPECT_TRUE(decompressBlob(other, &output)) << line;
    EXPECT_EQ(output, (Bytes{'x', 'y'}));
  }
  Bytes wrong = blob;
  // Changing byte 3 of the header makes the blob unreadable.
  wrong[3] = 'X';
  Bytes output;
  EXPECT_FALSE(decompressBlob(wrong, &output));
}

TEST(kxCompressDecompress, EveryTruncationFailsAndKeepsEarlierBlocks) {
  const Bytes input = mixedBytes(600, 4);
  const Bytes blob = compressBlob(input, 200);
  // Every proper prefix fails, and whatever was written before the failure is an exact prefix of
  // the input.
  for (size_t cut = 0; cut < blob.size(); ++cut) {
    Bytes output;
    EXPECT_FALSE(decompressBlob(Bytes(blob.begin(), blob.begin() + static_cast<long>(cut)), &output)) << cut;
    EXPECT_EQ(output, Bytes(input.begin(), input.begin() + static_cast<long>(output.size())));
  }
}

TEST(kxCompressDecompress, CorruptBlocksFail) {
  const Bytes blob = compressBlob(mixedBytes(500, 5), 0);
  // Offset 48 is past the header, byte count and first record's lengths; flipping every seventh
  // byte from there must be caught.
  for (size_t at = 48; at < blob.size(); at += 7) {
    Bytes bad = blob;
    bad[at] ^= 0x5A;
    Bytes output;
    EXPECT_FALSE(decompressBlob(bad, &output)) << at;
  }
}

TEST(kxCompressDecompress, ForgedLengthsAreRefused) {
  const Bytes raw = mixedBytes(100, 6);
  const Bytes packed = zlibOf(raw);
  const kxInt64 p = static_cast<kxInt64>(packed.size());
  const struct {
    const char* what;
    Bytes blob;
  } cases[] = {
      {"negative byte count", forgedBlob(-1, {{{100, p}, packed}})},
      {"block larger than the byte count", forgedBlob(16 + p - 1, {{{100, p}, packed}})},
      {"byte count beyond the input", forgedBlob(2 * (16 + p), {{{100, p}, packed}})},
      {"negative raw length", forgedBlob(16 + p, {{{-100, p}, packed}})},
      {"zero raw length", forgedBlob(16 + p, {{{0, p}, packed}})},
      {"negative compressed length", forgedBlob(16 + p, {{{100, -p}, packed}})},
      {"raw length beyond any inflation", forgedBlob(16 + p, {{{kxInt64{1} << 40, p}, packed}})},
      {"huge compressed length", forgedBlob(kxInt64{1} << 50, {{{100, kxInt64{1} << 49}, packed}})},
      {"short inflation", forgedBlob(16 + p, {{{101, p}, packed}})},
      {"long inflation", forgedBlob(16 + p, {{{99, p}, packed}})},
      {"trailing bytes in the block", forgedBlob(17 + p, {{{100, p + 1},
                                                           [&] {
                                                             Bytes b = packed;
                                                             b.push_back(0);
                                                             return b;
                                                           }()}})},
  };
  for (const auto& c : cases) {
    Bytes output;
    EXPECT_FALSE(decompressBlob(c.blob, &output)) << c.what;
  }
  Bytes output;
  // The same block with consistent lengths decodes, so only the forged fields cause the failures
  // above.
  EXPECT_TRUE(decompressBlob(forgedBlob(16 + p, {{{100, p}, packed}}), &output));
  EXPECT_EQ(output, raw);
}

TEST(kxCompressDecompress, MemoryBlockFunctions) {
  const Bytes input = mixedBytes(5000, 7);
  kxByteArray* packed = kxByteArray_ctor(nullptr, true);
  kxByteArray* raw = kxByteArray_ctor(nullptr, true);
  ASSERT_TRUE(kxCompressDecompress_compressData(input.data(), 5000, packed));
  // compressData gives plain zlib data of the same length as the library's own compress.
  EXPECT_EQ(kxContainer_getSize(packed), static_cast<kxInt32>(zlibOf(input).size()));
  const kxInt64 size = kxContainer_getSize(packed);
  ASSERT_TRUE(kxCompressDecompress_decompressData(kxArray_getData(packed), size, 5000, raw));
  EXPECT_EQ(0, std::memcmp(kxArray_getData(raw), input.data(), 5000));
  // Decompression needs the exact raw size: 4999 and 5001 both fail.
  EXPECT_FALSE(kxCompressDecompress_decompressData(kxArray_getData(packed), size, 4999, raw));
  EXPECT_FALSE(kxCompressDecompress_decompressData(kxArray_getData(packed), size, 5001, raw));
  // The failed 5001 attempt still leaves the array sized to 5001.
  EXPECT_EQ(kxContainer_getSize(raw), 5001);
  EXPECT_FALSE(kxCompressDecompress_decompressData(kxArray_getData(packed), size, -1, raw));
  EXPECT_FALSE(kxCompressDecompress_compressData(input.data(), -1, packed));
  EXPECT_FALSE(kxCompressDecompress_compressData(nullptr, 10, packed));
  // Negative sizes and null data with a nonzero length fail; null data with zero length succeeds.
  EXPECT_TRUE(kxCompressDecompress_compressData(nullptr, 0, packed));
  kxOOP_release(raw);
  kxOOP_release(packed);
}

TEST(kxCompressDecompress, NullStreamsFail) {
  kxTestMemoryStream s;
  // A null input or output stream fails either direction.
  EXPECT_FALSE(kxCompressDecompress_compressDataStream(nullptr, s.stream, 0));
  EXPECT_FALSE(kxCompressDecompress_compressDataStream(s.stream, nullptr, 0));
  EXPECT_FALSE(kxCompressDecompress_decompressDataStream(nullptr, s.stream));
  EXPECT_FALSE(kxCompressDecompress_decompressDataStream(s.stream, nullptr));
}
