#include "kxPropertyViewItemDirChooser.h"

#include "kxFileDirChooser.h"

KX_DEFINE_CLASS(kxPropertyViewItemDirChooser)

bool kxPropertyViewItemDirChooser::create(kxPropertyViewItemDirChooser* self) {
  if (!kxSuper<kxPropertyViewItemDirChooser>()->create(self)) return false;
  kxFileDirChooser_setType(self->chooser, kxFileDirChooserType_Directory);
  return true;
}

kxBaseClass* kxPropertyViewItemDirChooser::clone(kxPropertyViewItemDirChooser* self,
                                                 kxPropertyViewItemDirChooser* destination) {
  return kxSuper<kxPropertyViewItemDirChooser>()->clone(self, destination);
}

void kxPropertyViewItemDirChooser::destroy(kxPropertyViewItemDirChooser* self) {
  kxSuper<kxPropertyViewItemDirChooser>()->destroy(self);
}

const char* kxPropertyViewItemDirChooser::getHandledType(kxPropertyViewItemDirChooser*) { return "kxDirPath"; }
