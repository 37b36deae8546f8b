// Arbitrary bytes read as a row of compressed blobs, one after the other until one fails.
#include <cstddef>
#include <cstdint>

#include "kxTestMemoryStream.h"
#include "kxCompressDecompress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kxTestMemoryStream input(std::vector<kxUInt8>(data, data + size));
  kxTestMemoryStream output;
  while (!kxBaseStream_isAtEnd(input.stream) &&
         kxCompressDecompress_decompressDataStream(input.stream, output.stream)) {
  }
  return 0;
}
