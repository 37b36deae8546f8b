// Arbitrary bytes read as a whole installer executable: the trailer walk, the description, then
// every packaged file's blob decompressed as the installer would.
#include <cstddef>
#include <cstdint>

#include "kxBaseIO.h"
#include "kxCompressDecompress.h"
#include "kxDataStream.h"
#include "kxFuzzStream.h"
#include "kxPkgFileArray.h"
#include "kxPkgFormat.h"
#include "kxTypedArrays.h"
#include "kxpkg.h"

namespace {

void walkBlobs(kxPkgFileArray* files, kxDataStream* input) {
  for (kxInt32 i = 0; i < kxContainer_getSize(files); ++i) {
    kxFuzzStream output;
    auto* file = static_cast<kxPkgFile*>(kxArray_getAt(files, i));
    if (kxPkgFormat_seekBlob(file, input)) kxCompressDecompress_decompressDataStream(input, output.stream);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kxpkgClassInit();
  kxFuzzStream input;
  kxPkgFormat* package = kxPkgFormat_ctor(nullptr, true);
  kxBaseIO_writeBytes(kxBaseStream_getIO(input.stream), data, static_cast<kxInt64>(size));
  if (kxPkgFormat_readPackage(package, input.stream)) {
    walkBlobs(package->resourceFiles, input.stream);
    walkBlobs(package->installFiles, input.stream);
  }
  kxOOP_release(package);
  return 0;
}
