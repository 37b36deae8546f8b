/*
 * Reuses the file-path editor and only switches its chooser to directories.
 */
#include "kxPropertyViewItemDirChooser.h"

#include "kxFileDirChooser.h"

KX_DEFINE_CLASS(kxPropertyViewItemDirChooser)

bool kxPropertyViewItemDirChooser::create(kxPropertyViewItemDirChooser* self) {
  // The base create sets the File type, so the Directory switch must come after it or it would be
  // overwritten.
  if (!kxSuper<kxPropertyViewItemDirChooser>()->create(self)) return false;
  kxFileDirChooser_setType(self->chooser, kxFileDirChooserType_Directory);
  return true;
}

const char* kxPropertyViewItemDirChooser::getHandledType(kxPropertyViewItemDirChooser*) { return "kxDirPath"; }
