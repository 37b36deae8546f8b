// Loading and resizing a 4096 x 4096 RGBA PNG through kxImage, against libpng and
// stb_image_resize called directly on the same file; prints the ratio of the two in one run.
#include <benchmark/benchmark.h>
#include <png.h>
#include <stb/stb_image_resize.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "kxImage.h"
#include "kxImageData.h"
#include "kxImageLoader.h"
#include "kximage.h"

namespace {

// 4096 pixels a side at 4 bytes each makes a 64 MiB pixel buffer in the fixture, and libpng
// decodes the same amount on the direct side.
constexpr int kSide = 4096;
constexpr int kTarget = 1024;
// The process id in the name keeps concurrent runs from sharing one fixture; the file sits in the
// working directory and main removes it after both measurements.
const std::string kPath = "bench_image_png_" + std::to_string(getpid()) + ".png";

// A gradient with a little texture: compresses like a photograph-sized banner, not like a blank.
void writeFixture() {
  kxImage* image = kxImage_ctor(nullptr, true);
  kxImage_setDepth(image, 4);
  kxImage_setWidth(image, kSide);
  kxImage_setHeight(image, kSide);
  kxImageData_allocate(image->imageData, 4, kSide, kSide);
  kxUInt8* p = image->imageData->data;
  for (int y = 0; y < kSide; y++) {
    for (int x = 0; x < kSide; x++, p += 4) {
      // x >> 4 runs 0 to 255 across the 4096 columns, so red and green each make one full ramp
      // over the image.
      p[0] = static_cast<kxUInt8>(x >> 4);
      p[1] = static_cast<kxUInt8>(y >> 4);
      // The product grows far past a byte (4095 * 4095 >> 9 is 32752), so the cast keeps only the
      // low 8 bits and blue wraps into repeating bands.
      p[2] = static_cast<kxUInt8>((x * y) >> 9);
      // Alpha stays between 240 and 255, varying with the low 4 bits of x ^ y, so the alpha
      // channel is not constant.
      p[3] = static_cast<kxUInt8>(255 - ((x ^ y) & 15));
    }
  }
  kxImageLoader_save(kPath.c_str(), image);
  kxOOP_release(image);
}

size_t framework() {
  kxImage* image = kxImage_loadImage(kPath.c_str());
  kxImage* small = image ? kxImage_resized(image, kTarget, kTarget) : nullptr;
  // Returning the first resized byte gives DoNotOptimize a value that depends on the whole load
  // and resize; a failed load yields 0.
  size_t check = small ? small->imageData->data[0] : 0;
  kxOOP_release(small);
  kxOOP_release(image);
  return check;
}

size_t direct() {
  FILE* f = std::fopen(kPath.c_str(), "rb");
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<unsigned char> pixels, out(static_cast<size_t>(kTarget) * kTarget * 4);
  std::vector<png_bytep> rows;
  // libpng jumps back here on a decode error, and this branch frees the read structures and closes
  // the file before returning 0.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return 0;
  }
  png_init_io(png, f);
  png_read_info(png, info);
  png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  pixels.resize(static_cast<size_t>(w) * h * 4);
  // Each row pointer addresses one contiguous buffer, with row y starting at y * w * 4 bytes.
  for (png_uint_32 y = 0; y < h; y++) rows.push_back(pixels.data() + static_cast<size_t>(y) * w * 4);
  png_read_image(png, rows.data());
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  // Strides of 0 tell stb_image_resize the rows are tightly packed; the final 4 is the channel
  // count.
  stbir_resize_uint8(pixels.data(), static_cast<int>(w), static_cast<int>(h), 0, out.data(), kTarget, kTarget, 0, 4);
  return out[0];
}

void BM_kxImageLoadAndResize(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(framework());
}

void BM_libpngAndStbDirect(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(direct());
}

BENCHMARK(BM_kxImageLoadAndResize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_libpngAndStbDirect)->Unit(benchmark::kMillisecond);

template <class F>
double bestSeconds(F f, int runs) {
  // The 1e9-second start is replaced by the first run, so best ends as the fastest of the runs.
  double best = 1e9;
  for (int i = 0; i < runs; i++) {
    auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(f());
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  kximageClassInit();
  writeFixture();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // A ratio above 1 means the kxImage path took longer than libpng plus stb on its best run.
  double ours = bestSeconds(framework, 5), theirs = bestSeconds(direct, 5);
  std::printf("kxImage load+resize / libpng+stb direct: %.3f (%.1f ms vs %.1f ms, best of 5)\n", ours / theirs,
              ours * 1e3, theirs * 1e3);
  std::remove(kPath.c_str());
  benchmark::Shutdown();
  return 0;
}
