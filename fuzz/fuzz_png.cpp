// Feeds arbitrary bytes to the two image readers of outside data: the PNG reader, from memory
// after the 8 signature bytes it skips unread, and the kxImage block of the object stream.
#include <cstdint>
#include <cstdio>

#include "kxTestMemoryStream.h"
#include "kxImage.h"
#include "kxImageData.h"
#include "kxPng.h"
#include "kximage.h"

namespace {

void fuzzPng(const uint8_t* data, size_t size) {
  if (size <= 8) return;
  FILE* stream = fmemopen(const_cast<uint8_t*>(data), size, "rb");
  if (!stream) return;
  kxImageData* record = kxImageData_ctor(nullptr, true);
  if (std::fseek(stream, 8, SEEK_SET) == 0) kxPng_read(stream, record);
  kxOOP_release(record);
  std::fclose(stream);
}

void fuzzImageBlock(const uint8_t* data, size_t size) {
  kxTestMemoryStream input(std::vector<kxUInt8>(data, data + size));
  kxImage* image = kxImage_ctor(nullptr, true);
  kxBaseClass_read(image, input.stream, 1);
  kxOOP_release(image);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (kximageClassInit(), true);
  (void)ready;
  fuzzPng(data, size);
  fuzzImageBlock(data, size);
  return 0;
}
