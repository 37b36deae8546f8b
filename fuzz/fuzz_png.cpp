// Feeds arbitrary bytes to the two image readers of outside data: the PNG loader (through a file,
// as images are loaded) and the kxImage block of the object stream.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "kxBaseClass.h"
#include "kxDataStream.h"
#include "kxImage.h"
#include "kxImageLoader.h"
#include "kxTypedArrays.h"
#include "kximage.h"

namespace {

void fuzzPngFile(const uint8_t* data, size_t size) {
  static const std::string path = "fuzz_png_" + std::to_string(getpid()) + ".png";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
  kxImage* image = kxImage_ctor(nullptr, true);
  kxImage_load(image, path.c_str());
  kxOOP_release(image);
  std::remove(path.c_str());
}

void fuzzImageBlock(const uint8_t* data, size_t size) {
  kxByteArray* bytes = kxByteArray_ctor(nullptr, true);
  kxDataStream* stream = kxDataStream_ctor(nullptr, true);
  kxBaseStream_setByteArray(stream, bytes);
  kxDataStream_writeRawBytes(stream, data, static_cast<kxInt64>(size));
  kxBaseStream_goToBegin(stream);
  kxImage* image = kxImage_ctor(nullptr, true);
  kxBaseClass_read(image, stream, 1);
  kxOOP_release(image);
  kxOOP_release(stream);
  kxOOP_release(bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (kximageClassInit(), true);
  (void)ready;
  fuzzPngFile(data, size);
  fuzzImageBlock(data, size);
  return 0;
}
