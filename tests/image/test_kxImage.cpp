/*
 * Checks the image object and its loader: empty images, setters that derive the stride,
 * bounds-checked pixel access, and the binary block an image writes and reads. That block is five
 * big-endian 32-bit words (depth, stride, width, height, extra) followed by the pixel bytes. The
 * tests also cover resampling, built-in resource images, PNG files read through the loader, and
 * class registration. Images come from makeImage or the Image holder, which releases what it holds
 * when the test ends. Tests that touch PNG files call kximageClassInit first, and
 * ClassesAreListedOnce frees the module's classes at its end.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "kxTestFreshProcess.h"
#include "kxTestMemoryStream.h"
#include "kxFile.h"
#include "kxImage.h"
#include "kxImageData.h"
#include "kxImageLoader.h"
#include "kxResourceManager.h"
#include "kxString.h"
#include "kxStringArray.h"
#include "kxTestPng.h"
#include "kximage.h"

namespace {

// Names are relative to the working directory and carry the process id, so test processes running
// at the same time write different files; pid 1234 with "rgb.png" gives kximage_1234_rgb.png.
std::string tempPath(const char* name) { return "kximage_" + std::to_string(getpid()) + "_" + name; }

// Holds one reference for one test and releases it when the scope ends; the default argument
// builds a fresh empty image each time it is used.
struct Image {
  kxImage* p;
  explicit Image(kxImage* image = kxImage_ctor(nullptr, true)) : p(image) {}
  ~Image() { kxOOP_release(p); }
};

// A depth-4 image of w x h pixels whose bytes count up from seed.
kxImage* makeImage(kxInt32 w, kxInt32 h, int seed = 0) {
  // Depth is set before width so that the width setter derives a stride of 4*w, and the pixel
  // record is allocated separately. Bytes wrap modulo 256, so seed 5 on a 3x2 image fills the 24
  // bytes with 5 to 28.
  kxImage* image = kxImage_ctor(nullptr, true);
  kxImage_setDepth(image, 4);
  kxImage_setWidth(image, w);
  kxImage_setHeight(image, h);
  kxImageData_allocate(image->imageData, 4, w, h);
  for (kxInt32 i = 0; i < w * h * 4; i++) image->imageData->data[i] = static_cast<kxUInt8>(seed + i);
  return image;
}

// Writes each value as a big-endian 32-bit word. Values are taken as 64-bit so that both -1 and
// 0xFFFFFFFF can be passed; both come out as FF FF FF FF, while 8 comes out as 00 00 00 08.
std::vector<kxUInt8> be(std::initializer_list<kxInt64> words) {
  std::vector<kxUInt8> out;
  for (kxInt64 w : words) {
    auto u = static_cast<kxUInt32>(w);
    out.insert(out.end(), {static_cast<kxUInt8>(u >> 24), static_cast<kxUInt8>(u >> 16), static_cast<kxUInt8>(u >> 8),
                           static_cast<kxUInt8>(u)});
  }
  return out;
}

// Counts imageChanged signals delivered to onImageChanged. It is shared by the whole program, so a
// test resets it before connecting.
int changes = 0;
void onImageChanged(kxImage*, kxImage*) { changes++; }

}  // namespace

// An image has four ID slots, 0 to 3, all -1 at first; a slot outside that range is ignored by the
// setter and reads as -1. By the last check the image reports valid while its depth is still 0, so
// valid does not mean it has pixels.
TEST(kxImage, NewImageHasNoPixelsAndEmptyIdSlots) {
  Image im;
  EXPECT_FALSE(kxImage_isValid(im.p));
  EXPECT_EQ(kxImage_getWidth(im.p), 0);
  EXPECT_EQ(kxImage_getPixelBuffer(im.p), nullptr);
  for (int slot = 0; slot < 4; slot++) EXPECT_EQ(kxImage_getImageID(im.p, slot), -1);
  kxImage_setImageID(im.p, 42, 2);
  EXPECT_EQ(kxImage_getImageID(im.p, 2), 42);
  kxImage_setImageID(im.p, 7, 4);
  EXPECT_EQ(kxImage_getImageID(im.p, 4), -1);
  EXPECT_EQ(kxImage_getImageID(im.p, -1), -1);
  EXPECT_EQ(kxImage_getDepth(im.p), 0u);
  EXPECT_TRUE(kxImage_isValid(im.p));
}

// The stride is computed when the width is set, from the depth at that moment. Width 10 before any
// depth gives 10*0 = 0, and setting the depth afterwards leaves it at 0; depth 4 first gives 10*4
// = 40. Width 1<<30 would need a stride of 2^32 bytes, past a 32-bit int, so the old width 10
// stays.
TEST(kxImage, SettersDeriveTheStrideFromTheDepthAlreadySet) {
  Image a, b;
  kxImage_setWidth(a.p, 10);
  kxImage_setDepth(a.p, 4);
  EXPECT_EQ(a.p->imageData->stride, 0);
  kxImage_setDepth(b.p, 4);
  kxImage_setWidth(b.p, 10);
  kxImage_setHeight(b.p, 3);
  EXPECT_EQ(b.p->imageData->stride, 40);
  EXPECT_EQ(kxImage_getHeight(b.p), 3);
  kxImage_setWidth(b.p, 1 << 30);  // the stride would not fit: refused
  EXPECT_EQ(kxImage_getWidth(b.p), 10);
}

// Writes and reads outside the image do nothing. A refused read leaves the output variables
// untouched, which is why r still holds 9 from the earlier read; an image with no pixels behaves
// the same way.
TEST(kxImage, PixelAccessStaysInsideTheImage) {
  Image im(makeImage(2, 2));
  kxImage_setPixel(im.p, 1, 1, 9, 8, 7, 6);
  kxUInt8 r = 0, g = 0, b = 0, a = 0;
  kxImage_getPixel(im.p, 1, 1, &r, &g, &b, &a);
  EXPECT_EQ(std::vector<int>({r, g, b, a}), std::vector<int>({9, 8, 7, 6}));
  kxImage_setPixel(im.p, 2, 0, 1, 1, 1, 1);
  kxImage_setPixel(im.p, -1, 0, 1, 1, 1, 1);
  kxImage_getPixel(im.p, 0, 2, &r, &g, &b, &a);
  EXPECT_EQ(r, 9);
  Image empty;
  kxImage_setPixel(empty.p, 0, 0, 1, 1, 1, 1);
  kxImage_getPixel(empty.p, 0, 0, &r, &g, &b, &a);
  EXPECT_EQ(r, 9);
}

// An image without pixels writes only the five header words, as 0, 0, 0, 0, -1 (20 bytes). Reading
// that block into a 1x1 image drops its old pixels rather than keeping them, and the image stays
// valid.
TEST(kxImage, BlockOfAnImageWithoutPixels) {
  Image im;
  kxTestMemoryStream out;
  ASSERT_TRUE(kxBaseClass_write(im.p, out.stream));
  EXPECT_EQ(out.data(), be({0, 0, 0, 0, -1}));
  kxTestMemoryStream in(out.data());
  Image back(makeImage(1, 1));
  ASSERT_TRUE(kxBaseClass_read(back.p, in.stream, 1));
  EXPECT_TRUE(kxImage_isValid(back.p));
  EXPECT_EQ(kxImage_getWidth(back.p), 0);
  EXPECT_EQ(kxImage_getPixelBuffer(back.p), nullptr);
}

TEST(kxImage, BlockRoundTrip) {
  Image im(makeImage(2, 1, 1));
  kxTestMemoryStream out;
  ASSERT_TRUE(kxBaseClass_write(im.p, out.stream));
  // For a 2x1 depth-4 image the header is 4, 8 (stride 2*4), 2, 1, -1. The 8 pixel bytes follow;
  // seed 1 makes them 1 to 8, and they start at byte 20, after five 4-byte words.
  std::vector<kxUInt8> want = be({4, 8, 2, 1, -1});
  for (int i = 1; i <= 8; i++) want.push_back(static_cast<kxUInt8>(i));
  EXPECT_EQ(out.data(), want);
  kxTestMemoryStream in(want);
  Image back;
  ASSERT_TRUE(kxBaseClass_read(back.p, in.stream, 1));
  EXPECT_EQ(back.p->imageData->depth, 4u);
  EXPECT_EQ(back.p->imageData->stride, 8);
  EXPECT_EQ(back.p->imageData->extra, -1);
  EXPECT_EQ(std::vector<kxUInt8>(back.p->imageData->data, back.p->imageData->data + 8),
            std::vector<kxUInt8>(want.begin() + 20, want.end()));

  // A whole object record goes through the object stream and back.
  kxTestMemoryStream record;
  ASSERT_TRUE(kxBaseClass_writeObject(im.p, record.stream));
  kxTestMemoryStream recordIn(record.data());
  Image again;
  // The record read back must carry the same pixels: data[7] is the eighth byte written, 8.
  ASSERT_TRUE(kxBaseClass_readObject(again.p, recordIn.stream));
  EXPECT_EQ(kxImage_getWidth(again.p), 2);
  EXPECT_EQ(again.p->imageData->data[7], 8);
}

TEST(kxImage, HostileBlocksAreRefusedAndLeaveAnEmptyRecord) {
  // Depth 3 is not accepted. A stride of 4 against width 2 breaks stride = width*4 = 8. A stride
  // of 0x40000000 times height 0x100 is 2^38 bytes, far past 32 bits. 4096*1024 claims 4 MiB of
  // pixels, but only three words follow. The short header stops after three words.
  struct Case {
    const char* what;
    std::vector<kxUInt8> bytes;
  } cases[] = {
      {"depth 3", be({3, 6, 2, 1, -1, 0, 0})},
      {"stride mismatch", be({4, 4, 2, 1, -1, 0, 0})},
      {"negative height", be({4, 8, 2, -1, -1})},
      {"negative width", be({4, -8, -2, 1, -1})},
      {"overflowing size", be({4, 0x40000000, 0x10000000, 0x100, -1})},
      {"more bytes claimed than sent", be({4, 4096, 1024, 1024, -1, 1, 2, 3})},
      {"depth 0 with a size", be({0, 0, 5, 5, -1})},
      {"short header", be({4, 8, 2})},
      {"huge depth", be({0xFFFFFFFF, -4, 4, 1, -1})},
  };
  // Each block is read into a 2x2 image. A refused read returns false and leaves the image valid,
  // but with no pixel buffer and width 0: neither the old pixels nor a partial buffer remain.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Image im(makeImage(2, 2));
    kxTestMemoryStream in(c.bytes);
    EXPECT_FALSE(kxBaseClass_read(im.p, in.stream, 1));
    ASSERT_TRUE(kxImage_isValid(im.p));
    EXPECT_EQ(kxImage_getPixelBuffer(im.p), nullptr);
    EXPECT_EQ(kxImage_getWidth(im.p), 0);
  }
}

TEST(kxImage, ResizedResamplesIntoANewImage) {
  Image solid(makeImage(3, 3));
  for (int y = 0; y < 3; y++)
    for (int x = 0; x < 3; x++) kxImage_setPixel(solid.p, x, y, 10, 20, 30, 255);
  // Resampling to 6x4 makes a new depth-4 image with stride 6*4 = 24. A one-colour source gives
  // that colour at both corners and inside, and the source keeps its 3x3 size.
  Image big(kxImage_resized(solid.p, 6, 4));
  ASSERT_NE(big.p, nullptr);
  EXPECT_EQ(kxImage_getDepth(big.p), 4u);
  EXPECT_EQ(big.p->imageData->stride, 24);
  EXPECT_EQ(kxImage_getHeight(big.p), 4);
  for (auto [x, y] : {std::pair{0, 0}, {5, 3}, {2, 1}}) {
    kxUInt8 r, g, b, a;
    kxImage_getPixel(big.p, x, y, &r, &g, &b, &a);
    EXPECT_EQ(std::vector<int>({r, g, b, a}), std::vector<int>({10, 20, 30, 255}));
  }
  EXPECT_EQ(kxImage_getWidth(solid.p), 3);

  Image edge(makeImage(2, 1));
  kxImage_setPixel(edge.p, 0, 0, 0, 0, 0, 255);
  kxImage_setPixel(edge.p, 1, 0, 255, 255, 255, 255);
  // A black pixel and a white pixel stretched over 8 pixels blend between them. The ends stay near
  // their source values and pixel 4 lies strictly between them, which copying the nearer source
  // pixel would not give.
  Image wide(kxImage_resized(edge.p, 8, 1));
  ASSERT_NE(wide.p, nullptr);
  kxUInt8 left, right, mid, x;
  kxImage_getPixel(wide.p, 0, 0, &left, &x, &x, &x);
  kxImage_getPixel(wide.p, 7, 0, &right, &x, &x, &x);
  kxImage_getPixel(wide.p, 4, 0, &mid, &x, &x, &x);
  EXPECT_LT(left, 40);
  EXPECT_GT(right, 215);
  EXPECT_GT(mid, left);
  EXPECT_LT(mid, right);

  // No image comes back for a source without pixels, for a width of 0, for a 65536x65536 target
  // (2^32 pixels, 2^34 bytes at depth 4), or for a depth-1 source even with its pixels allocated.
  Image none;
  EXPECT_EQ(kxImage_resized(none.p, 4, 4), nullptr);
  EXPECT_EQ(kxImage_resized(solid.p, 0, 4), nullptr);
  EXPECT_EQ(kxImage_resized(solid.p, 1 << 16, 1 << 16), nullptr);
  Image grey;
  kxImage_setDepth(grey.p, 1);
  kxImage_setWidth(grey.p, 2);
  kxImage_setHeight(grey.p, 2);
  kxImageData_allocate(grey.p->imageData, 1, 2, 2);
  EXPECT_EQ(kxImage_resized(grey.p, 4, 4), nullptr);
}

// A registered built-in image is served from its static array: the image's buffer is that array
// itself, its reference count is 0, and releasing it leaves the array's bytes as they were. A null
// name, or a name that was never registered, gives no image.
TEST(kxImage, LoadImageServesBuiltInImagesWithoutCopying) {
  static const kxUInt8 pixels[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  static const kxResourceImageData builtIn{"@/images/test_two", 8, 2, 1, 32, pixels};
  kxResourceManager_addResourceImage(&builtIn);
  kxImage* image = kxImage_loadImage("@/images/test_two");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(kxImage_getPixelBuffer(image), pixels);
  EXPECT_EQ(kxImage_getDepth(image), 4u);
  EXPECT_EQ(kxImage_getWidth(image), 2);
  EXPECT_EQ(image->refCount, 0u);
  kxOOP_release(image);
  EXPECT_EQ(pixels[7], 8);
  EXPECT_EQ(kxImage_loadImage(nullptr), nullptr);
  EXPECT_EQ(kxImage_loadImage("@/images/not_there"), nullptr);
}

TEST(kxImage, LoadFromPngFilesThroughTheLoader) {
  // Registers the module's classes so that the loader can find its PNG reader; an 8-bit RGB file
  // then loads as RGBA, with alpha 255 added to each pixel.
  kximageClassInit();
  std::string path = tempPath("rgb.png");
  ASSERT_TRUE(kxTestPng_write(path, {2, 1, PNG_COLOR_TYPE_RGB, 8, {10, 20, 30, 40, 50, 60}}));
  Image im(kxImage_loadImage(path.c_str()));
  ASSERT_NE(im.p, nullptr);
  EXPECT_EQ(std::vector<kxUInt8>(im.p->imageData->data, im.p->imageData->data + 8),
            (std::vector<kxUInt8>{10, 20, 30, 255, 40, 50, 60, 255}));

  // A failed load announces the change all the same and keeps the pixels when no file opened.
  changes = 0;
  Image receiver;
  // The receiver only serves as the slot's object; onImageChanged increments the shared counter,
  // so changes counts the signals emitted by im.
  ASSERT_TRUE(kxSigSlot_connect(im.p, "imageChanged", receiver.p, "onImageChanged", &onImageChanged));
  EXPECT_FALSE(kxImage_load(im.p, "no/such/file.png"));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(kxImage_getWidth(im.p), 2);

  // A file the reader accepts but fails on leaves no pixel record.
  ASSERT_TRUE(kxTestPng_write(path, {2, 1, PNG_COLOR_TYPE_PALETTE, 8, {0, 1}}));
  EXPECT_FALSE(kxImage_load(im.p, path.c_str()));
  EXPECT_EQ(changes, 2);
  EXPECT_FALSE(kxImage_isValid(im.p));
  // Ten bytes of plain text are not a PNG, so loadImage returns no image and there is nothing to
  // release.
  kxTestPng_putBytes(path, {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g', '\n'});
  EXPECT_EQ(kxImage_loadImage(path.c_str()), nullptr);
  std::remove(path.c_str());
}

// The file holds four bytes of junk and then a whole PNG. Seeking to offset 4 puts the reader at
// the PNG, and fload reads from there without closing the file, which the test still releases. In
// the 1x2 RGBA image, byte 7 is the second pixel's alpha, 8.
TEST(kxImage, FloadReadsFromTheFilePosition) {
  kximageClassInit();
  std::string path = tempPath("inner.png");
  ASSERT_TRUE(kxTestPng_write(path, {1, 2, PNG_COLOR_TYPE_RGB_ALPHA, 8, {1, 2, 3, 4, 5, 6, 7, 8}}));
  std::vector<unsigned char> bytes = {'j', 'u', 'n', 'k'};
  std::vector<unsigned char> png = kxTestPng_bytes(path);
  bytes.insert(bytes.end(), png.begin(), png.end());
  kxTestPng_putBytes(path, bytes);
  kxFile* file = kxFile_ctor(nullptr, true);
  ASSERT_TRUE(kxFile_openFile(file, path.c_str(), "rb"));
  kxBaseIO_goToAbs(file, 4);
  Image im;
  EXPECT_TRUE(kxImage_fload(im.p, file));
  EXPECT_TRUE(kxBaseIO_isOpen(file));
  EXPECT_EQ(kxImage_getHeight(im.p), 2);
  EXPECT_EQ(im.p->imageData->data[7], 8);
  kxOOP_release(file);
  std::remove(path.c_str());
}

// A 3x2 depth-4 image is 24 bytes; saving it to PNG and loading it back must give them unchanged,
// alpha included. Saving fails for an image without pixels and for a path whose folder does not
// exist.
TEST(kxImageLoader, SaveThenLoadGivesTheSamePixels) {
  kximageClassInit();
  Image im(makeImage(3, 2, 5));
  std::string path = tempPath("saved.png");
  ASSERT_TRUE(kxImageLoader_save(path.c_str(), im.p));
  Image back;
  ASSERT_TRUE(kxImageLoader_load(path.c_str(), back.p));
  EXPECT_EQ(std::vector<kxUInt8>(back.p->imageData->data, back.p->imageData->data + 24),
            std::vector<kxUInt8>(im.p->imageData->data, im.p->imageData->data + 24));
  Image none;
  EXPECT_FALSE(kxImageLoader_save(path.c_str(), none.p));
  EXPECT_FALSE(kxImageLoader_save("no/such/dir/x.png", im.p));
  std::remove(path.c_str());
}

// Adds kxPngIO a second time and a class that does not exist, then expects the list of handled
// extensions to hold just one entry, png. After kximageClassFree, kxImage is no longer registered
// in this process.
TEST(kxImageLoader, ClassesAreListedOnce) {
  if (kxTest_ranInFreshProcess()) return;  // the module's classes go for good
  kximageClassInit();
  for (const char* name : {"kxImageData", "kxPngIO", "kxImageLoader", "kxImage", "kxImageIO"}) {
    EXPECT_TRUE(kxOOP_isClassRegistered(name)) << name;
  }
  kxImageLoader_addImageIOClass("kxPngIO");
  kxImageLoader_addImageIOClass("kxNoSuchIO");
  kxStringArray* list = kxStringArray_ctor(nullptr, true);
  kxImageLoader_getHandledFileExtesions(list);
  ASSERT_EQ(kxContainer_getSize(list), 1);
  EXPECT_STREQ(kxString_get(static_cast<kxString*>(kxArray_getAt(list, 0))), "png");
  kxOOP_release(list);
  EXPECT_EQ(kximageMain(), 1);
  kximageClassFree();
  EXPECT_FALSE(kxOOP_isClassRegistered("kxImage"));
}
