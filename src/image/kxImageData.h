// kxImageData: a pixel buffer. Pixel (x, y) begins at byte y * stride + x * depth of data, rows
// top to bottom; colour pixels are R, G, B, A with straight alpha. Every producer keeps
// stride = width * depth. The fields are read and written directly by the image code.
#pragma once

#include "kxBaseClass.h"

// Channels per pixel, one byte each.
enum kxImageDepth : kxUInt32 { kxImageDepth_Single = 1, kxImageDepth_Rgba = 4 };

#define kxImageData_METHODS(X, C) \
  X(C, OVERRIDE, create)          \
  X(C, OVERRIDE, destroy)

struct kxImageData : kxBaseClass {
  KX_MEMBERS(kxImageData, kxBaseClass)
  kxUInt8* data;
  kxUInt32 depth;
  kxInt32 stride;
  kxInt32 width;
  kxInt32 height;
  // Carried through serialization unchanged; -1 for every image made here.
  kxInt32 extra;
  // Set when data belongs to someone else (a built-in image, a rasteriser's bitmap).
  kxByte notOwned;
};

KX_CLASS(kxImageData)

// Gives the record an owned buffer of stride * height bytes (freeing an owned one it had) and
// sets depth, width, height and stride = width * depth; false, record unchanged, for negative
// sizes, a depth other than 1 or 4, a size past 2^31 - 1 bytes or no memory.
bool kxImageData_allocate(kxImageData* record, kxUInt32 depth, kxInt32 width, kxInt32 height);
// Makes the record hold data (owned unless notOwned) with the given layout, freeing an owned
// buffer it had; never fails.
void kxImageData_adopt(kxImageData* record, kxUInt8* data, kxUInt32 depth, kxInt32 width, kxInt32 height,
                       kxInt32 stride, bool notOwned);
// stride * height as a byte count; -1 when negative or past 2^31 - 1.
kxInt32 kxImageData_byteSize(kxInt32 stride, kxInt32 height);
