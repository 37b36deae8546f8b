// Arbitrary bytes read as an installer package description, then checked as start-up checks it.
#include <cstddef>
#include <cstdint>

#include "kxBaseIO.h"
#include "kxFuzzStream.h"
#include "kxPkgFormat.h"
#include "kxpkg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kxpkgClassInit();
  kxFuzzStream input;
  kxPkgFormat* package = kxPkgFormat_ctor(nullptr, true);
  kxBaseIO_writeBytes(kxBaseStream_getIO(input.stream), data, static_cast<kxInt64>(size));
  kxBaseStream_goToBegin(input.stream);
  if (kxBaseClass_readObject(package, input.stream)) kxPkgFormat_check(package, static_cast<kxInt64>(size));
  kxOOP_release(package);
  return 0;
}
