/*
 * Builds small test images. It allocates image data of the given depth and size, then copies the
 * listed values in order from the start of the buffer, an RGBA colour or one coverage byte per
 * value.
 */
#include <cstring>

#include "kxImageData.h"
#include "kxPainterTest.h"

namespace {

template <class T>
kxImage* makeImage(int w, int h, kxUInt32 depth, std::initializer_list<T> values) {
  kxImage* image = kxImage_ctor(nullptr, true);
  kxImage_setDepth(image, depth);
  kxImageData_allocate(image->imageData, depth, w, h);
  auto* out = image->imageData->data;
  // Values are copied at their own size.
  for (const T& v : values) {
    std::memcpy(out, &v, sizeof v);
    out += sizeof v;
  }
  return image;
}

}  // namespace

kxImage* kxTestImage(int w, int h, std::initializer_list<kxByteColor> colours) {
  return makeImage(w, h, kxImageDepth_Rgba, colours);
}

kxImage* kxTestMask(int w, int h, std::initializer_list<kxUInt8> coverage) {
  return makeImage(w, h, kxImageDepth_Single, coverage);
}
