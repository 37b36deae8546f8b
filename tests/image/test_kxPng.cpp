#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "kxImageData.h"
#include "kxPng.h"
#include "kxTestPng.h"

namespace {

std::string tempPath(const char* name) { return "kxpng_" + std::to_string(getpid()) + "_" + name; }

// Decodes path through the reader the way the PNG IO class does: signature skipped first.
bool decode(const std::string& path, kxImageData* record) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::fseek(f, 8, SEEK_CUR);
  bool ok = kxPng_read(f, record);
  std::fclose(f);
  std::remove(path.c_str());
  return ok;
}

std::vector<unsigned char> pixels(const kxImageData* d) { return {d->data, d->data + d->stride * d->height}; }

struct Record {
  kxImageData* d = kxImageData_ctor(nullptr, true);
  ~Record() { kxOOP_release(d); }
};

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
    std::string path = tempPath(c.name);
    ASSERT_TRUE(kxTestPng_write(path, c.layout));
    Record r;
    ASSERT_TRUE(decode(path, r.d));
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
    std::string path = tempPath(c.name);
    ASSERT_TRUE(kxTestPng_write(path, c.layout));
    Record r;
    EXPECT_FALSE(decode(path, r.d));
    EXPECT_EQ(r.d->data, nullptr);
    EXPECT_EQ(r.d->depth, 0u);
    EXPECT_EQ(r.d->width, 0);
  }
}

TEST(kxPng, DamagedFilesFailWithoutAborting) {
  std::string path = tempPath("good");
  std::vector<unsigned char> rows(16 * 16 * 4);
  for (size_t i = 0; i < rows.size(); i++) rows[i] = static_cast<unsigned char>(i * 7);
  ASSERT_TRUE(kxTestPng_write(path, {16, 16, PNG_COLOR_TYPE_RGB_ALPHA, 8, rows}));
  std::vector<unsigned char> good = kxTestPng_bytes(path);
  ASSERT_GT(good.size(), 60u);

  std::vector<unsigned char> corrupt = good;
  corrupt[good.size() - 20] ^= 0x5A;  // inside the image data: the chunk's CRC no longer matches
  std::vector<unsigned char> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  std::vector<unsigned char> text = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '\n'};
  std::vector<unsigned char> hugeHeader = good;
  hugeHeader[16] = 0x7F;  // width 0x7F000010: far past what a 32-bit buffer can hold
  for (const auto& bytes : {corrupt, truncated, text, std::vector<unsigned char>{}, hugeHeader}) {
    kxTestPng_putBytes(path, bytes);
    Record r;
    EXPECT_FALSE(decode(path, r.d));
    EXPECT_EQ(r.d->data, nullptr);
  }
}

TEST(kxPng, WriteThenReadGivesTheSameRecord) {
  Record src;
  ASSERT_TRUE(kxImageData_allocate(src.d, 4, 3, 2));
  for (int i = 0; i < 24; i++) src.d->data[i] = static_cast<unsigned char>(i * 11);
  std::string path = tempPath("roundtrip");
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_TRUE(kxPng_write(f, src.d));
  std::fclose(f);
  Record back;
  ASSERT_TRUE(decode(path, back.d));
  EXPECT_EQ(back.d->width, 3);
  EXPECT_EQ(back.d->height, 2);
  EXPECT_EQ(pixels(back.d), pixels(src.d));
}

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
  EXPECT_EQ(r.d->extra, -1);
  EXPECT_FALSE(kxImageData_allocate(r.d, 3, 2, 2));
  EXPECT_FALSE(kxImageData_allocate(r.d, 4, -1, 2));
  EXPECT_FALSE(kxImageData_allocate(r.d, 4, 1 << 16, 1 << 16));
  EXPECT_EQ(r.d->data, nullptr);
  EXPECT_TRUE(kxImageData_allocate(r.d, 1, 5, 3));
  EXPECT_EQ(r.d->stride, 5);
  EXPECT_EQ(kxImageData_byteSize(-1, 1), -1);
  EXPECT_EQ(kxImageData_byteSize(1 << 16, 1 << 15), -1);
}
