// Arbitrary bytes read as a row of compressed blobs, one after the other until one fails.
#include <cstddef>
#include <cstdint>

#include "kxBaseIO.h"
#include "kxCompressDecompress.h"
#include "kxDataStream.h"
#include "kxFuzzStream.h"
#include "kxTypedArrays.h"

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
