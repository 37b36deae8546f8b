/*
 * Manages a pixel record's lifetime and layout. create zeroes the record and sets extra to -1.
 * allocate and adopt attach buffers, and both pass through freeOwned, so an owned buffer is freed
 * when replaced while a borrowed one is only dropped. byteSize holds the checked stride * height
 * arithmetic that the image reader also uses.
 */
#include "kxImageData.h"

#include <limits>

KX_DEFINE_CLASS(kxImageData)

namespace {

void freeOwned(kxImageData* record) {
  // The pointer is cleared either way, so a later destroy or adopt cannot free the same buffer
  // twice.
  if (!record->notOwned) kxm_free(record->data);
  record->data = nullptr;
}

}  // namespace

bool kxImageData::create(kxImageData* self) {
  if (!kxSuper<kxImageData>()->create(self)) return false;
  self->data = nullptr;
  self->depth = 0;
  self->stride = 0;
  self->width = 0;
  self->height = 0;
  self->extra = -1;
  self->notOwned = 0;
  return true;
}

void kxImageData::destroy(kxImageData* self) {
  freeOwned(self);
  kxSuper<kxImageData>()->destroy(self);
}

kxInt32 kxImageData_byteSize(kxInt32 stride, kxInt32 height) {
  if (stride < 0 || height < 0) return -1;
  kxInt64 size = static_cast<kxInt64>(stride) * height;
  // Example: 65536 * 32768 = 2^31, which exceeds the limit and gives -1.
  return size > std::numeric_limits<kxInt32>::max() ? -1 : static_cast<kxInt32>(size);
}

bool kxImageData_allocate(kxImageData* record, kxUInt32 depth, kxInt32 width, kxInt32 height) {
  if (depth != kxImageDepth_Single && depth != kxImageDepth_Rgba) return false;
  // A negative width makes the stride -1, which then makes size -1 as well.
  kxInt32 stride = kxImageData_byteSize(width, static_cast<kxInt32>(depth));
  kxInt32 size = kxImageData_byteSize(stride, height);
  if (size < 0) return false;
  // A zero-size image still gets a one-byte buffer, so success leaves data non-null.
  auto* data = static_cast<kxUInt8*>(kxm_alloc(size > 0 ? size : 1));
  if (!data) return false;
  kxImageData_adopt(record, data, depth, width, height, stride, false);
  return true;
}

void kxImageData_adopt(kxImageData* record, kxUInt8* data, kxUInt32 depth, kxInt32 width, kxInt32 height,
                       kxInt32 stride, bool notOwned) {
  freeOwned(record);
  record->data = data;
  record->depth = depth;
  record->width = width;
  record->height = height;
  record->stride = stride;
  record->notOwned = notOwned ? 1 : 0;
}
