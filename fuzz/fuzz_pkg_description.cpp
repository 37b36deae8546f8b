// Arbitrary bytes read as an installer package description, then checked as start-up checks it.
#include <cstddef>
#include <cstdint>

#include "kxBaseIO.h"
#include "kxDataStream.h"
#include "kxPkgFormat.h"
#include "kxTypedArrays.h"
#include "kxpkg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kxpkgClassInit();
  kxByteArray* bytes = kxByteArray_ctor(nullptr, true);
  kxDataStream* stream = kxDataStream_ctor(nullptr, true);
  kxPkgFormat* package = kxPkgFormat_ctor(nullptr, true);
  kxBaseStream_setByteArray(stream, bytes);
  kxBaseIO_writeBytes(kxBaseStream_getIO(stream), data, static_cast<kxInt64>(size));
  kxBaseStream_goToBegin(stream);
  if (kxBaseClass_readObject(package, stream)) kxPkgFormat_check(package, static_cast<kxInt64>(size));
  kxOOP_release(package);
  kxOOP_release(stream);
  kxOOP_release(bytes);
  return 0;
}
