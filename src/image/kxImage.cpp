/*
 * Implements the image object over one kxImageData record. create leaves the record null and marks
 * all four name slots -1; destroy releases the record. read swaps in a fresh empty record before
 * parsing, so a read that fails after that record is made leaves an empty record in place. write
 * emits the same header layout, using the all-zero header with extra -1 when there is no record.
 * The setters and getDepth make a record on demand through record(), while pixel access, resized
 * and write work only on the record already there. loadImage tries the built-in registry before
 * the file loader.
 */
#include "kxImage.h"

#include <stb/stb_image_resize.h>

#include <algorithm>

#include "kxBaseIO.h"
#include "kxDataStream.h"
#include "kxImageData.h"
#include "kxImageLoader.h"
#include "kxModuleClasses.h"
#include "kxResourceManager.h"

KX_DEFINE_CLASS(kxImage)

namespace {

// Pixel bytes arrive in pieces of at most this size, so a block that claims more bytes than the
// stream holds never makes the reader allocate them all.
constexpr kxInt32 kReadChunk = 1 << 20;

// The image's record, made empty when missing; null only when memory runs out.
kxImageData* record(kxImage* self) {
  // Creating the record here means getDepth alone turns an image without a record into a valid
  // one.
  if (!self->imageData) self->imageData = kxImageData_ctor(nullptr, true);
  return self->imageData;
}

void replaceRecord(kxImage* self, kxImageData* fresh) {
  // destroy passes null here, which leaves imageData null after the old record is released.
  kxOOP_release(self->imageData);
  self->imageData = fresh;
}

// The byte offset of pixel (x, y) of a depth-4 image with pixels; -1 outside it.
kxInt64 pixelOffset(kxImage* self, kxInt32 x, kxInt32 y) {
  kxImageData* d = self->imageData;
  // Only depth-4 records with pixels are addressable. A stride narrower than width * 4 would put
  // the row's last pixels past the row, so such records are refused.
  if (!d || !d->data || d->depth != kxImageDepth_Rgba) return -1;
  if (x < 0 || y < 0 || x >= d->width || y >= d->height || d->stride / 4 < d->width) return -1;
  // Computed in 64 bits so y * stride cannot wrap. Example: stride 40, x 3, y 2 gives 2 * 40 + 3 *
  // 4 = 92.
  return static_cast<kxInt64>(y) * d->stride + static_cast<kxInt64>(x) * 4;
}

// The fields are in the order they are read and written.
struct BlockHeader {
  kxUInt32 depth;
  kxInt32 stride, width, height, extra;
};

bool readHeader(kxDataStream* stream, BlockHeader* h) {
  return kxDataStream_readUInt32(stream, &h->depth) && kxDataStream_readInt(stream, &h->stride) &&
         kxDataStream_readInt(stream, &h->width) && kxDataStream_readInt(stream, &h->height) &&
         kxDataStream_readInt(stream, &h->extra);
}

// The pixel byte count of a sound header; -1 for a header the reader refuses.
kxInt32 blockSize(const BlockHeader& h) {
  // Depth 0 is the empty-image header: stride, width and height must all be zero (extra is not
  // checked), and it carries no pixel bytes.
  if (h.depth == 0) return h.stride == 0 && h.width == 0 && h.height == 0 ? 0 : -1;
  if (h.depth != kxImageDepth_Single && h.depth != kxImageDepth_Rgba) return -1;
  // The stride must be exactly width * depth. Example: width 10 at depth 4 needs stride 40.
  if (h.width < 0 || h.stride != kxImageData_byteSize(h.width, static_cast<kxInt32>(h.depth))) return -1;
  // Example: stride 40 and height 25 give 1000 bytes. A negative height, or a product past 2^31 -
  // 1, gives -1 and the header is refused.
  return kxImageData_byteSize(h.stride, h.height);
}

// Reads exactly size bytes through the stream's device into a new owned buffer, growing it only
// as bytes arrive; null when fewer arrive or memory runs out.
kxUInt8* readPixels(kxDataStream* stream, kxInt32 size) {
  kxBaseIO* io = kxBaseStream_getIO(stream);
  // Starting at no more than 1 MiB means a header that claims far more than the stream holds costs
  // at most that much before the shortfall shows.
  kxInt32 have = 0, capacity = std::min(size, kReadChunk);
  auto* data = static_cast<kxUInt8*>(kxm_alloc(std::max(capacity, 1)));
  while (io && data && have < size) {
    if (have == capacity) {
      // A full buffer doubles, capped at size, with the doubling done in 64 bits so it cannot
      // wrap. Example: 3 MiB grows 1, 2, then 3 MiB.
      capacity = static_cast<kxInt32>(std::min<kxInt64>(size, 2 * static_cast<kxInt64>(capacity)));
      auto* grown = static_cast<kxUInt8*>(kxm_realloc(data, capacity));
      if (!grown) break;
      data = grown;
    }
    // Only the free space is requested; a short read simply loops again.
    kxInt64 got = kxBaseIO_readBytes(io, data + have, capacity - have);
    // A zero or negative count ends the loop with have below size, which counts as failure.
    if (got <= 0) break;
    have += static_cast<kxInt32>(got);
  }
  // Only the exact byte count succeeds; a partial buffer is freed.
  if (have == size && data) return data;
  kxm_free(data);
  return nullptr;
}

bool writePixels(kxDataStream* stream, const kxImageData* d) {
  kxInt32 size = kxImageData_byteSize(d->stride, d->height);
  // A record that claims pixel bytes but has no buffer fails, rather than writing fewer bytes than
  // its header announced.
  if (size < 0 || (size > 0 && !d->data)) return false;
  kxBaseIO* io = kxBaseStream_getIO(stream);
  // Zero bytes succeeds without touching the device; otherwise every byte must be written.
  return size == 0 || (io && kxBaseIO_writeBytes(io, d->data, size) == size);
}

}  // namespace

