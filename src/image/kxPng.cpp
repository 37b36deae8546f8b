#include "kxPng.h"

#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <csetjmp>
#include <cstdint>

#include "kxImageData.h"
#include "kxLc.h"

namespace {

// Deflate packs at most 1032 bytes into one, so n bytes of file hold at most 1032 * n bytes of
// image data or of any compressed chunk.
constexpr kxUInt64 kxPng_MaxInflation = 1032;

// State shared with the libpng error path: everything that must survive a longjmp lives here,
// never in locals of the function that called setjmp.
struct PngJob {
  png_structp png;
  png_infop info;
  kxUInt8* pixels;
  png_bytep* rows;
  kxInt32 width;
  kxInt32 height;
};

// Row pointers into a block of height rows of stride bytes; null when memory runs out.
png_bytep* rowsOf(kxUInt8* pixels, kxInt32 stride, kxInt32 height) {
  kxInt32 size = kxImageData_byteSize(height, static_cast<kxInt32>(sizeof(png_bytep)));
  auto* rows = size < 0 ? nullptr : static_cast<png_bytep*>(kxm_alloc(size > 0 ? size : 1));
  for (kxInt32 y = 0; rows && y < height; y++) rows[y] = pixels + static_cast<kxInt64>(y) * stride;
  return rows;
}

// libpng's errors and warnings go to the log; an error then returns to the setjmp of the call.
void logError(png_structp png, png_const_charp message) {
  kxLc_log("Error: kxPng - %s\n", message);
  png_longjmp(png, 1);
}

void logWarning(png_structp, png_const_charp message) { kxLc_log("Warning: kxPng - %s\n", message); }

// libpng lets an ancillary chunk longer than its limit through with a warning and then asks for its
// whole declared length; none of its own blocks legitimately outgrows an allowed chunk or a row.
constexpr png_alloc_size_t kLargestLibpngBlock =
    std::max<png_alloc_size_t>(PNG_USER_CHUNK_MALLOC_MAX, 8ull * PNG_USER_WIDTH_MAX + 64);

png_voidp boundedMalloc(png_structp, png_alloc_size_t size) {
  return size > kLargestLibpngBlock ? nullptr : std::malloc(size);
}

void plainFree(png_structp, png_voidp block) { std::free(block); }

// The bytes from the stream's position to its end, the position kept; the largest count when the
// stream cannot tell.
kxUInt64 bytesLeft(FILE* stream) {
  off_t at = ftello(stream);
  if (at < 0 || fseeko(stream, 0, SEEK_END) != 0) return UINT64_MAX;
  off_t end = ftello(stream);
  if (fseeko(stream, at, SEEK_SET) != 0 || end < at) return UINT64_MAX;
  return static_cast<kxUInt64>(end - at);
}

// The most bytes that the file's remaining bytes can unpack to, at least 1 (libpng reads a limit
// of 0 as none).
kxUInt64 inflationBound(kxUInt64 fileBytes) {
  if (fileBytes > UINT64_MAX / kxPng_MaxInflation) return UINT64_MAX;
  return std::max<kxUInt64>(fileBytes * kxPng_MaxInflation, 1);
}

// Lowers libpng's limits on image sides and on the memory of one chunk to what the file can hold.
void limitToFile(png_structp png, kxUInt64 bound) {
  auto side = static_cast<png_uint_32>(std::min<kxUInt64>(bound, PNG_USER_WIDTH_MAX));
  png_set_user_limits(png, side, side);
  png_set_chunk_malloc_max(png, static_cast<png_alloc_size_t>(std::min<kxUInt64>(bound, PNG_USER_CHUNK_MALLOC_MAX)));
}

// Fails through libpng, before anything the size of the image is allocated, when the image data
// the header declares (every row with its filter byte) cannot come out of the rest of the file.
void checkFitsInFile(png_structp png, png_infop info, kxUInt64 bound) {
  kxUInt64 rows = png_get_image_height(png, info);
  kxUInt64 rowBytes = static_cast<kxUInt64>(png_get_rowbytes(png, info)) + 1;
  if (rows * rowBytes > bound) png_error(png, "the image is larger than its file can hold");
}

// Sets the transforms that make every accepted file decode as 8-bit RGBA; false for the colour
// types the system does not read.
bool setRgbaTransforms(png_structp png, png_infop info) {
  int colourType = png_get_color_type(png, info);
  if (colourType != PNG_COLOR_TYPE_RGB && colourType != PNG_COLOR_TYPE_RGB_ALPHA) return false;
  png_set_strip_16(png);
  if (colourType == PNG_COLOR_TYPE_RGB) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  return true;
}

// Reads the header and the image into job->pixels; false on an unsupported or oversized image.
bool decode(PngJob* job, FILE* stream) {
  if (setjmp(png_jmpbuf(job->png))) return false;
  kxUInt64 bound = inflationBound(bytesLeft(stream));
  limitToFile(job->png, bound);
  png_init_io(job->png, stream);
  png_set_sig_bytes(job->png, 8);
  png_read_info(job->png, job->info);
  checkFitsInFile(job->png, job->info, bound);
  if (!setRgbaTransforms(job->png, job->info)) return false;
  png_uint_32 width = png_get_image_width(job->png, job->info);
  png_uint_32 height = png_get_image_height(job->png, job->info);
  kxInt32 stride = kxImageData_byteSize(static_cast<kxInt32>(width), 4);
  kxInt32 size = kxImageData_byteSize(stride, static_cast<kxInt32>(height));
  if (size <= 0 || png_get_rowbytes(job->png, job->info) != static_cast<size_t>(stride)) return false;
  job->width = static_cast<kxInt32>(width);
  job->height = static_cast<kxInt32>(height);
  job->pixels = static_cast<kxUInt8*>(kxm_alloc(size));
  job->rows = job->pixels ? rowsOf(job->pixels, stride, job->height) : nullptr;
  if (!job->rows) return false;
  png_read_image(job->png, job->rows);
  return true;
}

bool encode(PngJob* job, FILE* stream, const kxImageData* record) {
  if (setjmp(png_jmpbuf(job->png))) return false;
  png_init_io(job->png, stream);
  png_set_IHDR(job->png, job->info, static_cast<png_uint_32>(record->width), static_cast<png_uint_32>(record->height),
               8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(job->png, job->info);
  job->rows = rowsOf(record->data, record->stride, record->height);
  if (!job->rows) return false;
  png_write_image(job->png, job->rows);
  png_write_end(job->png, nullptr);
  return true;
}

bool writable(const kxImageData* record) {
  return record->depth == kxImageDepth_Rgba && record->data && record->width > 0 && record->height > 0 &&
         record->stride / 4 >= record->width;
}

}  // namespace

bool kxPng_read(FILE* stream, kxImageData* record) {
  if (!stream) return false;
  PngJob job{};
  job.png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, &logError, &logWarning, nullptr,
                                     &boundedMalloc, &plainFree);
  if (!job.png) return false;
  job.info = png_create_info_struct(job.png);
  bool ok = job.info && decode(&job, stream);
  png_destroy_read_struct(&job.png, &job.info, nullptr);
  kxm_free(job.rows);
  if (!ok) {
    kxm_free(job.pixels);
    return false;
  }
  kxImageData_adopt(record, job.pixels, kxImageDepth_Rgba, job.width, job.height, job.width * 4, false);
  return true;
}

bool kxPng_write(FILE* stream, const kxImageData* record) {
  if (!stream || !writable(record)) return false;
  PngJob job{};
  job.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, &logError, &logWarning);
  if (!job.png) return false;
  job.info = png_create_info_struct(job.png);
  bool ok = job.info && encode(&job, stream, record);
  png_destroy_write_struct(&job.png, &job.info);
  kxm_free(job.rows);
  return ok;
}
