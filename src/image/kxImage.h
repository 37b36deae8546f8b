// kxImage: an object owning one pixel record (kxImageData; none means the image is not valid)
// and four OpenGL name slots kept for the painter (-1 for none: 0 the drawing texture, 1 a second
// texture released with it, 2 the framebuffer and 3 the depth renderbuffer of a paint target).
// Images come from the built-in registry, from image files through the loader, from serialized
// blocks or from code that fills the record. load and fload emit "imageChanged"(image).
//
// Serialized block: depth (u32), stride, width, height, extra (i32, big-endian), then
// stride * height pixel bytes as stored. Reading accepts only depth 1 or 4 with
// stride = width * depth and at most 2^31 - 1 pixel bytes, or the all-zero header of an image
// without pixels.
#pragma once

#include "kxObject.h"

struct kxFile;
struct kxImage;
struct kxImageData;

struct kxImage_VT : kxObject_VT {
  bool (*load)(kxImage* self, const char* path);
  bool (*fload)(kxImage* self, kxFile* file);
  kxInt32 (*getWidth)(kxImage* self);
  kxInt32 (*getHeight)(kxImage* self);
  void (*getPixel)(kxImage* self, kxInt32 x, kxInt32 y, kxUInt8* r, kxUInt8* g, kxUInt8* b, kxUInt8* a);
  void (*setPixel)(kxImage* self, kxInt32 x, kxInt32 y, kxUInt8 r, kxUInt8 g, kxUInt8 b, kxUInt8 a);
  kxUInt8* (*getPixelBuffer)(kxImage* self);
  kxInt32 (*getImageID)(kxImage* self, kxInt32 slot);
  void (*setImageID)(kxImage* self, kxInt32 value, kxInt32 slot);
  bool (*isValid)(kxImage* self);
  void (*setWidth)(kxImage* self, kxInt32 width);
  void (*setHeight)(kxImage* self, kxInt32 height);
  void (*setDepth)(kxImage* self, kxUInt32 depth);
  kxUInt32 (*getDepth)(kxImage* self);
  kxImage* (*resized)(kxImage* self, kxInt32 width, kxInt32 height);
};

struct kxImage_CT : kxObject_CT {
  kxImage* (*loadImage)(kxClassRecord* record, const char* name);
};

inline constexpr int kxImage_IdSlots = 4;

struct kxImage : kxObject {
  kxImageData* imageData;
  kxInt32 imageIds[kxImage_IdSlots];

  static bool read(kxImage* self, kxDataStream* stream, kxUInt32 version);
  static bool write(kxImage* self, kxDataStream* stream);
  static bool create(kxImage* self);
  static void destroy(kxImage* self);
  static bool load(kxImage* self, const char* path);
  static bool fload(kxImage* self, kxFile* file);
  static kxInt32 getWidth(kxImage* self);
  static kxInt32 getHeight(kxImage* self);
  static void getPixel(kxImage* self, kxInt32 x, kxInt32 y, kxUInt8* r, kxUInt8* g, kxUInt8* b, kxUInt8* a);
  static void setPixel(kxImage* self, kxInt32 x, kxInt32 y, kxUInt8 r, kxUInt8 g, kxUInt8 b, kxUInt8 a);
  static kxUInt8* getPixelBuffer(kxImage* self);
  static kxInt32 getImageID(kxImage* self, kxInt32 slot);
  static void setImageID(kxImage* self, kxInt32 value, kxInt32 slot);
  static bool isValid(kxImage* self);
  static void setWidth(kxImage* self, kxInt32 width);
  static void setHeight(kxImage* self, kxInt32 height);
  static void setDepth(kxImage* self, kxUInt32 depth);
  static kxUInt32 getDepth(kxImage* self);
  static kxImage* resized(kxImage* self, kxInt32 width, kxInt32 height);
  static void classInit(kxClassRecord* record);
  static void classDestroy(kxClassRecord* record);
  static kxImage* loadImage(kxClassRecord* record, const char* name);
};

KX_CLASS(kxImage, kxObject, kxImage_VT, kxImage_CT)

// True when the loader read the file into the image (see kxImageLoader_load); "imageChanged" is
// emitted either way.
KX_VIRTUAL(kxImage, load)
// The same from the caller's open file at its position; the file stays the caller's.
KX_VIRTUAL(kxImage, fload)
// 0 without a pixel record.
KX_VIRTUAL(kxImage, getWidth)
KX_VIRTUAL(kxImage, getHeight)
// Copies the four bytes of pixel (x, y) of a depth-4 image; outputs untouched outside the image.
KX_VIRTUAL(kxImage, getPixel)
// Stores four bytes at pixel (x, y) of a depth-4 image; nothing outside the image.
KX_VIRTUAL(kxImage, setPixel)
// The pixel bytes, owned by the image's record; null without pixels.
KX_VIRTUAL(kxImage, getPixelBuffer)
// The name in slot 0..3; -1 for another slot.
KX_VIRTUAL(kxImage, getImageID)
// Stores value in slot 0..3 (value first); ignored for another slot.
KX_VIRTUAL(kxImage, setImageID)
// True when the image has a pixel record, even an empty one.
KX_VIRTUAL(kxImage, isValid)
// Makes the record when missing; width and stride = width * depth. Ignored when memory runs out
// or the stride would not fit in 32 bits.
KX_VIRTUAL(kxImage, setWidth)
// Makes the record when missing; sets the height. Ignored when memory runs out.
KX_VIRTUAL(kxImage, setHeight)
// Makes the record when missing; sets the depth, stride unchanged. Ignored when memory runs out.
KX_VIRTUAL(kxImage, setDepth)
// The depth, making an empty record first when there is none (0 when memory runs out).
KX_VIRTUAL(kxImage, getDepth)
// A new depth-4 image (reference count 0, the caller's) resampled to width x height; null for an
// image that is not depth 4 with pixels, a size that is not positive or too large, or a failure.
KX_VIRTUAL(kxImage, resized)

// A new image (reference count 0, the caller's) holding the built-in image of that name (its
// pixels shared, not copied) or else the image file of that name; null for a null name or when
// neither gives an image.
kxImage* kxImage_loadImage(const char* name);
