#include "kxClipBoardData.h"

#include "kxString.h"

KX_DEFINE_CLASS(kxClipBoardData)

bool kxClipBoardData::create(kxClipBoardData* self) {
  if (!kxSuper<kxClipBoardData>()->create(self)) return false;
  self->file = nullptr;
  self->stream = nullptr;
  self->typeName = kxString_ctor(nullptr, true);
  return self->typeName != nullptr;
}

// File and stream belong to the clipboard manager, which closes and deletes the store file.
void kxClipBoardData::destroy(kxClipBoardData* self) {
  kxOOP_release(self->typeName);
  self->typeName = nullptr;
  kxSuper<kxClipBoardData>()->destroy(self);
}
