#include "kxPkgFile.h"

#include "kxDataStream.h"
#include "kxString.h"

KX_DEFINE_CLASS(kxPkgFile)

namespace {

// The four texts in their stream order.
kxString** textsOf(kxPkgFile* self, int index) {
  kxString** texts[] = {&self->sourcePath, &self->destSubdir, &self->fileName, &self->localeFilter};
  return texts[index];
}
constexpr int kTextCount = 4;

kxString* copyOf(kxString* text) {
  kxString* copy = kxString_ctor(nullptr, true);
  if (copy) kxString_set(copy, kxString_get(text));
  return copy;
}

}  // namespace

bool kxPkgFile::create(kxPkgFile* self) {
  if (!kxSuper<kxPkgFile>()->create(self)) return false;
  for (int i = 0; i < kTextCount; ++i) *textsOf(self, i) = kxString_ctor(nullptr, true);
  self->overwrite = true;
  self->blobStart = 0;
  self->blobEnd = 0;
  self->kind = 0;
  for (int i = 0; i < kTextCount; ++i) {
    if (!*textsOf(self, i)) return false;
  }
  return true;
}

void kxPkgFile::destroy(kxPkgFile* self) {
  for (int i = 0; i < kTextCount; ++i) {
    kxString** text = textsOf(self, i);
    kxOOP_release(*text);
    *text = nullptr;
  }
  kxSuper<kxPkgFile>()->destroy(self);
}

kxBaseClass* kxPkgFile::clone(kxPkgFile* self, kxBaseClass* destination) {
  auto* copy = static_cast<kxPkgFile*>(kxSuper<kxPkgFile>()->clone(self, destination));
  if (!copy) return nullptr;
  for (int i = 0; i < kTextCount; ++i) *textsOf(copy, i) = copyOf(*textsOf(self, i));
  return copy;
}

bool kxPkgFile::read(kxPkgFile* self, kxDataStream* stream, kxUInt32) {
  for (int i = 0; i < kTextCount; ++i) {
    if (!kxBaseClass_readObject(*textsOf(self, i), stream)) return false;
  }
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
  for (int i = 0; i < kTextCount; ++i) {
    if (!kxBaseClass_writeObject(*textsOf(self, i), stream)) return false;
  }
  return kxDataStream_writeBool(stream, self->overwrite) && kxDataStream_writeInt32(stream, self->kind) &&
         kxDataStream_writeInt64(stream, self->blobStart) && kxDataStream_writeInt64(stream, self->blobEnd);
}
