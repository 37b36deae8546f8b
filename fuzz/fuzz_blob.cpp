// Arbitrary bytes read as a row of compressed blobs, one after the other until one fails.
#include <cstddef>
#include <cstdint>

#include "kxBaseIO.h"
#include "kxCompressDecompress.h"
#include "kxDataStream.h"
#include "kxTypedArrays.h"

namespace {

// A data stream over its own byte array.
struct kxFuzzStream {
  kxByteArray* bytes = kxByteArray_ctor(nullptr, true);
  kxDataStream* stream = kxDataStream_ctor(nullptr, true);
  kxFuzzStream() { kxBaseStream_setByteArray(stream, bytes); }
  ~kxFuzzStream() {
    kxOOP_release(stream);
    kxOOP_release(bytes);
  }
  kxFuzzStream(const kxFuzzStream&) = delete;
  kxFuzzStream& operator=(const kxFuzzStream&) = delete;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kxFuzzStream input;
  kxFuzzStream output;
  kxBaseIO_writeBytes(kxBaseStream_getIO(input.stream), data, static_cast<kxInt64>(size));
  kxBaseStream_goToBegin(input.stream);
  while (!kxBaseStream_isAtEnd(input.stream) &&
         kxCompressDecompress_decompressDataStream(input.stream, output.stream)) {
  }
  return 0;
}
