/*
 * Keeps at most one open file per asset. openAsset drops any earlier file and opens a new one at
 * offset, and destroy closes the file too.
 */
#include "kxAsset.h"

#include <cerrno>

#include "kxFile.h"
#include "kxUnopened.h"

KX_DEFINE_CLASS(kxAsset)

namespace {

void closeFile(kxAsset* self) {
  kxFile* file = self->file;
  // Clearing the field before the release keeps the asset from ever pointing at a released file.
  self->file = nullptr;
  kxOOP_release(file);
}

}  // namespace

bool kxAsset::create(kxAsset* self) {
  if (!kxSuper<kxAsset>()->create(self)) return false;
  self->path[0] = '\0';
  self->file = nullptr;
  self->offset = -1;
  self->size = 0;
  return true;
}

void kxAsset::destroy(kxAsset* self) {
  closeFile(self);
  kxSuper<kxAsset>()->destroy(self);
}

bool kxAsset::openAsset(kxAsset* self, bool textMode) {
  closeFile(self);
  kxFile* file = kxFile_ctor(nullptr, true);
  if (!file) return false;
  // Cleared so that the note sees only this attempt's error.
  errno = 0;
  if (!kxFile_openOwnName(file, self->path, textMode ? "rt" : "rb") || !kxBaseIO_goToAbs(file, self->offset)) {
    kxUnopened_note(self->path, errno);
    kxOOP_release(file);
    return false;
  }
  self->file = file;
  return true;
}

kxFile* kxAsset::getFile(kxAsset* self) { return self->file; }
