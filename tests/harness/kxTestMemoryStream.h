// A data stream over a byte array, and access to the bytes written so far, for the tests of
// serialized forms.
#pragma once

#include <string>
#include <vector>

#include "kxDataStream.h"
#include "kxTypedArrays.h"

// Serialized bytes, as the tests write and compare them.
using kxTestBytes = std::vector<kxUInt8>;

struct kxTestMemoryStream {
  kxByteArray* bytes = kxByteArray_ctor(nullptr, true);
  kxDataStream* stream = kxDataStream_ctor(nullptr, true);

  kxTestMemoryStream() { kxBaseStream_setByteArray(stream, bytes); }
  explicit kxTestMemoryStream(const kxTestBytes& content) : kxTestMemoryStream() { load(content); }
  ~kxTestMemoryStream() {
    kxOOP_release(stream);
    kxOOP_release(bytes);
  }
  kxTestMemoryStream(const kxTestMemoryStream&) = delete;
  kxTestMemoryStream& operator=(const kxTestMemoryStream&) = delete;

  // The data written, without the buffer's end marker.
  kxTestBytes data() const {
    auto* first = static_cast<kxUInt8*>(bytes->data);
    return bytes->count > 0 ? kxTestBytes(first, first + bytes->count - 1) : kxTestBytes{};
  }

  // Replaces the content and rewinds.
  void load(const kxTestBytes& content) {
    kxArray_empty(bytes);
    kxBaseStream_setByteArray(stream, bytes);
    if (!content.empty()) kxDataStream_writeRawBytes(stream, content.data(), static_cast<kxInt64>(content.size()));
    kxBaseStream_goToBegin(stream);
  }

  kxInt64 pos() { return kxBaseStream_getPos(stream); }
};

// The bytes of a text followed by its zero byte.
inline kxTestBytes kxTestBytesOf(const std::string& text) {
  kxTestBytes out(text.begin(), text.end());
  out.push_back(0);
  return out;
}
