// Arbitrary bytes read as a sequence of size-prefixed objects.
#include <cstddef>
#include <cstdint>

#include "kxFloatSet.h"
#include "kxIntSet.h"
#include "kxPointerArrays.h"
#include "kxStringArray.h"
#include "kxStringSet.h"
#include "kxTypedMaps.h"
#include "kxUidSet.h"

namespace {

// Every serializable class must be known by name before a stream can create it.
void registerClasses() {
  kxOOP_release(kxStringArray_ctor(nullptr, true));
  kxOOP_release(kxStringSet_ctor(nullptr, true));
  kxOOP_release(kxIntSet_ctor(nullptr, true));
  kxOOP_release(kxFloatSet_ctor(nullptr, true));
  kxOOP_release(kxUidSet_ctor(nullptr, true));
  kxOOP_release(kxIntArray_ctor(nullptr, true));
  kxOOP_release(kxFloatArray_ctor(nullptr, true));
  kxOOP_release(kxPtrArray_ctor(nullptr, true));
  kxOOP_release(kxObserverLinkArray_ctor(nullptr, true));
  kxOOP_release(kxReferenceLinkArray_ctor(nullptr, true));
  kxOOP_release(kxIntIntMap_ctor(nullptr, true));
  kxOOP_release(kxStringIntMap_ctor(nullptr, true));
  kxOOP_release(kxStringStringMap_ctor(nullptr, true));
  kxOOP_release(kxStringStringMultiMap_ctor(nullptr, true));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = (registerClasses(), true);
  (void)registered;
  kxByteArray* bytes = kxByteArray_ctor(nullptr, true);
  kxDataStream* stream = kxDataStream_ctor(nullptr, true);
  kxBaseStream_setByteArray(stream, bytes);
  kxDataStream_writeRawBytes(stream, data, static_cast<kxInt64>(size));
  kxBaseStream_goToBegin(stream);
  for (;;) {
    kxInt32 total = 0;
    kxBaseClass* object = kxBaseClass_classRead(stream, &total, nullptr);
    if (!object) break;
    kxOOP_release(object);
  }
  kxOOP_release(stream);
  kxOOP_release(bytes);
  return 0;
}
