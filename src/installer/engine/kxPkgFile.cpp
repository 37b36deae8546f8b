/*
 * Creates, reads and writes one packaged file record. The owned texts pass through the stream as
 * nested objects in field order, followed by the overwrite flag, the kind and both blob offsets as
 * fixed-width values. Read and write must keep the same order.
 */
#include "kxPkgFile.h"

#include "kxDataStream.h"
#include "kxString.h"

KX_DEFINE_CLASS(kxPkgFile)

bool kxPkgFile::create(kxPkgFile* self) {
  if (!kxFields_create(self)) return false;
  // A new record replaces an existing file unless a stored block says otherwise, and its blob
  // offsets start at zero.
  self->overwrite = true;
  self->blobStart = 0;
  self->blobEnd = 0;
  self->kind = 0;
  return true;
}

bool kxPkgFile::read(kxPkgFile* self, kxDataStream* stream, kxUInt32) {
  bool read = true;
  // Once one text fails, the later texts are skipped.
  kxFields_forEach(self, [&](kxString* text) { read = read && kxBaseClass_readObject(text, stream); });
  if (!read) return false;
  // A stored flag byte may hold any value: anything but 0 counts as set.
  kxUInt8 overwrite = 0;
  kxInt32 kind = 0;
  kxInt64 start = 0;
  kxInt64 end = 0;
  if (!kxDataStream_readUInt8(stream, &overwrite) || !kxDataStream_readInt32(stream, &kind) ||
      !kxDataStream_readInt64(stream, &start) || !kxDataStream_readInt64(stream, &end)) {
    return false;
  }
  self->overwrite = overwrite != 0;
  self->kind = kind;
  self->blobStart = start;
  self->blobEnd = end;
  return true;
}

bool kxPkgFile::write(kxPkgFile* self, kxDataStream* stream) {
  bool written = true;
  kxFields_forEach(self, [&](kxString* text) { written = written && kxBaseClass_writeObject(text, stream); });
  return written && kxDataStream_writeBool(stream, self->overwrite) && kxDataStream_writeInt32(stream, self->kind) &&
         kxDataStream_writeInt64(stream, self->blobStart) && kxDataStream_writeInt64(stream, self->blobEnd);
}
