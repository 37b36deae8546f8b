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
struct kxImageData;

inline constexpr int kxImage_IdSlots = 4;

#define kxImage_METHODS(X, C)                                                                          \
  X(C, CLASS_HOOK, classInit)                                                                          \
  X(C, CLASS_HOOK, classDestroy)                                                                       \
  X(C, OVERRIDE, read)                                                                                 \
  X(C, OVERRIDE, write)                                                                                \
  X(C, OVERRIDE, create)                                                                               \
  X(C, OVERRIDE, destroy)                                                                              \
  /* True when the loader read the file into the image (see kxImageLoader_load); "imageChanged" is     \
     emitted either way. */                                                                            \
  X(C, NEW, bool, load, const char* path)                                                              \
  /* The same from the caller's open file at its position; the file stays the caller's. */             \
  X(C, NEW, bool, fload, kxFile* file)                                                                 \
  /* 0 without a pixel record. */                                                                      \
  X(C, NEW, kxInt32, getWidth)                                                                         \
  X(C, NEW, kxInt32, getHeight)                                                                        \
  /* Copies the four bytes of pixel (x, y) of a depth-4 image; outputs untouched outside the image. */ \
  X(C, NEW, void, getPixel, kxInt32 x, kxInt32 y, kxUInt8* r, kxUInt8* g, kxUInt8* b, kxUInt8* a)      \
  /* Stores four bytes at pixel (x, y) of a depth-4 image; nothing outside the image. */               \
  X(C, NEW, void, setPixel, kxInt32 x, kxInt32 y, kxUInt8 r, kxUInt8 g, kxUInt8 b, kxUInt8 a)          \
  /* The pixel bytes, owned by the image's record; null without pixels. */                             \
  X(C, NEW, kxUInt8*, getPixelBuffer)                                                                  \
  /* The name in slot 0..3; -1 for another slot. */                                                    \
  X(C, NEW, kxInt32, getImageID, kxInt32 slot)                                                         \
  /* Stores value in slot 0..3 (value first); ignored for another slot. */                             \
  X(C, NEW, void, setImageID, kxInt32 value, kxInt32 slot)                                             \
  /* True when the image has a pixel record, even an empty one. */                                     \
  X(C, NEW, bool, isValid)                                                                             \
  /* Makes the record when missing; width and stride = width * depth. Ignored when memory runs out     \
     or the stride would not fit in 32 bits. */                                                        \
  X(C, NEW, void, setWidth, kxInt32 width)                                                             \
  /* Makes the record when missing; sets the height. Ignored when memory runs out. */                  \
  X(C, NEW, void, setHeight, kxInt32 height)                                                           \
  /* Makes the record when missing; sets the depth, stride unchanged. Ignored when memory runs out. */ \
  X(C, NEW, void, setDepth, kxUInt32 depth)                                                            \
  /* The depth, making an empty record first when there is none (0 when memory runs out). */           \
  X(C, NEW, kxUInt32, getDepth)                                                                        \
  /* A new depth-4 image (reference count 0, the caller's) resampled to width x height; null for an    \
     image that is not depth 4 with pixels, a size that is not positive or too large, or a failure. */ \
  X(C, NEW, C*, resized, kxInt32 width, kxInt32 height)                                                \
  /* A new image (reference count 0, the caller's) holding the built-in image of that name (its        \
     pixels shared, not copied) or else the image file of that name; null for a null name or when      \
     neither gives an image. */                                                                        \
  X(C, CLASS_FN, C*, loadImage, const char* name)                                                      \
  /* (image): the pixels changed. */                                                                   \
  X(C, SIGNAL, "imageChanged", kxImage*)

struct kxImage : kxObject {
  KX_MEMBERS(kxImage, kxObject)
  kxImageData* imageData;
  kxInt32 imageIds[kxImage_IdSlots];
};

KX_CLASS(kxImage)