// Registers kxResourceManager, whose registry loadImage consults for built-in images.
void kxImage::classInit(kxClassRecord*) { kxModuleClasses_registerOne<kxResourceManager>(); }

void kxImage::classDestroy(kxClassRecord*) {}

bool kxImage::create(kxImage* self) {
  if (!kxSuper<kxImage>()->create(self)) return false;
  self->imageData = nullptr;
  // -1 marks every name slot empty.
  std::fill(self->imageIds, self->imageIds + kxImage_IdSlots, -1);
  return true;
}

void kxImage::destroy(kxImage* self) {
  kxSuper<kxImage>()->destroy(self);
  replaceRecord(self, nullptr);
}

bool kxImage::read(kxImage* self, kxDataStream* stream, kxUInt32) {
  replaceRecord(self, kxImageData_ctor(nullptr, true));
  BlockHeader h;
  if (!self->imageData || !readHeader(stream, &h)) return false;
  kxInt32 size = blockSize(h);
  if (size < 0) return false;
  kxUInt8* data = size > 0 ? readPixels(stream, size) : nullptr;
  if (size > 0 && !data) return false;
  // The record takes ownership of the buffer. For a depth-0 header the buffer is null.
  kxImageData_adopt(self->imageData, data, h.depth, h.width, h.height, h.stride, false);
  self->imageData->extra = h.extra;
  return true;
}

bool kxImage::write(kxImage* self, kxDataStream* stream) {
  const kxImageData* d = self->imageData;
  // Without a record, the all-zero header is written, which read accepts back as an image without
  // pixels.
  BlockHeader h = d ? BlockHeader{d->depth, d->stride, d->width, d->height, d->extra} : BlockHeader{0, 0, 0, 0, -1};
  bool header = kxDataStream_writeUInt32(stream, h.depth) && kxDataStream_writeInt(stream, h.stride) &&
                kxDataStream_writeInt(stream, h.width) && kxDataStream_writeInt(stream, h.height) &&
                kxDataStream_writeInt(stream, h.extra);
  return header && (!d || writePixels(stream, d));
}

bool kxImage::load(kxImage* self, const char* path) {
  bool ok = kxImageLoader_load(path, self);
  // The signal is emitted even when loading failed, so listeners must check the image themselves.
  kxSigSlot_emit<"imageChanged">(self, self);
  return ok;
}

bool kxImage::fload(kxImage* self, kxFile* file) {
  bool ok = kxImageLoader_fload(file, self);
  kxSigSlot_emit<"imageChanged">(self, self);
  return ok;
}

kxInt32 kxImage::getWidth(kxImage* self) { return self->imageData ? self->imageData->width : 0; }

kxInt32 kxImage::getHeight(kxImage* self) { return self->imageData ? self->imageData->height : 0; }

