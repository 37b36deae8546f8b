// A data stream over its own byte array, for the fuzz targets.
#pragma once

#include "kxDataStream.h"
#include "kxTypedArrays.h"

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
