/*
 * Property editor for "kxDirPath" values. Create, clone and destroy only forward to the base
 * class, so the type name answered by getHandledType is its only behaviour of its own.
 */
#include "kxPropertyViewItemDirChooser.h"

KX_DEFINE_CLASS(kxPropertyViewItemDirChooser)

bool kxPropertyViewItemDirChooser::create(kxPropertyViewItemDirChooser* self) {
  return kxSuper<kxPropertyViewItemDirChooser>()->create(self);
}

kxBaseClass* kxPropertyViewItemDirChooser::clone(kxPropertyViewItemDirChooser* self,
                                                 kxPropertyViewItemDirChooser* destination) {
  return kxSuper<kxPropertyViewItemDirChooser>()->clone(self, destination);
}

void kxPropertyViewItemDirChooser::destroy(kxPropertyViewItemDirChooser* self) {
  kxSuper<kxPropertyViewItemDirChooser>()->destroy(self);
}

// A string literal, valid for the whole run.
const char* kxPropertyViewItemDirChooser::getHandledType(kxPropertyViewItemDirChooser*) { return "kxDirPath"; }