void kxImage::getPixel(kxImage* self, kxInt32 x, kxInt32 y, kxUInt8* r, kxUInt8* g, kxUInt8* b, kxUInt8* a) {
  kxInt64 at = pixelOffset(self, x, y);
  if (at < 0 || !r || !g || !b || !a) return;
  const kxUInt8* p = self->imageData->data + at;
  *r = p[0];
  *g = p[1];
  *b = p[2];
  *a = p[3];
}

void kxImage::setPixel(kxImage* self, kxInt32 x, kxInt32 y, kxUInt8 r, kxUInt8 g, kxUInt8 b, kxUInt8 a) {
  kxInt64 at = pixelOffset(self, x, y);
  if (at < 0) return;
  kxUInt8* p = self->imageData->data + at;
  p[0] = r;
  p[1] = g;
  p[2] = b;
  p[3] = a;
}

kxUInt8* kxImage::getPixelBuffer(kxImage* self) { return self->imageData ? self->imageData->data : nullptr; }

kxInt32 kxImage::getImageID(kxImage* self, kxInt32 slot) {
  // Out-of-range slots read as -1.
  return slot >= 0 && slot < kxImage_IdSlots ? self->imageIds[slot] : -1;
}

void kxImage::setImageID(kxImage* self, kxInt32 value, kxInt32 slot) {
  if (slot >= 0 && slot < kxImage_IdSlots) self->imageIds[slot] = value;
}

bool kxImage::isValid(kxImage* self) { return self->imageData != nullptr; }

void kxImage::setWidth(kxImage* self, kxInt32 width) {
  kxImageData* d = record(self);
  if (!d) return;
  // The stride uses the current depth, and setDepth leaves the stride alone, so the depth must be
  // set before the width for the stride to match. The 64-bit product refuses a stride that does
  // not fit in 32 bits instead of letting it wrap.
  kxInt64 stride = static_cast<kxInt64>(width) * d->depth;
  if (stride < INT32_MIN || stride > INT32_MAX) return;
  d->width = width;
  d->stride = static_cast<kxInt32>(stride);
}

void kxImage::setHeight(kxImage* self, kxInt32 height) {
  // Only the field changes; no buffer is allocated or resized.
  if (kxImageData* d = record(self)) d->height = height;
}

void kxImage::setDepth(kxImage* self, kxUInt32 depth) {
  if (kxImageData* d = record(self)) d->depth = depth;
}

kxUInt32 kxImage::getDepth(kxImage* self) {
  kxImageData* d = record(self);
  return d ? d->depth : 0;
}

kxImage* kxImage::resized(kxImage* self, kxInt32 width, kxInt32 height) {
  const kxImageData* s = self->imageData;
  // These are the same addressability checks as pixelOffset, plus positive source and target
  // sizes.
  if (!s || !s->data || s->depth != kxImageDepth_Rgba || s->width <= 0 || s->height <= 0 || s->stride / 4 < s->width ||
      width <= 0 || height <= 0) {
    return nullptr;
  }
  kxImage* out = kxImage_ctor(nullptr, true);
  // allocate sizes the output at width * 4 * height and fails past 2^31 - 1 bytes. Output stride 0
  // lets stb use packed rows of width * 4 bytes. Any failure releases the half-made image.
  if (!out || !record(out) || !kxImageData_allocate(out->imageData, kxImageDepth_Rgba, width, height) ||
      !stbir_resize_uint8(s->data, s->width, s->height, s->stride, out->imageData->data, width, height, 0, 4)) {
    kxOOP_release(out);
    return nullptr;
  }
  return out;
}

kxImage* kxImage::loadImage(kxClassRecord*, const char* name) {
  if (!name) return nullptr;
  kxImage* image = kxImage_ctor(nullptr, true);
  if (!image) return nullptr;
  // The registry is checked first, so a built-in name shadows a file at the same path.
  const kxResourceImageData* builtIn = kxResourceManager_getResourceImage(name);
  // When no record can be made, the name falls through to the file loader.
  if (builtIn && record(image)) {
    // The registry keeps its pixels for the life of the process; the image only points at them.
    kxImageData_adopt(image->imageData, const_cast<kxUInt8*>(builtIn->pixels), kxImageDepth_Rgba,
                      static_cast<kxInt32>(builtIn->width), static_cast<kxInt32>(builtIn->height),
                      static_cast<kxInt32>(builtIn->bytesPerRow), true);
    return image;
  }
  // This goes through kxImage_load, so "imageChanged" is emitted here as well.
  if (kxImage_load(image, name)) return image;
  kxOOP_release(image);
  return nullptr;
}
