// A device with room for a fixed number of bytes: writes beyond it are cut short, as on a full
// disk. Reads give nothing.
#pragma once

#include <functional>

#include "kxBaseIO.h"
#include "kxBaseStream.h"

#define kxTestShortIO_METHODS(X, C) \
  X(C, OVERRIDE, create)            \
  X(C, OVERRIDE, open)              \
  X(C, OVERRIDE, writeBytes)
struct kxTestShortIO : kxBaseIO {
  KX_MEMBERS(kxTestShortIO, kxBaseIO)
  kxInt64 room;
};
KX_CLASS(kxTestShortIO)

// An open device (reference count 0, owned by the caller) that accepts room more bytes.
kxTestShortIO* kxTestShortIO_make(kxInt64 room);

// Runs write on the stream over a device with room bytes, then with room enough; true when only
// the second run succeeded. The stream is left without a device.
template <class S>
bool kxTestShortIO_onlyWholeWritesSucceed(S* stream, kxInt64 room, const std::function<bool(S*)>& write) {
  kxTestShortIO* io = kxTestShortIO_make(room);
  kxBaseStream_setIO(stream, io);
  const bool cut = write(stream);
  io->room = 1000;
  const bool whole = write(stream);
  kxBaseStream_setIO(stream, nullptr);
  kxOOP_release(io);
  return !cut && whole;
}
