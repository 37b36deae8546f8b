/*
 * Tests the PNG reader and writer on image records directly: which colour types decode to 8-bit
 * RGBA, and how damaged, oversized or foreign input fails without ending the process while leaving
 * the record empty. They also check where libpng's warnings and errors are reported, the writer's
 * round trip and the writer's refusals. Files come from the kxTestPng helpers or are assembled by
 * hand with chunk. They are fed through decode, which skips the 8 signature bytes and deletes the
 * file afterwards. decodeBytes also captures both output streams so that the log's messages can be
 * compared.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "kxImageData.h"
#include "kxPng.h"
#include "kxTestPng.h"

namespace {

// Carries the process id so that test processes running at the same time do not share files; paths
// are relative to the working directory.
std::string pngTempPath(const char* name) { return "kxpng_" + std::to_string(getpid()) + "_" + name; }

// Decodes path through the reader the way the PNG IO class does: signature skipped first.
bool decode(const std::string& path, kxImageData* record) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::fseek(f, 8, SEEK_CUR);
  bool ok = kxPng_read(f, record);
  std::fclose(f);
  // Removes the file whatever the result, so callers never clean up after decode, and each case
  // writes its own file afresh.
  std::remove(path.c_str());
  return ok;
}

// Copies stride*height bytes, the whole buffer; a 3x2 depth-4 record gives 12*2 = 24.
std::vector<unsigned char> pixels(const kxImageData* d) { return {d->data, d->data + d->stride * d->height}; }

struct Record {
  kxImageData* d = kxImageData_ctor(nullptr, true);
  ~Record() { kxOOP_release(d); }
};

// Big-endian, as PNG stores its lengths and sizes: 20000 becomes 00 00 4E 20.
void putUInt32(std::vector<unsigned char>* out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<unsigned char>(value >> shift));
}

// One chunk: length, type, data and a CRC that matches unless told otherwise.
std::vector<unsigned char> chunk(const char* type, const std::vector<unsigned char>& data, bool goodCrc = true) {
  std::vector<unsigned char> out;
  putUInt32(&out, static_cast<uint32_t>(data.size()));
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  // The CRC covers the type and the data but not the length, hence the 4-byte offset; the bitwise
  // complement always differs from the true CRC.
  uLong crc = crc32(0, out.data() + 4, static_cast<uInt>(out.size() - 4));
  putUInt32(&out, static_cast<uint32_t>(goodCrc ? crc : ~crc));
  return out;
}

// Runs the decoder on the bytes; what it wrote to standard output and standard error.
struct Decoded {
  bool ok;
  std::string out;
  std::string err;
};
Decoded decodeBytes(const std::vector<unsigned char>& bytes) {
  std::string path = pngTempPath("bytes");
  kxTestPng_putBytes(path, bytes);
  Record r;
  std::fflush(nullptr);  // what earlier tests left in the buffers stays out of the capture
  // Both streams are captured so that a test can check that messages reach standard output through
  // the log and that nothing reaches standard error.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  bool ok = decode(path, r.d);
  std::string err = testing::internal::GetCapturedStderr();
  return {ok, testing::internal::GetCapturedStdout(), err};
}

}  // namespace

TEST(kxPng, AcceptedColourTypesDecodeToRgba) {
  struct Case {
    const char* name;
    kxTestPngLayout layout;
    std::vector<unsigned char> want;
  } cases[] = {
      {"rgb", {2, 1, PNG_COLOR_TYPE_RGB, 8, {10, 20, 30, 40, 50, 60}}, {10, 20, 30, 255, 40, 50, 60, 255}},
      {"rgba", {2, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, {1, 2, 3, 0, 4, 5, 6, 128}}, {1, 2, 3, 0, 4, 5, 6, 128}},
      {"rgba16",
       {1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 16, {0x12, 0x34, 0xAB, 0xCD, 0xFF, 0x00, 0x80, 0x7F}},
       {0x12, 0xAB, 0xFF, 0x80}},
      {"rgb16", {1, 1, PNG_COLOR_TYPE_RGB, 16, {0x01, 0xFF, 0x02, 0x00, 0xFE, 0x01}}, {0x01, 0x02, 0xFE, 0xFF}},
      {"interlaced",
       {3, 2, PNG_COLOR_TYPE_RGB, 8, {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6}, true},
       {1, 1, 1, 255, 2, 2, 2, 255, 3, 3, 3, 255, 4, 4, 4, 255, 5, 5, 5, 255, 6, 6, 6, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = pngTempPath(c.name);
    ASSERT_TRUE(kxTestPng_write(path, c.layout));
    Record r;
    ASSERT_TRUE(decode(path, r.d));
    // Every accepted file gives depth 4, stride width*4 and a buffer the record owns (notOwned 0).
    EXPECT_EQ(r.d->depth, 4u);
    EXPECT_EQ(r.d->width, c.layout.width);
    EXPECT_EQ(r.d->height, c.layout.height);
    EXPECT_EQ(r.d->stride, c.layout.width * 4);
    EXPECT_EQ(r.d->notOwned, 0);
    EXPECT_EQ(pixels(r.d), c.want);
  }
}

TEST(kxPng, OtherColourTypesAreRefusedAndTheRecordIsUntouched) {
  struct Case {
    const char* name;
    kxTestPngLayout layout;
  } cases[] = {
      {"grey", {2, 1, PNG_COLOR_TYPE_GRAY, 8, {7, 8}}},
      {"greyalpha", {1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {7, 8}}},
      {"palette", {2, 1, PNG_COLOR_TYPE_PALETTE, 8, {0, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = pngTempPath(c.name);
    ASSERT_TRUE(kxTestPng_write(path, c.layout));
    Record r;
    // Grey, grey-with-alpha and palette files are refused with the record as a fresh one has it:
    // no buffer, depth 0, width 0.
    EXPECT_FALSE(decode(path, r.d));
    EXPECT_EQ(r.d->data, nullptr);
    EXPECT_EQ(r.d->depth, 0u);
    EXPECT_EQ(r.d->width, 0);
  }
}

// Each damaged form of a valid 16x16 RGBA file must fail and leave no buffer, and the test process
// must carry on past every one of them.
TEST(kxPng, DamagedFilesFailWithoutAborting) {
  std::string path = pngTempPath("good");
  std::vector<unsigned char> rows(16 * 16 * 4);
  for (size_t i = 0; i < rows.size(); i++) rows[i] = static_cast<unsigned char>(i * 7);
  ASSERT_TRUE(kxTestPng_write(path, {16, 16, PNG_COLOR_TYPE_RGB_ALPHA, 8, rows}));
  std::vector<unsigned char> good = kxTestPng_bytes(path);
  ASSERT_GT(good.size(), 60u);

  std::vector<unsigned char> corrupt = good;
  corrupt[good.size() - 20] ^= 0x5A;  // inside the image data: the chunk's CRC no longer matches
  std::vector<unsigned char> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  std::vector<unsigned char> text = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '\n'};
  // Byte 16 is the first byte of the width, after the 8 signature bytes and the header chunk's
  // length and type.
  std::vector<unsigned char> hugeHeader = good;
  hugeHeader[16] = 0x7F;  // width 0x7F000010: far past what a 32-bit buffer can hold
  for (const auto& bytes : {corrupt, truncated, text, std::vector<unsigned char>{}, hugeHeader}) {
    kxTestPng_putBytes(path, bytes);
    Record r;
    EXPECT_FALSE(decode(path, r.d));
    EXPECT_EQ(r.d->data, nullptr);
  }
}

// The header claims 20000x20000 RGB, 1.2 billion bytes of samples, in a file under 100 bytes. It
// is refused at the header with a log error on standard output and nothing on standard error.
TEST(kxPng, AHugeSizeInASmallFileFailsAtTheHeader) {
  const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<unsigned char> bytes(signature, signature + 8);
  std::vector<unsigned char> header;
  putUInt32(&header, 20000);
  putUInt32(&header, 20000);
  header.insert(header.end(), {8, PNG_COLOR_TYPE_RGB, 0, 0, 0});
  for (const auto& part : {chunk("IHDR", header), chunk("IDAT", std::vector<unsigned char>(40)), chunk("IEND", {})}) {
    bytes.insert(bytes.end(), part.begin(), part.end());
  }
  ASSERT_LT(bytes.size(), 100u);
  Decoded d = decodeBytes(bytes);
  EXPECT_FALSE(d.ok);
  EXPECT_EQ(d.out, "kxog: Error: kxPng - the image is larger than its file can hold\n");
  EXPECT_EQ(d.err, "");
}

TEST(kxPng, AnImagePackedAsTightlyAsDeflateAllowsStillLoads) {
  std::string path = pngTempPath("zeros");
  // 1024x1024 RGBA zeros (4 MiB) compress to under 8000 bytes, over 500 bytes of pixels per byte
  // of file; the size check of the test above must still let such a file through.
  ASSERT_TRUE(kxTestPng_write(path, {1024, 1024, PNG_COLOR_TYPE_RGB_ALPHA, 8, std::vector<unsigned char>(1 << 22)}));
  EXPECT_LT(kxTestPng_bytes(path).size(), 8000u);
  Record r;
  ASSERT_TRUE(decode(path, r.d));
  EXPECT_EQ(r.d->width, 1024);
  EXPECT_EQ(r.d->height, 1024);
}

TEST(kxPng, LibpngMessagesGoToTheLog) {
  std::string path = pngTempPath("messages");
  ASSERT_TRUE(kxTestPng_write(path, {1, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3}}));
  std::vector<unsigned char> good = kxTestPng_bytes(path);
  std::remove(path.c_str());
  std::vector<unsigned char> badText = chunk("tEXt", {'k', 0, 'v'}, false);
  std::vector<unsigned char> warned = good;
  // The header chunk ends at byte 33: 8 signature bytes, then 4 length, 4 type, 13 data and 4 CRC
  // bytes. A tEXt chunk with a bad CRC draws only a warning here, and the decode still succeeds.
  warned.insert(warned.begin() + 33, badText.begin(), badText.end());  // after the header chunk

  Decoded d = decodeBytes(warned);
  EXPECT_TRUE(d.ok);
  EXPECT_EQ(d.out, "kxog: Warning: kxPng - tEXt: CRC error\n");
  EXPECT_EQ(d.err, "");

  d = decodeBytes({'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', ' ', 't', 'e', 'x', 't', '\n'});
  EXPECT_FALSE(d.ok);
  // Only the log's error prefix is checked, since the text after it comes from libpng.
  EXPECT_NE(d.out.find("kxog: Error: kxPng - "), std::string::npos) << d.out;
  EXPECT_EQ(d.err, "");
}

TEST(kxPng, WriteThenReadGivesTheSameRecord) {
  Record src;
  ASSERT_TRUE(kxImageData_allocate(src.d, 4, 3, 2));
  // The values i*11 run from 0 to 253, so none wraps; decode then skips the first 8 bytes of what
  // kxPng_write produced.
  for (int i = 0; i < 24; i++) src.d->data[i] = static_cast<unsigned char>(i * 11);
  std::string path = pngTempPath("roundtrip");
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_TRUE(kxPng_write(f, src.d));
  std::fclose(f);
  Record back;
  ASSERT_TRUE(decode(path, back.d));
  EXPECT_EQ(back.d->width, 3);
  EXPECT_EQ(back.d->height, 2);
  EXPECT_EQ(pixels(back.d), pixels(src.d));
}

// The writer refuses a depth-1 record, a record without pixels, and a null file; tmpfile supplies
// a real stream, so in the first two cases only the record decides.
TEST(kxPng, WriterRefusesRecordsItCannotServe) {
  Record grey, empty;
  ASSERT_TRUE(kxImageData_allocate(grey.d, 1, 2, 2));
  FILE* f = std::tmpfile();
  EXPECT_FALSE(kxPng_write(f, grey.d));
  EXPECT_FALSE(kxPng_write(f, empty.d));
  EXPECT_FALSE(kxPng_write(nullptr, grey.d));
  std::fclose(f);
}

TEST(kxImageData, AllocateRefusesBadSizes) {
  Record r;
  // A fresh record has extra -1. Depth 3, a negative width and 65536x65536 at depth 4 (2^34 bytes)
  // are refused and leave no buffer. Depth 1 gives a stride equal to the width, 5.
  EXPECT_EQ(r.d->extra, -1);
  EXPECT_FALSE(kxImageData_allocate(r.d, 3, 2, 2));
  EXPECT_FALSE(kxImageData_allocate(r.d, 4, -1, 2));
  EXPECT_FALSE(kxImageData_allocate(r.d, 4, 1 << 16, 1 << 16));
  EXPECT_EQ(r.d->data, nullptr);
  EXPECT_TRUE(kxImageData_allocate(r.d, 1, 5, 3));
  EXPECT_EQ(r.d->stride, 5);
  // byteSize gives -1 for a negative first argument, and for 65536*32768 = 2^31, one past the
  // largest 32-bit int.
  EXPECT_EQ(kxImageData_byteSize(-1, 1), -1);
  EXPECT_EQ(kxImageData_byteSize(1 << 16, 1 << 15), -1);
}
