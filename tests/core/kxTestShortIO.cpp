/*
 * Implements a write-only test device that accepts at most the bytes left in room and then shrinks
 * it, so a stream over it sees a write cut short once room runs out.
 */
#include "kxTestShortIO.h"

#include <algorithm>

KX_DEFINE_CLASS(kxTestShortIO)

bool kxTestShortIO::create(kxTestShortIO* self) {
  self->room = 0;
  return kxSuper<kxTestShortIO>()->create(self);
}

bool kxTestShortIO::open(kxTestShortIO* self, const char* mode) {
  kxBaseIO_setOpenMode(self, mode);
  return kxBaseIO_isOpen(self);
}

kxInt64 kxTestShortIO::writeBytes(kxTestShortIO* self, const void* source, kxInt64 count) {
  if (!kxBaseIO_isOpen(self) || !source || count <= 0) return 0;
  // For example, with room 3 a write of 5 bytes returns 3 and leaves room 0, so every later write
  // returns 0.
  const kxInt64 n = std::min(count, self->room);
  self->room -= n;
  return n;
}

kxTestShortIO* kxTestShortIO_make(kxInt64 room) {
  kxTestShortIO* io = kxTestShortIO_ctor(nullptr, true);
  io->room = room;
  kxBaseIO_open(io, "wb");
  return io;
}
